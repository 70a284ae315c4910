/*
 * Runs the game into its summer forest "Main" and its winter forest "Winter" and checks that each
 * holds what the player, the physics and the renderer rely on. A test travels with GoTo, finds
 * objects by name in the active scene and then measures them with rays, colliders, bounds and
 * triangle counts. Since each scene has its own objects, the tests look them up again after every
 * change of scene. The last tests turn to the sound manager, the order of the scenes and the log,
 * which shows that shared content is made once while a forest is built on each visit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "content/ChosenValues.h"
#include "content/ForestDetail.h"
#include "content/GroundCover.h"
#include "content/sounds/SeasonTracks.h"
#include "content/sounds/SoundEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn::testing {
namespace {

using platform::GameObject;
namespace layers = platform::layers;

// Goes depth first and lists a parent before its children. It appends without clearing, so one
// list can gather several roots.
void Walk(const GameObject& object, std::vector<const GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.children())
    Walk(*child, out);
}

// Does not ask whether an object is active, so hidden ones are listed too. The check of the named
// objects depends on this, as some of them are hidden by the time it looks.
std::vector<const GameObject*> AllObjects(const platform::Scene& scene) {
  std::vector<const GameObject*> all;
  for (const auto& root : scene.roots())
    Walk(*root, all);
  return all;
}

// Returns all matches and not just the first, so that a test can tell a duplicate from a single
// object. The list is empty when nothing has the name.
std::vector<const GameObject*> Named(const platform::Scene& scene, const std::string& name) {
  std::vector<const GameObject*> found;
  for (const GameObject* o : AllObjects(scene))
    if (o->name() == name) found.push_back(o);
  return found;
}

// What a house looks like from outside, to compare the two forests.
struct HouseSeen {
  int id;
  glm::vec3 position;
  // Compares the id and all coordinates exactly, so a house moved by a hair in one forest makes
  // the two lists differ.
  bool operator==(const HouseSeen&) const = default;
};

class ForestScenes : public GameFixture {
 protected:
  // From wherever the game is, straight into a forest (from one forest into the other too).
  void GoTo(const std::string& name) {
    // A forest can be left directly for the other one. From any other scene the game first has to
    // arrive at the menu, or the load below would cut into its start-up.
    if (world->activeScene().name() != "Main" && world->activeScene().name() != "Winter") {
      ASSERT_TRUE(RunUntilScene("Menu"));
    }
    world->LoadSceneAsync(name);
    ASSERT_TRUE(RunUntilScene(name));
    // Lets the new scene run a frame before the test looks at it.
    Frames(1);
  }

  // Keeps the order of the children, which the comparison of the forests relies on. Children
  // without a House component are skipped, and a scene without the root gives an empty list.
  std::vector<HouseSeen> Houses() {
    std::vector<HouseSeen> seen;
    GameObject* root = world->Find("Houses");
    if (!root) return seen;
    for (const auto& child : root->children()) {
      if (House* h = child->GetComponent<House>())
        seen.push_back({h->houseId, child->transform().position()});
    }
    return seen;
  }
};

// The objects the player manager finds by name, and the scenes that must hold them.
struct NamedObject {
  const char* name;
  // True for the scene "Main", as inWinter is for "Winter". False means that the object must not
  // exist there at all, not merely that it is hidden.
  bool inSummer;
  bool inWinter;
};
constexpr NamedObject kNamed[] = {
    {"Squirrel", true, true},
    {"PlayerBody", true, true},
    {"wings", true, true},
    {"SlotToPick", true, true},
    {"SlotToDrop", true, true},
    {"Houses", true, true},
    {"WifeBillboard", true, true},
    {"FoodHeapBillboard", true, true},
    {"FoodHeapText", true, true},
    {"Main Camera", true, true},
    {"wifes", true, false},
    {"Squirrel_Child", true, false},
    {"ChildSlotToPick", true, false},
    {"ChildProgressBillboard", true, false},
    {"ChildProgressImage", true, false},
    {"ChildProgressImageAnim", true, false},
    {"ChildIconBillboard", true, false},
    {"House_Family_Child", false, true},
    {"GoldCorns", true, false},
    {"BodyCenter", true, true},
    {"CameraTarget", true, true},
    {"LevelParticle", true, true},
    {"PoisonParticle", true, true},
    {"GoldCornParticle", true, true},
    {"QuestParticle", true, true},
    {"DiggingParticle", true, true},
    {"IceCornParticle", true, true},
};

TEST_F(ForestScenes, EveryNamedObjectIsThereOnceAndActiveInTheScenesThatNeedIt) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    GoTo(scene);
    bool summer = std::string(scene) == "Main";
    for (const NamedObject& n : kNamed) {
      SCOPED_TRACE(n.name);
      auto found = Named(world->activeScene(), n.name);
      if (!(summer ? n.inSummer : n.inWinter)) {
        EXPECT_TRUE(found.empty());
        continue;
      }
      // Exactly one, because a lookup by name cannot tell two objects with the same name apart.
      ASSERT_EQ(found.size(), 1u);
      // The player manager hides the wings, the house markers (until a house shows them) and,
      // below the mate level, the wild mates once it has found them; everything else stays as
      // the forest made it.
      std::string name = n.name;
      // These objects are compared with the reference that the player manager holds, since they
      // may be hidden at this moment and could then fail the check for being active.
      if (name == "wings") {
        EXPECT_EQ(player().wingsObj.get(), found[0]);
      } else if (name == "wifes") {
        EXPECT_EQ(player().wifeObjs.get(), found[0]);
      } else if (name == "WifeBillboard") {
        EXPECT_EQ(player().wifeBillboard.get(), found[0]);
      } else if (name == "FoodHeapBillboard") {
        EXPECT_EQ(player().foodHeapBillboard.get(), found[0]);
      } else if (name == "FoodHeapText") {
        EXPECT_EQ(player().foodHeapText.get(), found[0]);
      } else {
        EXPECT_TRUE(found[0]->activeInHierarchy());
        EXPECT_EQ(world->Find(n.name), found[0]);
      }
    }
    GameObject* squirrel = world->Find("Squirrel");
    EXPECT_EQ(squirrel->tag(), "Player");
    // Rays and zones pick their targets by layer. On kGround, for example, the squirrel would
    // itself be hit by a ray that looks for the ground beneath it.
    for (int watched :
         {layers::kGround, layers::kCreatures, layers::kCrowns, layers::kMateZone, layers::kTrunks})
      EXPECT_NE(squirrel->layer(), watched);
    EXPECT_EQ(Named(world->activeScene(), "House").size(), 5u);
    GameObject* camera = world->FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->name(), "Main Camera");
    EXPECT_NE(camera->GetComponent<platform::Camera>(), nullptr);
    EXPECT_NE(camera->GetComponent<platform::AudioSource>(), nullptr);
    EXPECT_EQ(platform::Camera::main(*world), camera->GetComponent<platform::Camera>());
    // The player manager bound what it looks for.
    EXPECT_EQ(player().squirrel.get(), squirrel);
    EXPECT_EQ(player().houses.size(), 5u);
  }
}

TEST_F(ForestScenes, BothForestsHaveTheSameHousesInTheSameOrder) {
  GoTo("Main");
  std::vector<HouseSeen> summer = Houses();
  GoTo("Winter");
  std::vector<HouseSeen> winter = Houses();
  ASSERT_EQ(summer.size(), 5u);
  EXPECT_EQ(summer, winter);
  // Ids start at 1 and the list at 0: the first house has id 1 and the fifth has id 5.
  for (size_t i = 0; i < summer.size(); ++i)
    EXPECT_EQ(summer[i].id, static_cast<int>(i) + 1);
}

TEST_F(ForestScenes, EachHouseHasItsZonesSpotsHeapNestAndFamily) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    GoTo(scene);
    // Gathers one heap material per house and is compared only after the loop, when all the houses
    // of the scene are in it.
    std::vector<platform::MaterialRef> heapMaterials;
    for (const auto& child : world->Find("Houses")->children()) {
      GameObject& object = *child;
      House* house = object.GetComponent<House>();
      ASSERT_NE(house, nullptr);
      auto* entrance = object.GetComponent<platform::BoxCollider>();
      ASSERT_NE(entrance, nullptr);
      EXPECT_TRUE(entrance->isTrigger());

      GameObject* exitZone = object.FindChild("ExitZone");
      ASSERT_NE(exitZone, nullptr);
      auto* exitBox = exitZone->GetComponent<platform::BoxCollider>();
      ASSERT_NE(exitBox, nullptr);
      EXPECT_TRUE(exitBox->isTrigger());
      ASSERT_TRUE(house->houseEnter);
      EXPECT_EQ(house->houseEnter->parent(), exitZone);
      // Placed inside the house the squirrel stands in the exit zone, not in the nest zone.
      glm::vec3 local =
          glm::inverse(exitZone->transform().rotation()) *
          (house->houseEnter->transform().position() - exitZone->transform().position());
      // A box reaches half its size to each side: one 4 m wide holds offsets from -2 to 2.
      glm::vec3 half = exitBox->size() * 0.5f;
      EXPECT_LE(std::abs(local.x), half.x);
      EXPECT_LE(std::abs(local.y), half.y);
      EXPECT_LE(std::abs(local.z), half.z);

      GameObject* nestZone = object.FindChild("NestZone");
      ASSERT_NE(nestZone, nullptr);
      auto* nestSphere = nestZone->GetComponent<platform::SphereCollider>();
      ASSERT_NE(nestSphere, nullptr);
      EXPECT_TRUE(nestSphere->isTrigger());
      // Farther from the centre of the nest than its radius, so the squirrel does not stand in the
      // nest zone the moment it enters.
      EXPECT_GT(glm::distance(nestZone->transform().position(),
                              house->houseEnter->transform().position()),
                nestSphere->radius());

      GameObject* hollow = object.FindChild("Hollow");
      ASSERT_NE(hollow, nullptr);
      EXPECT_EQ(hollow->layer(), layers::kGround);
      EXPECT_NE(hollow->GetComponent<platform::MeshCollider>(), nullptr);
      GameObject* exitSpot = object.FindChild("HouseExit");
      ASSERT_NE(exitSpot, nullptr);
      // Entering stands the squirrel on the room's floor; leaving, on the ground in front of the
      // door, where the entrance zone offers the way back in.
      auto& physics = platform::PhysicsSystem::Of(*world);
      for (GameObject* spot : {house->houseEnter.get(), exitSpot}) {
        SCOPED_TRACE(spot->name());
        platform::RayHit floor;
        glm::vec3 at = spot->transform().position();
        // The ray starts half a metre above the spot, so that a floor level with it or slightly
        // higher is still met from above. It ignores triggers because the spots lie inside trigger
        // zones, which would otherwise be able to stop it before the floor.
        ASSERT_TRUE(physics.Raycast(at + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 2.0f, floor,
                                    platform::LayerBit(layers::kGround),
                                    platform::QueryTriggers::Ignore));
        EXPECT_NEAR(floor.point.y, at.y, 0.3f);
      }
      // The same turn into the box's own axes as for the exit zone, but here the centre of the
      // entrance box is taken off too, as the box need not be centred on the house.
      glm::vec3 fromDoor = glm::inverse(object.transform().rotation()) *
                               (exitSpot->transform().position() - object.transform().position()) -
                           entrance->center();
      glm::vec3 reach = entrance->size() * 0.5f;
      EXPECT_LE(std::abs(fromDoor.x), reach.x);
      EXPECT_LE(std::abs(fromDoor.y), reach.y);
      EXPECT_LE(std::abs(fromDoor.z), reach.z);

      GameObject* heap = object.FindChild("FoodHeap");
      ASSERT_NE(heap, nullptr);
      auto* heapRenderer = heap->GetComponent<platform::MeshRenderer>();
      ASSERT_NE(heapRenderer, nullptr);
      EXPECT_TRUE(heapRenderer->hasOwnMaterial());
      heapMaterials.push_back(heapRenderer->sharedMaterial());
      GameObject* nest = object.FindChild("Nest");
      ASSERT_NE(nest, nullptr);
      ASSERT_NE(nest->GetComponent<platform::MeshRenderer>(), nullptr);
      EXPECT_NE(object.FindChild("Wife"), nullptr);
      EXPECT_NE(object.FindChild("Kid"), nullptr);
    }
    // std::unique drops only equal neighbours, so the list is sorted first. If it then returns the
    // end, no two houses share a heap material.
    std::sort(heapMaterials.begin(), heapMaterials.end());
    EXPECT_EQ(std::unique(heapMaterials.begin(), heapMaterials.end()), heapMaterials.end())
        << "tiling one heap must not retile another";
  }
}

TEST_F(ForestScenes, TreesStandOnClimbableTrunksUnderSeeThroughCrowns) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    GoTo(scene);
    GameObject* trees = world->Find("Trees");
    ASSERT_NE(trees, nullptr);
    EXPECT_GE(trees->childCount(), 150u);
    EXPECT_LE(trees->childCount(), 200u);
    // Empty until the first crown sets it; each crown after that is compared with it.
    platform::MaterialRef crownMaterial;
    size_t perches = 0;
    for (const auto& tree : trees->children()) {
      GameObject* trunk = tree->FindChild("Trunk");
      GameObject* crown = tree->FindChild("Crown");
      ASSERT_NE(trunk, nullptr);
      ASSERT_NE(crown, nullptr);
      EXPECT_EQ(trunk->layer(), layers::kTrunks);
      EXPECT_NE(trunk->GetComponent<platform::CylinderCollider>(), nullptr);
      for (const auto& branch : trunk->children()) {
        EXPECT_EQ(branch->layer(), layers::kTrunks);
        // Adds 1 for a branch with a capsule collider and 0 for one without.
        perches += branch->GetComponent<platform::CapsuleCollider>() != nullptr;
      }
      EXPECT_EQ(crown->layer(), layers::kCrowns);
      auto* leaves = crown->GetComponent<platform::MeshRenderer>();
      ASSERT_NE(leaves, nullptr);
      if (!crownMaterial) crownMaterial = leaves->sharedMaterial();
      EXPECT_EQ(leaves->sharedMaterial(), crownMaterial) << "one shared crown material";
      EXPECT_FALSE(crown->GetComponent<platform::Collider>()->isTrigger());
    }
    // More perches than trees, so more than one per tree on average; a single tree may still have
    // none.
    EXPECT_GT(perches, trees->childCount());
    ASSERT_TRUE(crownMaterial);
    // The second argument is the fallback. A material that lacks the value reads as 1.0 and fails,
    // so the value has to be set and low.
    EXPECT_LT(crownMaterial->GetFloat(platform::Material::kCutout, 1.0f), 0.3f);

    // Rays find the crowns; nothing that moves collides with them.
    auto& physics = platform::PhysicsSystem::Of(*world);
    GameObject* crown = trees->child(0)->FindChild("Crown");
    auto* sphere = crown->GetComponent<platform::SphereCollider>();
    // The sphere's centre is given in unscaled units, so it is multiplied by the tree's scale and
    // turned with the crown before it is added to the position. Using x alone relies on trees
    // being scaled evenly in all directions.
    glm::vec3 centre = crown->transform().position() +
                       crown->transform().rotation() *
                           (sphere->center() * trees->child(0)->transform().localScale().x);
    platform::RayHit hit;
    // The mask leaves only crowns to hit, so nothing else between the start of the ray and the
    // crown can answer in its place.
    ASSERT_TRUE(physics.Raycast(centre + glm::vec3(0, 30, 0), {0, -1, 0}, 60.0f, hit,
                                platform::LayerBit(layers::kCrowns)));
    EXPECT_EQ(hit.layer, layers::kCrowns);
    // The table of colliding layers governs bodies, not rays, which is why a crown can be found
    // above and still let these layers pass.
    for (int layer : {layers::kDefault, layers::kCreatures, layers::kGround})
      EXPECT_FALSE(physics.physics().LayersCollide(layers::kCrowns, layer));
  }
}

// The cover shows round the eye and nowhere else: full size near it, shrunk towards the edge of
// its reach, never past it; a lower graphics level shows fewer patches over a shorter reach.
TEST_F(ForestScenes, GroundCoverFadesWithDistanceAndThinsAtLowerLevels) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    GoTo(scene);
    GameObject* root = world->Find("GroundCover");
    ASSERT_NE(root, nullptr);
    auto* cover = root->GetComponent<GroundCover>();
    ASSERT_NE(cover, nullptr);
    // About the height of a camera over the start. The eye is handed to Refresh directly, so the
    // result does not depend on where the camera is.
    glm::vec3 eye = player().playerStartPos + glm::vec3(0.0f, 1.5f, 0.0f);
    size_t shownAt[3] = {0, 0, 0};
    for (int level : {0, 1, 2}) {
      SCOPED_TRACE(level);
      cover->Refresh(eye, level);
      shownAt[level] = cover->shown();
      float reach = GroundCover::Reach(level);
      // The fade takes up the last fadeShare of the reach. With a reach of 20 m and a share of
      // 0.25, say, patches start to shrink at 15 m.
      float fadeStart = reach * (1.0f - cover->fadeShare);
      size_t near = 0, faded = 0;
      for (const auto& child : root->children()) {
        auto* r = child->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // A patch that is not shown stays in the scene with its renderer off, so it must not be
        // counted or measured.
        if (!r->enabled()) continue;
        ASSERT_TRUE(r->mesh);
        EXPECT_EQ(r->mesh->name.rfind("cover_", 0), 0u) << r->mesh->name;
        EXPECT_EQ(r->mesh->name.ends_with("_snow"), std::string(scene) == "Winter");
        float d = glm::distance(child->transform().position(), eye);
        float scale = child->transform().localScale().x;
        EXPECT_LT(d, reach);
        if (d < fadeStart) {
          // Patches differ in size even before they fade, so "full size" means any scale from 0.8
          // up, with a little slack for rounding.
          EXPECT_GE(scale, 0.8f - 1e-4f) << "full size near the eye, at " << d << " m";
          ++near;
        } else if (d > reach - 0.15f * (reach - fadeStart)) {
          EXPECT_LT(scale, 0.2f) << "all but gone at the edge, at " << d << " m";
          ++faded;
        }
      }
      // Indexed by level: level 0 shows the most and needs 8 patches near the eye, while level 2
      // needs only 2.
      const size_t fewestNear[] = {8, 4, 2};
      EXPECT_GE(near, fewestNear[level]);
      // Not an equality, because patches between the two bands are shown but counted in neither.
      EXPECT_LE(near + faded, cover->shown());
    }
    EXPECT_GT(shownAt[0], 40u);
    EXPECT_LT(shownAt[1], shownAt[0]);
    // Multiplied instead of divided, so that no remainder is lost: with 14 patches at level 2,
    // level 0 must show at least 43.
    EXPECT_LT(shownAt[2] * 3, shownAt[0]) << "the lowest level keeps a ring round the eye";
    EXPECT_GT(shownAt[2], 3u) << "but still some cover";
    // Up in a crown or a glide the ground is out of reach: nothing is shown.
    cover->Refresh(eye + glm::vec3(0.0f, 30.0f, 0.0f), 0);
    EXPECT_EQ(cover->shown(), 0u);
  }
}

TEST_F(ForestScenes, TheSquirrelStartsOnOpenGroundInFrontOfTheFirstHouse) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    GoTo(scene);
    glm::vec3 start = player().playerStartPos;
    auto& physics = platform::PhysicsSystem::Of(*world);
    platform::RayHit ground;
    // Trunks are in the mask on purpose. If a trunk or a branch covered the start, the ray would
    // meet it first, and the check of the layer below would fail.
    ASSERT_TRUE(
        physics.Raycast(start + glm::vec3(0, 20, 0), {0, -1, 0}, 40.0f, ground,
                        platform::LayerBit(layers::kGround) | platform::LayerBit(layers::kTrunks),
                        platform::QueryTriggers::Ignore));
    EXPECT_NEAR(ground.point.y, start.y, 0.3f) << "on the ground, not in the air or under it";
    EXPECT_EQ(ground.layer, layers::kGround);

    GameObject* first = world->Find("Houses")->child(0);
    // Measured on the flat, x and z only, so a slope between the start and the house does not
    // count as distance.
    float toHouse =
        glm::distance(glm::vec2(start.x, start.z),
                      glm::vec2(first->transform().position().x, first->transform().position().z));
    EXPECT_LT(toHouse, 12.0f);
    // No trunk within a few steps: the squirrel can look around before it runs.
    for (const auto& tree : world->Find("Trees")->children()) {
      glm::vec3 p = tree->transform().position();
      // Measured from the tree's own position and not from its bark, so a thick trunk leaves a
      // little less room than 3 m.
      EXPECT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z)), 3.0f);
    }
  }
}

TEST_F(ForestScenes, TheGroundIsAHeightfieldUnderADrawnTerrain) {
  GoTo("Main");
  GameObject* terrain = world->Find("Terrain");
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->layer(), layers::kGround);
  // The ground is drawn in tiles that the renderer culls one by one.
  std::vector<glm::vec3> positions;
  size_t triangles = 0;
  // The vertices are gathered as they are and used below as world positions, which holds as long
  // as the tiles are not moved, turned or scaled.
  for (const auto* tile : terrain->GetComponentsInChildren<platform::MeshRenderer>()) {
    ASSERT_TRUE(tile->mesh && tile->mesh->data);
    EXPECT_EQ(tile->mesh->name, "terrain");
    positions.insert(positions.end(), tile->mesh->data->positions.begin(),
                     tile->mesh->data->positions.end());
    triangles += tile->mesh->data->TriangleCount();
  }
  EXPECT_GT(terrain->GetComponentsInChildren<platform::MeshRenderer>().size(), 50u);
  GameObject* field = terrain->FindChild("TerrainCollider");
  ASSERT_NE(field, nullptr);
  auto* collider = field->GetComponent<platform::TerrainCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(field->layer(), layers::kGround);
  // Two triangles a cell of the height grid, each in one tile.
  EXPECT_EQ(triangles, 2u * static_cast<size_t>(collider->data()->columns - 1) *
                           static_cast<size_t>(collider->data()->rows - 1));
  // about 250 m by 250 m
  EXPECT_NEAR(collider->data()->Width(), 250.0f, 10.0f);
  EXPECT_NEAR(collider->data()->Depth(), 250.0f, 10.0f);
  // Where the heightfield says the ground is, the drawn ground is too.
  auto& physics = platform::PhysicsSystem::Of(*world);
  int checked = 0;
  // Samples about 37 vertices spread over all the tiles. With 3,700 positions the step is 100.
  // There must be at least 37 positions, or the step would be 0 and the loop would not advance.
  for (size_t i = 0; i < positions.size(); i += positions.size() / 37) {
    glm::vec3 p = positions[i];
    if (std::abs(p.x) > 124.0f || std::abs(p.z) > 124.0f) continue;  // rays slip past the rim
    platform::RayHit hit;
    // Shifted by a centimetre so that the ray does not fall exactly on a vertex, where triangles
    // meet. The tolerance of 0.05 below leaves room for the slope across that centimetre.
    ASSERT_TRUE(physics.Raycast(p + glm::vec3(0.01f, 50, 0.01f), {0, -1, 0}, 100.0f, hit,
                                platform::LayerBit(layers::kGround),
                                platform::QueryTriggers::Ignore));
    if (physics.ColliderOf(hit) != collider) continue;  // a rock or a house stands there
    EXPECT_NEAR(hit.point.y, p.y, 0.05f) << p.x << ", " << p.z;
    ++checked;
  }
  // Rim points and covered points are skipped above, so this makes sure that enough of the samples
  // were really compared.
  EXPECT_GT(checked, 25);
}

// Triangles the camera draws: every switched-on renderer in front of it within the view
// distance, or its own cull distance where it has one (the renderer culls by distance; half the
// horizon is behind the camera).
size_t TrianglesInView(platform::World& world) {
  platform::Camera* camera = platform::Camera::main(world);
  const auto& system = platform::RenderSystem::Of(world);
  glm::vec3 eye = camera->transform().position();
  glm::vec3 forward = camera->transform().forward();
  float reach = system.settings.viewDistance;
  // A scenery distance of 0 or less means that none is set, and scenery then reaches as far as the
  // rest. A set one cannot reach past the view distance.
  float sceneryReach = system.settings.sceneryDistance > 0.0f
                           ? std::min(system.settings.sceneryDistance, reach)
                           : reach;
  size_t triangles = 0;
  for (platform::MeshRenderer* r : system.renderers()) {
    // Renderers without mesh data or switched off draw nothing, so they add nothing to the count.
    if (!r->mesh || !r->mesh->data || !r->isActiveAndEnabled()) continue;
    const platform::Mesh& mesh = *r->mesh;
    glm::vec3 scale = r->transform().lossyScale();
    // Puts a sphere round the mesh: the middle of its bounds is scaled, turned and moved into the
    // world, and the radius is half the scaled diagonal. Bounds of 2 by 2 by 1 have a diagonal of
    // 3 and so a radius of 1.5.
    glm::vec3 centre =
        r->transform().position() +
        r->transform().rotation() * ((mesh.boundsMin + mesh.boundsMax) * 0.5f * scale);
    float radius = glm::length((mesh.boundsMax - mesh.boundsMin) * scale) * 0.5f;
    glm::vec3 d = centre - eye;
    // The scenery flag comes first, so a scenery renderer's own cull distance is not looked at.
    // For the others a cull distance of 0 stands for the general reach.
    float own = r->scenery ? sceneryReach : r->cullDistance > 0.0f ? r->cullDistance : reach;
    // Dropped only when the nearest point of the sphere is out of reach. With a reach of 100, a
    // mesh 104 away with radius 5 still counts, as it begins at 99.
    if (glm::length(d) - radius > own) continue;
    // The dot product is the distance ahead of the camera, negative behind it. Below minus the
    // radius the whole sphere is behind, while a mesh that straddles the camera's plane is kept.
    if (glm::dot(d, forward) < -radius) continue;
    triangles += mesh.data->TriangleCount();
  }

  return triangles;
}

// In both forests the player's view distance holds: the fog ends where the trees and rocks stop
// being drawn, and the view reaches past it for the ground, the houses and the animals.
TEST_F(ForestScenes, BothForestsEndTheirFogWhereTheTreesAndRocksEnd) {
  // A reference and not a copy, so the checks below read the values in force after each change of
  // scene.
  const auto& s = platform::RenderSystem::Of(*world).settings;
  for (float place : {0.0f, 1.0f}) {
    for (const char* scene : {"Main", "Winter"}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(place));
      // The setting is a place on a scale, tried here at 0 and at 1, and ViewDistanceMetres turns
      // it into metres. It is changed before the forest is entered, so the checks see what the
      // forest took over from it.
      Managers::windowManager->windowSettings->curVeiwDistance = place;
      GoTo(scene);
      float reach = WindowSettings::ViewDistanceMetres(place);
      EXPECT_FLOAT_EQ(s.sceneryDistance, reach);
      EXPECT_FLOAT_EQ(s.fogEndDistance, reach);
      // The same lower limit at both places: the general view must not shrink with the player's
      // setting, or the ground and the houses would vanish along with the trees.
      EXPECT_GE(s.viewDistance, WindowSettings::kFarthestView + 10.0f);
      // Whatever lies beyond the far clip plane is cut off, so a nearer plane would shorten the
      // view whatever the settings say.
      EXPECT_GE(platform::Camera::main(*world)->farClipPlane, s.viewDistance);
      int trees = 0, rocks = 0, sceneryElse = 0;
      for (platform::MeshRenderer* r : platform::RenderSystem::Of(*world).renderers()) {
        const std::string& name = r->gameObject().name();
        // Renderers not marked as scenery follow the general view distance and are left out of all
        // three counts.
        if (!r->scenery) continue;
        if (name == "Trunk" || name == "Crown")
          ++trees;
        else if (name == "Rock")
          ++rocks;
        else
          ++sceneryElse;
      }
      // Trunk and crown count separately, so each tree adds two, and more than 300 takes over 150
      // trees.
      EXPECT_GT(trees, 300) << "every trunk and crown is scenery";
      EXPECT_GT(rocks, 20);
      EXPECT_EQ(sceneryElse, 0) << "nothing else is reached by the view distance";
    }
  }
}

// Everything within reach in front of the eye, unculled by the view's sides: an upper bound of a
// frame's triangles. The wood beyond the rim and the furnished hollows raised it from about 44 k to
// 60 k at the start; what a frame costs is the frame bench's to say.
constexpr size_t kTriangleBound = 64000;

TEST_F(ForestScenes, AFrameFromTheStartStaysNearTheTriangleBudget) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    GoTo(scene);
    Frames(2);
    size_t triangles = TrianglesInView(*world);
    // Written to the test report even when the test passes, so the number can be followed before
    // it reaches the bound.
    RecordProperty(std::string(scene) + "_triangles", static_cast<int>(triangles));
    EXPECT_LT(triangles, kTriangleBound);
    // In the middle of the wood, looking across it, the far trees must have gone coarse.
    GameObject* camera = world->FindWithTag("MainCamera");
    for (glm::vec3 look : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-0.7f, 0, 0.7f)}) {
      camera->transform().SetPosition({0.0f, 12.0f, 0.0f});
      camera->transform().SetForward(look);
      // The frame has to run between moving the camera and counting, because the count reads the
      // meshes in use now, and the trees change their detail for the new eye only while the game
      // runs.
      Frames(1);
      size_t middle = TrianglesInView(*world);
      RecordProperty(std::string(scene) + "_middle_triangles", static_cast<int>(middle));
      EXPECT_LT(middle, kTriangleBound);
    }
    // and far trees really switched to their low detail
    auto* detail = world->Find("Trees")->GetComponent<ForestDetail>();
    ASSERT_NE(detail, nullptr);
    // Two entries per tree, one for the trunk and one for the crown, so no part of a tree is left
    // at full detail for good.
    EXPECT_EQ(detail->count(), 2 * world->Find("Trees")->childCount());
  }
}

TEST_F(ForestScenes, TheSoundManagerHoldsEveryEffectInIndexOrderAndBothSeasonTracks) {
  // The tracks are made behind the start-up bar, with the menu's load.
  ASSERT_TRUE(RunUntilScene("Menu"));
  const SoundManager& sounds = *Managers::soundManager;
  // The sizes are asserted first because the loop below reads clips, volumes and names with the
  // same index.
  ASSERT_EQ(sounds.clips.size(), static_cast<size_t>(kSoundEffectCount));
  ASSERT_EQ(sounds.volumes.size(), sounds.clips.size());
  for (int i = 0; i < kSoundEffectCount; ++i) {
    ASSERT_TRUE(sounds.clips[i]);
    // Effects are played by index, so a clip in the wrong place would be heard as another effect.
    // Comparing names catches a swap that the sizes alone would not show.
    EXPECT_EQ(sounds.clips[i]->name, kSoundEffectNames[i]);
    EXPECT_GT(sounds.clips[i]->Length(), 0.0f);
    EXPECT_GT(sounds.volumes[i], 0.0f);
    EXPECT_LE(sounds.volumes[i], 1.0f);
  }
  ASSERT_EQ(sounds.seasonClips.size(), 2u);
  ASSERT_EQ(sounds.seasonVolumes.size(), 2u);
  for (int season = 0; season < 2; ++season) {
    EXPECT_EQ(sounds.seasonClips[season]->name, kSeasonTrackNames[season]);
    EXPECT_GT(sounds.seasonClips[season]->Length(), 10.0f);
    // Only the first effect's volume is the yardstick here, not the quietest one.
    EXPECT_LT(sounds.seasonVolumes[season], sounds.volumes[0]) << "music under the effects";
  }
}

TEST_F(ForestScenes, ScenesKeepTheirBuildOrderAndTheSeasonsNameTheForests) {
  auto& registry = world->sceneRegistry();
  EXPECT_EQ(registry.IndexOf("Preload"), 0);
  EXPECT_EQ(registry.IndexOf("Menu"), 1);
  EXPECT_EQ(registry.IndexOf("Main"), 2);
  EXPECT_EQ(registry.IndexOf("Winter"), 3);
  ASSERT_NE(Managers::seasonManager.get(), nullptr);
  // The place in this list is the season, 0 for summer and 1 for winter. The names must match the
  // registered scenes above, or a change of season would ask for a scene that does not exist.
  EXPECT_EQ(Managers::seasonManager->seasonScenes[0], "Main");
  EXPECT_EQ(Managers::seasonManager->seasonScenes[1], "Winter");
}

TEST_F(ForestScenes, ContentIsMadeOnceAndEachBuildIsLogged) {
  // Summer is visited twice and winter once. The counts below follow from this route: two builds
  // of Main, one of Winter, and a single making of the assets and the game content for all three
  // visits.
  GoTo("Main");
  GoTo("Winter");
  GoTo("Main");
  // Counts the lines that begin with the prefix; the same text further inside a line does not
  // count.
  auto count = [&](const std::string& prefix) {
    return std::count_if(logLines.begin(), logLines.end(),
                         [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count("Assets built in "), 1);
  EXPECT_EQ(count("Game content made in "), 1);
  EXPECT_EQ(count("Forest Main built in "), 2);
  EXPECT_EQ(count("Forest Winter built in "), 1);
}

}  // namespace
}  // namespace acorn::testing
