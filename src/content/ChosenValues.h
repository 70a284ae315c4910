#pragma once

// The one table of the values the scenes set: every number the game's rules leave to the
// forest's makers, each with the reason for it. Code reads these constants; nothing else in the
// game hard-codes a tuning number that belongs to a scene.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace acorn::chosen {

// ---------------------------------------------------------------- player movement and camera

// The squirrel is about 0.45 m long. Speeds are metres per second; the vertical ones are metres
// per physics step of 0.02 s, because that is how the squirrel's rise and fall are counted.

// A quick scamper that still lets the player aim at a berry: about eleven body lengths a second,
// so a clearing of 30 m takes some six seconds and a whole forest is a journey.
inline constexpr float kMoveSpeed = 5.0f;
// Running up bark is half as fast as on the ground, so a tall trunk is an effort.
inline constexpr float kTreeClimbSpeed = 2.5f;
// Half a turn a second at full stick: a squirrel turns on the spot, but the view must not spin.
inline constexpr float kRotSpeed = 180.0f;
// A hop of about two body lengths (0.9 m) that peaks after 0.4 s: up 0.09 m in the first step,
// and 0.0045 m less in every step after.
inline constexpr float kJumpSpeed = 0.09f;
inline constexpr float kGravity = -0.225f;  // change per second of the per-step displacement
// The fastest fall, 3 m/s: quick enough that a drop from a crown is over in a few seconds, slow
// enough to follow with the eye and, with the wings open, to glide across a clearing: from a
// 10 m branch the squirrel stays aloft more than three seconds and covers 10 to 30 m.
inline constexpr float kTerminalVelocity = -0.06f;
// Glide speeds: from a drift of 3 m/s to a dive of 12 m/s, reached in 1.5 s of holding forward.
inline constexpr float kMinFlySpeed = 3.0f;
inline constexpr float kMaxFlySpeed = 12.0f;
inline constexpr float kFlySpeedInc = 0.3f;
// The skin of high jumps adds the same share to the hop as it does in the store's own terms
// (7 on a hop of 15): the store's bonus in this scene's per-step scale.
inline constexpr float kAceJumpInc = kJumpSpeed * 7.0f / 15.0f;
// The storm skin adds to the run what the store's +3 adds to its default run of 10: three tenths,
// 1.5 m/s here. The store's 3 on this forest's 5 m/s would be +60 %.
inline constexpr float kStormMoveSpeedInc = kMoveSpeed * 3.0f / 10.0f;
// Sleep is offered once rest has fallen below 80 of 100: a rested squirrel is not sent to bed,
// a tired one (who soon loses a fifth of a bar) may lie down before it drops where it stands.
inline constexpr int kSleepEnableValue = 80;

// The walking body: a capsule of 0.15 m radius around the body's middle, 0.17 m above the feet,
// keeping a 2 cm gap to the ground so the paws touch it. It can run up anything its body is
// turned toward (the bark of a trunk), but not up a wall it faces square on.
inline constexpr float kControllerRadius = 0.15f;
inline constexpr float kControllerHeight = 0.34f;
inline constexpr float kControllerCenter = 0.17f;
inline constexpr float kControllerSkin = 0.02f;
inline constexpr float kControllerSlopeLimit = 80.0f;
// Where the ground probes start: 0.22 m above the feet, within the controller radius + 0.1
// (0.25 m), so the short probe feels the ground 3 cm under the paws: a landing squirrel stands
// on the ground instead of hovering over it, and a walk down a gentle slope keeps its footing.
inline constexpr float kCenterHeight = 0.22f;
// Alignment probes around the body, relative to the feet: a little ahead of the nose, behind
// the tail and to each side, all 5 cm above the paws, so they feel only what rises around the
// squirrel (bark, a bank), and one straight down that feels the floor. On level ground only the
// one below touches, its normal is the world's up and the alignment rests. The one ahead
// reaches a trunk just before the nose touches it, so the squirrel tips up onto the bark
// instead of running into it; the side ones stay within the thinnest trunk (0.3 m) so a
// squirrel on the bark is not rolled around it. Tried in a small wood: with the front probe at
// 0.25 m the squirrel runs 7.7 m up a 0.3 m trunk and all the way up a 0.45 m one; at 0.45 m
// it slides off a 0.3 m trunk after 1.7 m.
inline constexpr float kProbeAhead = 0.25f;
inline constexpr float kProbeSide = 0.12f;
inline constexpr float kProbeDepth = 0.05f;
inline constexpr float kProbeBelow = -0.25f;
// Reach: items within half a metre of the body's middle can be picked and eaten.
inline constexpr float kReachRadius = 0.5f;
// The follow camera sits 2.1 m behind, 1.1 m above the paws and 0.4 m to the right, looking
// 20 degrees down and turned 6 degrees in: from straight behind at paw height the tail hid the
// head; from a little above and to the side the head and ears show beside the tail, and the
// ground ahead (where the food lies) stays in view.
inline constexpr float kCameraBack = 2.1f;
inline constexpr float kCameraUp = 1.1f;
inline constexpr float kCameraPitch = 20.0f;
inline constexpr float kCameraSide = 0.4f;
inline constexpr float kCameraYaw = -6.0f;
// Inside a hollow the room is 2.4 m across: with the usual 0.3 m near plane the view's corners
// cut through its wall and showed the forest behind; 5 cm keeps them inside.
inline constexpr float kCameraNearClip = 0.05f;

// ---------------------------------------------------------------- forests

// Both forests grow from this seed, so a player who knows where the old oak stood in summer
// finds it again under the snow, and every run of the game walks the same woods.
inline constexpr unsigned kForestSeed = 20261;

// Enough trees that the squirrel is never more than a short dash from a trunk to flee up, few
// enough that the glide paths between crowns stay open.
inline constexpr int kTreeCount = 195;
// Trunks stand at least this far apart so the squirrel can run between them and the crowns
// do not melt into one green roof.
inline constexpr float kTreeSpacing = 5.5f;
// Boulders to hide behind and jump from; a handful per clearing.
inline constexpr int kRockCount = 40;
// Nothing grows right outside a house door: the player must see the hollow from its clearing.
inline constexpr float kHouseClearing = 8.0f;
// Houses are spread over the wood so that carrying food home is a real journey.
inline constexpr float kHouseSpacing = 45.0f;
// The first house stands within this distance (along each axis) of the middle of the wood, a
// little farther when the middle is hilly, so the squirrel wakes
// with forest on every side and every direction leads somewhere.
inline constexpr float kFirstHouseFromMiddle = 20.0f;
// The squirrel wakes on open ground a few steps in front of the first house's door.
inline constexpr float kStartBeforeFirstHouse = 5.0f;
// It wakes turned this many degrees aside from the door: the house stays in the view (within
// the picture's 45 degrees to each side), and straight ahead passes 3.3 m from its axis, clear
// of the 1.7 m trunk, into the wood.
inline constexpr float kStartAsideFromHouse = 30.0f;
// A house stands on nearly level ground: at most this rise across its footprint, in metres.
inline constexpr float kHouseMaxRise = 1.2f;
// The wood lies in a shallow valley: over its last 12 m (the band where nothing grows) the
// ground rises 8 m to a wooded rim, which the mist turns into the wood's natural end. Partway up
// the bank, 5 m inside the edge, the squirrel can go no farther on foot, by climbing or gliding.
inline constexpr float kWorldRimWidth = 12.0f;
inline constexpr float kWorldRimHeight = 8.0f;
inline constexpr float kWorldEdgeInset = 5.0f;
// Past the walls the land rises on by this many metres a metre, up to 70 m out: hills beyond the
// wood, never a cliff where the drawn ground ends.
inline constexpr float kBeyondRimRise = 0.08f;
// The rim's own wood, past the walls: three rows of trees, one every 6 m along each, so the
// squirrel looking out from the edge sees the wood go on into the mist, not an empty slope. Each
// side is drawn in twelve stretches, each one mesh, so the whole rim costs 96 draws at most and
// a stretch past the view's reach is left out whole.
inline constexpr float kRimTreeSpacing = 6.0f;
inline constexpr int kRimStretches = 12;
// A body this far under the ground has fallen through it: it is put back where it is safe.
inline constexpr float kBelowGroundRescue = 0.5f;
// Ponds are filled to this share of their depth; the rest is the muddy bank to drink from.
inline constexpr float kPondFill = 0.55f;
// The water stands at least this far below the lowest ground round its edge and its hollow's
// rim (the drawn ground between height samples sits a few centimetres off the samples).
inline constexpr float kPondBankMargin = 0.1f;
// The squirrel swims: the water holds it up with its paws this far under the surface, its back
// at the surface and its head above it; the shallows' bed holds it where that is higher. On
// winter ice it walks on the surface.
inline constexpr float kPondSwimDepth = 0.25f;

// Leaves drop pixels below this alpha: low, so the crowns look full; the camera raises its own
// copy of the value to see through a crown between it and the squirrel.
inline constexpr float kCrownCutout = 0.15f;
// A crown's top sways about 5 cm in the wind: enough to see it live, too little to part it from
// its trunk.
inline constexpr float kCrownSway = 0.05f;
// The bark's picture round a trunk three times and up it nine: a picture about 1.3 m tall, so a
// trunk a climbing squirrel sees from a metre away shows its cracks and grain sharp.
inline constexpr glm::vec2 kTreeBarkTiling{3.0f, 9.0f};
// The granite's picture twice round a boulder and once over it: its grains a few millimetres
// across on the largest, never a smear.
inline constexpr glm::vec2 kRockTiling{2.0f, 1.0f};
// A hollow is a broad trunk: its bark's picture six times round it and three times up it.
inline constexpr glm::vec2 kHollowBarkTiling{6.0f, 3.0f};
// The hollow tree's crown: the first tree's, larger, as the hollow is the broadest trunk.
inline constexpr float kHollowCrownScale = 1.3f;
// Its middle stands its radius over the hollow's trunk top: the lowest clumps and their leaf
// cards then reach down just past the top, covering it, and the door below and a camera by it
// are clear of them.
inline constexpr float kHollowCrownRise = 1.0f;
// Beyond this distance a tree is drawn with its plain trunk and coarse crown; nearer, with
// every limb. Scaled by the quality setting's detail bias.
inline constexpr float kTreeDetailDistance = 45.0f;
// Ground cover: one patch (about a metre across) per cell of this size at most, none nearer a
// trunk, rock, house or pond than the clearance, none on banks steeper than about 37 degrees
// (the normal's upward part below this).
inline constexpr float kCoverCell = 1.8f;
inline constexpr float kCoverClearance = 0.3f;
inline constexpr float kCoverSteepest = 0.8f;
// Nearer the camera than this along its view a patch is not shown: it would lie across the foot
// of the picture between the camera and the squirrel (4.5 m ahead), the costliest pixels.
inline constexpr float kCoverNearest = 3.0f;
// By graphics level (full, medium, low): the share of the cells that keep their patch and how
// far from the eye a patch shows (it shrinks away over the outer third). The fullest level
// fills the view down the slope in front of the squirrel; the lowest keeps a ring round it.
inline constexpr std::array<float, 3> kCoverDensity{0.75f, 0.55f, 0.4f};
inline constexpr std::array<float, 3> kCoverReach{13.0f, 10.0f, 8.0f};
// Effects: dust where the squirrel lands after this long in the air (not after every step off a
// root); leaves round a glide; the snowfall's flakes (about a thousand in the air round the view);
// paw prints every so far over the snow, the oldest taken for the next.
inline constexpr float kDustAfterAirborne = 0.35f;
inline constexpr float kGlideLeavesPerSecond = 7.0f;
inline constexpr float kSnowflakesPerSecond = 150.0f;
inline constexpr float kPawPrintStep = 0.35f;
inline constexpr int kPawPrints = 40;
// Grass bends about 4 cm at its tips in the wind.
inline constexpr float kCoverSway = 0.04f;
// The mist's distances are the player's view distance (WindowSettings). The camera sees this far
// past the farthest mist, so whatever the mist still shows at its end is never clipped.
inline constexpr float kViewDistanceBeyondFog = 10.0f;

// The light of the forests, in linear units (the renderer shows the square root). The sun at
// full (about 1) plus the sky's light on open ground shows a surface as painted; the shade gets
// the sky's light alone: a summer shadow shows a surface at about half its colour (a clear,
// readable shadow that is not black), winter's at three quarters (snow throws light back up).
inline constexpr glm::vec4 kSummerSkyLight{0.27f, 0.31f, 0.36f, 1.0f};
inline constexpr glm::vec4 kSummerGroundLight{0.13f, 0.13f, 0.08f, 1.0f};
inline constexpr glm::vec4 kWinterSkyLight{0.48f, 0.53f, 0.63f, 1.0f};
inline constexpr glm::vec4 kWinterGroundLight{0.42f, 0.45f, 0.50f, 1.0f};
// The lamp in each hollow (its glowing caps by the nest): warm, reaching across the room to
// the doorway, where the camera inside stands, and no farther: the forest outside keeps its day.
inline constexpr float kHollowLampReach = 1.5f;
// The room inside a hollow is drawn from this near: farther off its doorway shows as a small
// patch of warm wood whatever is inside.
inline constexpr float kHollowRoomSeenFrom = 25.0f;
inline constexpr glm::vec4 kHollowLampColor{1.6f, 1.05f, 0.55f, 1.0f};

// Effects sit above the music so a click or a wolf's bite is always heard.
inline constexpr float kEffectVolume = 0.8f;
// The season tracks are a quiet bed under the forest's sounds.
inline constexpr float kSeasonTrackVolume = 0.35f;

// ---------------------------------------------------------------- items and houses

// How many of each collectible a forest holds. Summer is the season of plenty; winter keeps
// roughly half, so storing food before the cold matters.
struct ItemCounts {
  int berries, mushrooms, acorns, toadstools, branches;
};
inline constexpr ItemCounts kSummerItems{60, 40, 50, 15, 60};
inline constexpr ItemCounts kWinterItems{30, 20, 25, 8, 35};
// The golden acorns of the summer forest: the game's fixed limit of thirty, all placed.
inline constexpr int kGoldCorns = 30;
// Ice acorns of the winter forest; every other one lies under a snow heap, so digging pays.
inline constexpr int kIceCorns = 20;
// Winter items that also lie under a heap: a few, so a heap is a small surprise.
inline constexpr int kBuriedWinterItems = 10;
// Items spread over the walkable middle of the forest, away from its edges.
inline constexpr float kItemAreaHalfSize = 105.0f;

// What each kind is worth. Eating value (quality) restores health and satiety; points are the
// food units a house stores. Berries are common and light, acorns keep best, mushrooms feed
// most; a toadstool poisons (negative quality); a branch adds nest durability when repairing.
struct ItemValues {
  int quality;
  int points;
  float spawnChance;
  float spawnInterval;
  float pickScale;
};
// Carried (pickScale), food keeps about the size it has on the ground (the models below are
// already at a believable size; larger, a carried berry hid the squirrel's whole head from the
// follow camera); the berry a little more, or its few centimetres hide behind the head.
inline constexpr ItemValues kBerryValues{10, 10, 0.5f, 10.0f, 1.2f};
inline constexpr ItemValues kMushroomValues{15, 12, 0.4f, 15.0f, 1.0f};
inline constexpr ItemValues kAcornValues{8, 15, 0.5f, 12.0f, 1.0f};
inline constexpr ItemValues kToadstoolValues{-15, 0, 0.5f, 20.0f, 1.0f};
inline constexpr ItemValues kBranchValues{10, 0, 0.6f, 10.0f, 0.6f};
// ---------------------------------------------------------------- how the pickups look
// The carried item stands on the mouth slot: just under and ahead of the squirrel's snout, so
// the food shows in its mouth.
inline constexpr float kMouthSlotUp = 0.12f;
inline constexpr float kMouthSlotAhead = 0.35f;
// The item meshes are made at real size; from the follow camera 2 m behind, a real berry is a
// few pixels. Each kind is drawn a little larger than life, so a player spots food from the
// path, yet clearly smaller than the squirrel's head (15 cm across): a berry about half of it,
// an acorn and a mushroom cap a little more.
inline constexpr float kBerryModelScale = 0.9f;
inline constexpr float kMushroomModelScale = 0.75f;
inline constexpr float kAcornModelScale = 1.0f;
inline constexpr float kToadstoolModelScale = 0.75f;
inline constexpr float kBranchModelScale = 1.0f;  // already half a metre long
// Golden and ice acorns hover above the ground in a glow: found treasure, not food.
inline constexpr float kTreasureModelScale = 1.4f;
inline constexpr float kAcornGlowHeight = 0.15f;
inline constexpr float kAcornGlowRadius = 0.55f;
inline constexpr float kGoldenGlowColor[4] = {1.0f, 0.78f, 0.25f, 0.8f};
inline constexpr float kIceGlowColor[4] = {0.55f, 0.8f, 1.0f, 0.8f};
// Beyond these distances a pickup is not drawn: a berry is a pixel at 45 m and fogged anyway;
// the treasures and heaps are larger and are meant to be seen from farther.
inline constexpr float kItemCullDistance = 45.0f;
inline constexpr float kTreasureCullDistance = 70.0f;
inline constexpr float kHeapCullDistance = 80.0f;
// A house holds a comfortable winter's stock; twenty branches make a nest.
inline constexpr int kHouseMaxFood = 20;
inline constexpr int kHouseCompleteNest = 20;
// The food heap is a pile of the food itself, one piece for each point stored (a full house
// shows all of them), at the pieces' own size on a bed of dry leaves; so the heap object keeps
// its size, and a fuller house shows a bigger pile, not a bigger berry.
inline constexpr int kHeapPieces = kHouseMaxFood;
inline constexpr float kFoodHeapScale = 1.0f;
inline constexpr float kHeapPileRadius = 0.22f;
inline constexpr float kHeapPileHeight = 0.16f;
// The sleep's letters rise from a little over the squirrel's head and ahead of it.
inline constexpr glm::vec3 kSleepMarkAbove{0.0f, 0.35f, 0.15f};
// On the moss bed, not in it; and 40 degrees round from facing the door: a child seen square on
// from the front is a face without a tail.
inline constexpr float kChildSeatLift = 0.07f;
inline constexpr float kChildSeatYaw = 40.0f;
// The mate at home turned to the doorway and a little towards the room's middle, where the
// player comes in: seen from the camera by the door, its face and not its tail.
inline constexpr float kMateAtHomeYaw = -30.0f;
// 1, not the default 10: with 10 the heap would only feed a player missing more than 100 of
// hunger or health, which never happens, and the food heap would be useless.
inline constexpr float kFoodFromHeapMultiplier = 1.0f;

// ---------------------------------------------------------------- seasons and winter

// The seasons keep their standard lengths in season minutes: a summer of 30 and a winter of 20.
// How fast those pass is the player's level: at level 1 a summer is ten hours of play and a
// winter seven minutes, from level 20 on half an hour and twenty minutes.
inline constexpr float kSummerMinutes = 30.0f;
inline constexpr float kWinterMinutes = 20.0f;

// Warmth runs from 1000 (warm) to 0 (frozen).
inline constexpr float kMaxFreeze = 1000.0f;
// Outdoors the squirrel cools by 4 every second: a warm squirrel freezes after about four
// minutes outside, some two thirds of a low-level winter, so it must come in at least once.
// The value is negative and larger than the ice skin's resistance (0.5), so even that skin
// only slows the cold (3.5 a second, almost five minutes) and never warms the squirrel outside.
inline constexpr float kFreezeIncInterval = 1.0f;
inline constexpr float kFreezeIncValue = -4.0f;
// Frozen, it loses 1 health a second: a full-health squirrel lasts long enough to run home.
inline constexpr int kFreezeHealthLost = 1;
// A house warms by 1 every 0.1 s, 10 a second: a frozen squirrel is warm again in 100 s, so a
// four-minute trip costs a rest of well under two minutes.
inline constexpr float kWarmIncValue = 1.0f;
// A drink or a dug heap is worth 25 s outside, a tenth of the bar: a help, not a shelter.
inline constexpr float kFreezeForDrink = 100.0f;
inline constexpr float kFreezeForDigging = 100.0f;

// Snow falls for a minute and pauses for a minute, so a walk through the winter forest sees
// both clear and snowy air.
inline constexpr float kSnowSpellSeconds = 60.0f;
// The snow emitter sits 10 m ahead of and 5 m above the squirrel: flakes fall through a
// sphere of 12 m around it for 6 s, about 1 m/s, which fills the view without hiding the path.
inline constexpr float kSnowAreaRadius = 12.0f;
inline constexpr float kSnowFlakeLifetime = 6.0f;
inline constexpr float kSnowFlakesPerSecond = 120.0f;
inline constexpr int kSnowMaxFlakes = 800;

// ---------------------------------------------------------------- quests

// The quest list by position. FindHome must stand first and WifeQuest seventh (the mate asks
// position 6); the rest follow the order of their help pictures. The spawner draws a position
// at random every frame and accepts it with the chance below when the quest may be offered.
enum class QuestPosition : int {
  FindHome = 0,
  CraftNest,
  Sleep,
  Hungry,
  HuntSquirrelQuest,
  CollectFood,
  WifeQuest,
  ChildQuest,
  GoldCornQuest,
  ExploreQuest,
  RepairNestQuest,
  HuntMouseQuest,
  HuntSnakeQuest,
  CollectBerryQuest,
  CollectCornQuest,
  CollectMushroomQuest,
  ThirstQuest,
  ChildGrowQuest,
  WinterPrepareQuest,
  GetWarmQuest,
  HuntBadgerQuest,
  IceCornQuest,
  Count
};
inline constexpr int kQuestPositions = static_cast<int>(QuestPosition::Count);
inline constexpr float kQuestSpawnChances[kQuestPositions] = {
    1.0f,  // FindHome: a new player has nothing to do before finding a home; never wait
    0.8f,  // CraftNest: the nest is the next step (sleep and repair need it); soon after
    0.4f,  // Sleep: tiredness comes often; a rest quest should not crowd out the others
    0.6f,  // Hungry: a starving player is told what to do fairly soon
    0.3f,  // HuntSquirrelQuest: a fight with a peer, one option among the hunts
    0.5f,  // CollectFood: the young player's main errand, offered often at levels 0-2
    0.9f,  // WifeQuest: the family is the game's long goal; offered as soon as it opens
    0.9f,  // ChildQuest: follows the mate at once, so the family story keeps moving
    0.0f,  // GoldCornQuest: never offered; the golden acorns are their own hunt
    0.0f,  // ExploreQuest: never offered; no region reports being explored
    0.7f,  // RepairNestQuest: a worn nest soon stops giving good sleep; mend it early
    0.4f,  // HuntMouseQuest: the easy hunt, open from the start
    0.3f,  // HuntSnakeQuest: a harder hunt, one option among several
    0.4f,  // CollectBerryQuest: berries are plentiful; a common errand
    0.4f,  // CollectCornQuest: acorns are plentiful; a common errand
    0.4f,  // CollectMushroomQuest: a common errand
    0.5f,  // ThirstQuest: thirst comes every 20 s of play; often but not always a quest
    0.9f,  // ChildGrowQuest: the child's growth is short; offer it while the stage lasts
    0.8f,  // WinterPrepareQuest: open only in the last fifth of the summer; don't miss it
    1.0f,  // GetWarmQuest: a freezing player loses health; say so at once
    0.2f,  // HuntBadgerQuest: the hardest hunt, offered rarely
    0.0f,  // IceCornQuest: never offered; the ice acorns are their own winter hunt
};
// The hunts of squirrels, snakes and badgers wait for the nest as well as the house, so a new
// player is led through home, nest and food before the dangerous fights; every other quest with
// a required list waits for the house only. Level thresholds are those of a fresh quest.
inline constexpr int kQuestsAfterNest[] = {0, 1};

// ---------------------------------------------------------------- the family

// Five wild mates on a ring round the player's start, each farther out than the last: the first
// is 18 m away (visible from the start once the level allows a mate), the last 66 m, so the
// pointer icon has something to lead to wherever the player roams.
inline constexpr int kWildMateCount = 5;
inline constexpr float kWildMateFirstAngle = 40.0f;  // degrees from the forest's +z
inline constexpr float kWildMateNearest = 18.0f;
inline constexpr float kWildMateSpacing = 12.0f;
// A mate stands on open ground with room to walk round it (the squirrel is 0.45 m long).
inline constexpr float kWildMateClearance = 1.5f;
// Its zone: about two body lengths round it, so the offer comes when the player stands close.
inline constexpr float kMateZoneRadius = 1.2f;
// The mate at home: the room is 1.2 m across the middle; its zone covers the nest corner and
// stops short of the doorway's exit zone, so stepping up to the mate offers the child and the
// way out stays the way out.
inline constexpr float kHouseMateZoneRadius = 0.6f;
// The child's zone, in units of its own size (0.3 to 0.8): at home it reaches a player standing
// by the nest, outdoors the water the child stands in.
inline constexpr float kChildZoneRadius = 3.0f;
// Coats: the mate a deep fox red beside the player's brown, so the pair is told apart at a
// glance; the child a pale sand colour that reads as young and stands out on the forest floor.
inline constexpr float kMateFur[4] = {0.78f, 0.3f, 0.12f, 1.0f};
inline constexpr float kMateTailTip[4] = {0.5f, 0.18f, 0.07f, 1.0f};
inline constexpr float kChildFur[4] = {0.86f, 0.66f, 0.42f, 1.0f};
inline constexpr float kChildTailTip[4] = {0.7f, 0.5f, 0.3f, 1.0f};
// The family's walk starts above this "speed" parameter (the share of the run speed).
inline constexpr float kFamilyMoveThreshold = 0.05f;
// The child's walker: it stops 1 m short of its follow point (a body length and a bit, so it
// never treads on the player's heels), is as wide as itself (0.25 m) and picks up its run of
// 8 m/s within half a second.
inline constexpr float kChildStoppingDistance = 1.0f;
inline constexpr float kChildAgentRadius = 0.25f;
inline constexpr float kChildAcceleration = 16.0f;

// Base growth per kind of need, by ChildNeed (meeting the current need gives three times as
// much). Stage 1 needs 100 and only food can be drawn: at 8 to 12 a meal, the small child grows
// up in about three wished meals or ten others, a few minutes of foraging. Stage 2 needs 200:
// hunts are worth more the harder the prey (a mouse 20, a snake 30, a badger 40) so the older
// child grows mainly by hunting with the player. Sleep is never reported: 0.
inline constexpr float kProgressForNeeds[8] = {
    10.0f,  // EAT_ACORN: acorns are plentiful
    8.0f,   // EAT_BERRY: the easiest food to find
    12.0f,  // EAT_MUSHROOM: rarer in the wood
    20.0f,  // ATTACK_MOUSE: the easy hunt
    30.0f,  // ATTACK_SNAKE: a harder fight
    40.0f,  // ATTACK_BADGER: the hardest prey the child may see
    0.0f,   // SLEEP: never drawn, never reported
    10.0f,  // DRINK: two seconds at a pond
};
// Acceptance chance of a drawn need, by ChildNeed. Each food is accepted half the time, so a
// stage-1 child (food only, never the same twice) always has two candidates at 0.5 and a new
// wish comes within a few frames. Hunts are wished less often the harder they are; drinking
// as often as a food while thirsty. Sleep can never be drawn: 0.
inline constexpr float kChildNeedChance[8] = {
    0.5f,   // EAT_ACORN
    0.5f,   // EAT_BERRY
    0.5f,   // EAT_MUSHROOM
    0.4f,   // ATTACK_MOUSE
    0.25f,  // ATTACK_SNAKE
    0.15f,  // ATTACK_BADGER
    0.0f,   // SLEEP
    0.5f,   // DRINK
};

// ---- navigation: the one mesh every creature (and the child) walks on
// Fine enough that a trunk's foot and the gap between two trunks are kept, coarse enough that
// the summer forest builds in well under a third of a second on two cores.
inline constexpr float kNavCellSize = 0.3f;
inline constexpr float kNavCellHeight = 0.2f;
// The widest walker's half width (the wolf's shoulders): smaller animals then never clip a
// trunk either.
inline constexpr float kNavAgentRadius = 0.4f;
inline constexpr float kNavAgentHeight = 1.0f;
// The terrain's banks and a low root are walkable; a boulder's side is not.
inline constexpr float kNavMaxClimb = 0.6f;
inline constexpr float kNavMaxSlope = 40.0f;
// 64 cells (19.2 m) a tile: about 170 tiles over the forest, so tile and polygon bits fit a
// 32-bit reference with room to spare.
inline constexpr int kNavTileSize = 64;
// The build shares two cores with the rest of the scene start.
inline constexpr int kNavBuildThreads = 2;
// How far beyond a house's shell and a pond's water the mesh stops.
inline constexpr float kNavPondMargin = 0.3f;

// ---- creatures: each kind's values by its role in the forest
// The squirrel bites for 10 at level 1 (attackDamage 10 x multiplier 1), has 100 health and
// runs at 10 m/s, so every animal can be escaped on foot or up a trunk.
struct CreatureValues {
  int summerCount;  // animals of the kind in the summer forest
  int winterCount;  // fewer in winter: the wood is quiet under snow
  int maxHealth;
  int attackDamage;
  float attackInterval;
  float attackRange;
  float walkSpeed;
  float pursuitSpeed;
  float aggressionOnRange;
  bool aggressive;
  int expGain;
  float patrolRadius;  // how far its way points lie from its spawn spot
  float agentRadius;   // how far it keeps from other animals
};
// By AIid: mouse, snake, squirrel, wolf, badger.
inline constexpr CreatureValues kCreatures[5] = {
    // Mouse: weak and shy. Three bites kill it (30 health); it only bites back for 2 when hurt,
    // and runs slower than the squirrel walks away. The easy first hunt.
    {6, 3, 30, 2, 2.0f, 1.6f, 1.6f, 4.0f, 25.0f, false, 10, 10.0f, 0.25f},
    // Snake: aggressive but slow. It strikes at whoever passes within 10 m and bites hard (8),
    // but crawls at 2.5 m/s when chasing: walk away from it, don't fight it early.
    {4, 0, 60, 8, 2.0f, 1.8f, 0.8f, 2.5f, 10.0f, true, 25, 8.0f, 0.3f},
    // Squirrel: a rival of the player's own size and speed on the ground; it challenges a
    // squirrel that comes within 12 m and fights about evenly.
    {4, 2, 80, 6, 2.0f, 2.0f, 2.5f, 6.0f, 12.0f, true, 30, 12.0f, 0.3f},
    // Wolf: strong and aggressive. It notices the squirrel within 25 m, chases at 7.5 m/s and
    // kills a level-1 squirrel in seven bites; twenty bites to kill it. Flee up a trunk.
    {3, 2, 200, 15, 1.5f, 2.4f, 2.5f, 7.5f, 25.0f, true, 60, 15.0f, 0.4f},
    // Badger: tough. 300 health takes thirty bites; it leaves the squirrel alone unless hurt,
    // then bites for 10 and keeps on.
    {3, 2, 300, 10, 2.5f, 2.0f, 1.4f, 4.5f, 25.0f, false, 80, 10.0f, 0.4f},
};
// Wolves, snakes and rival squirrels (every kind that attacks on sight) keep this far from the
// player's start, the house doors, the mates and the berry nearest the start, so a new player is
// not killed at the door.
inline constexpr float kDangerousCreatureClearance = 40.0f;
// Every animal's way points: four, alternately rested at, so a patrol has pauses and walks.
inline constexpr int kCreatureWayPoints = 4;

// ---------------------------------------------------------------- ad breaks and services

// A break is due after ten minutes of play, not sixteen seconds: on the desktop a player should
// get through a gathering trip, a sleep or a fight before the game asks for a rest.
inline constexpr float kAdSpawnInterval = 600.0f;
// The break lasts one minute of the device's clock: long enough to notice, short enough that a
// player without 30 corns to skip it does not give up; half the wait a phone's store asks for.
inline constexpr float kAdBlockInterval = 60000.0f;
// The treasure box's call comes every half hour of play, first after a quarter hour; it is only
// recorded by the local provider. Timed interstitials stay off: a full-screen sponsor screen
// every few minutes on top of the breaks would drive a desktop player away.
inline constexpr bool kTreasureBoxEnabled = true;
inline constexpr int kTreasureBoxFirstTime = 900;
inline constexpr int kTreasureBoxRepeatTime = 1800;
inline constexpr bool kTimedInterstitialsEnabled = false;
inline constexpr int kTimedInterstitialFirstTime = 600;
inline constexpr int kTimedInterstitialRepeatTime = 1200;
// The treasure box's tapping game: ten taps against a loss of two a second open it.
inline constexpr float kTreasureBoxMaxValue = 20.0f;

}  // namespace acorn::chosen
