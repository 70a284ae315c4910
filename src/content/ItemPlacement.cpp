/*
 * Scatters a season's pickups over a square area using one seeded random generator. PlaceItems
 * passes that generator by reference first to the ordinary items and then to the season's acorns,
 * so a spot depends on how many draws came before it: changing a count or the order of kinds moves
 * everything placed later. Each pickup gets a position, a trigger box and its script, but no mesh.
 * In winter some of them are also given a snow heap, and the pair shares a parent.
 */
#include "content/ItemPlacement.h"

#include "content/ChosenValues.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "world/GoldCorn.h"
#include "world/IceCornScript.h"
#include "world/ItemScript.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace {

using platform::GameObject;

constexpr uint64_t kItemSeed = 0xacc0;

struct Kind {
  ItemResource id;
  const char* name;
  chosen::ItemValues values;
};

// Takes two draws per spot, x and then z, in separate statements so that their order is fixed.
// Without a ground function the height is 0.
glm::vec3 RandomSpot(platform::Random& random, const GroundHeight& ground) {
  float x = random.Range(-chosen::kItemAreaHalfSize, chosen::kItemAreaHalfSize);
  float z = random.Range(-chosen::kItemAreaHalfSize, chosen::kItemAreaHalfSize);
  return {x, ground ? ground(x, z) : 0.0f, z};
}

void AddTrigger(GameObject& object, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
  auto& box = object.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetCenter(center);
  box.SetIsTrigger(true);
}

// An item stands on the ground at its own origin, so its model rests there and, carried, hangs
// from the mouth; its trigger zone reaches up around it.
ItemScript& AddItem(GameObject& parent, const Kind& kind, glm::vec3 at) {
  GameObject& object = parent.CreateChild(kind.name);
  object.transform().SetPosition(at);
  // With an edge of 0.6 and a centre raised by 0.15, the box reaches from 0.15 below the item's
  // origin to 0.45 above it.
  AddTrigger(object, glm::vec3(0.6f), glm::vec3(0.0f, 0.15f, 0.0f));
  auto& item = object.AddComponent<ItemScript>();
  item.itemId = kind.id;
  // Only the branch is not food; a toadstool counts as food too.
  item.isFood = kind.id != ItemResource::BRANCH;
  item.quality = kind.values.quality;
  item.points = kind.values.points;
  item.spawnChance = kind.values.spawnChance;
  item.spawnInterval = kind.values.spawnInterval;
  item.pickScale = kind.values.pickScale;
  return item;
}

void AddSnowHeap(GameObject& group, glm::vec3 at) {
  GameObject& heap = group.CreateChild("SnowHeap");
  heap.transform().SetPosition(at);
  // Centred on the ground point, the box reaches 0.8 to each side and 0.5 up, enough to enclose
  // the trigger of an item at the same spot (0.3 to each side, 0.45 up).
  AddTrigger(heap, glm::vec3(1.6f, 1.0f, 1.6f));
  heap.AddComponent<SnowHeapScript>();
}

void PlaceOrdinaryItems(GameObject& drop, bool summer, platform::Random& random,
                        const GroundHeight& ground) {
  const chosen::ItemCounts& counts = summer ? chosen::kSummerItems : chosen::kWinterItems;
  const Kind kinds[] = {{ItemResource::BERRY, "Berry", chosen::kBerryValues},
                        {ItemResource::MUSHROOM, "Mushroom", chosen::kMushroomValues},
                        {ItemResource::CORN, "Acorn", chosen::kAcornValues},
                        {ItemResource::BAD_FOOD, "Toadstool", chosen::kToadstoolValues},
                        {ItemResource::BRANCH, "Branch", chosen::kBranchValues}};
  // Paired with kinds by index, so both lists must keep the same order, and a sixth kind would
  // also need the loop bound of 5 raised.
  const int amounts[] = {counts.berries, counts.mushrooms, counts.acorns, counts.toadstools,
                         counts.branches};
  // The heaps go to the first items placed, branches excepted. With 3 to bury, 2 berries and 4
  // mushrooms, both berries and one mushroom would be covered. Any left over when the items run
  // out are dropped.
  int buried = summer ? 0 : chosen::kBuriedWinterItems;
  for (size_t k = 0; k < 5; ++k) {
    for (int i = 0; i < amounts[k]; ++i) {
      glm::vec3 at = RandomSpot(random, ground);
      if (buried > 0 && kinds[k].id != ItemResource::BRANCH) {
        // A covered item and its heap share a parent of their own: the item looks for its heap
        // among its siblings.
        GameObject& group = drop.CreateChild("BuriedItem");
        AddItem(group, kinds[k], at).isBurried = true;
        AddSnowHeap(group, at);
        --buried;
        continue;
      }
      AddItem(drop, kinds[k], at);
    }
  }
}

void PlaceGoldCorns(GameObject& root, platform::Random& random, const GroundHeight& ground) {
  for (int i = 0; i < chosen::kGoldCorns; ++i) {
    GameObject& corn = root.CreateChild("GoldCorn");
    // Lifted 0.3 off the ground, the corn has a trigger that spans from 0.1 below the ground to
    // 0.7 above it.
    corn.transform().SetPosition(RandomSpot(random, ground) + glm::vec3(0, 0.3f, 0));
    AddTrigger(corn, glm::vec3(0.8f));
    corn.AddComponent<GoldCorn>();
  }
}

void PlaceIceCorns(GameObject& root, platform::Random& random, const GroundHeight& ground) {
  for (int i = 0; i < chosen::kIceCorns; ++i) {
    glm::vec3 at = RandomSpot(random, ground);
    // Even indices are buried, so of 5 corns numbers 0, 2 and 4 lie under snow. The others hang
    // directly from the root, without a holder.
    bool buried = i % 2 == 0;
    GameObject& holder = buried ? root.CreateChild("BuriedIceCorn") : root;
    GameObject& corn = holder.CreateChild("IceCorn");
    corn.transform().SetPosition(at + glm::vec3(0, 0.3f, 0));
    AddTrigger(corn, glm::vec3(0.8f));
    corn.AddComponent<IceCornScript>().isBurried = buried;
    // Uses the unlifted spot, so the heap lies on the ground while its corn sits 0.3 higher.
    if (buried) AddSnowHeap(holder, at);
  }
}

// A root that is found keeps its children, so placing items twice in one scene would add a second
// set at the same spots.
GameObject& FindOrCreateRoot(platform::Scene& scene, const char* name) {
  if (GameObject* found = scene.FindPath(name)) return *found;
  return scene.Create(name);
}

}  // namespace

void PlaceItems(platform::Scene& scene, bool summer, const GroundHeight& ground) {
  // Summer draws from seed 0xacc0 and winter from 0xacc1, which gives each season its own
  // repeatable sequence.
  platform::Random random(kItemSeed + (summer ? 0 : 1));
  PlaceOrdinaryItems(FindOrCreateRoot(scene, "SlotToDrop"), summer, random, ground);
  if (summer) {
    PlaceGoldCorns(FindOrCreateRoot(scene, "GoldCorns"), random, ground);
    return;
  }
  PlaceIceCorns(FindOrCreateRoot(scene, "IceCorns"), random, ground);
}

}  // namespace acorn
