#include "content/ForestBuilder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ChosenValues.h"
#include "content/ForestDetail.h"
#include "content/GroundCover.h"
#include "content/HollowRoom.h"
#include "content/NavigationSetup.h"
#include "content/SquirrelEffects.h"
#include "content/meshes/CoverGenerator.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropGenerator.h"
#include "content/meshes/SeededRandom.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Log.h"
#include "ui/WindowSettings.h"
#include "world/House.h"
#include "world/HouseRoom.h"

namespace acorn {

namespace {

using platform::GameObject;
using platform::MaterialRef;
using platform::Scene;
namespace layers = platform::layers;

// Turns about the up axis, carrying +Z to (sin, 0, cos) of the angle: 90 degrees points it along
// +X. House doors lie on local +Z, and PlaceCamera writes out the same formula by hand, so the two
// must keep one sign.
glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The materials of one forest, shared by everything of a kind in it.
struct ForestLook {
  MaterialRef ground, bark, treeBark, crown, rock, water, nest, foodHeap, foodPiece, fur, spark;
  bool winter = false;
};

MaterialRef MakeMaterial(const char* name, platform::ShaderKind shader, platform::TextureRef tex,
                         glm::vec4 color = glm::vec4(1.0f)) {
  auto m = std::make_shared<platform::Material>(name, shader);
  m->mainTexture = std::move(tex);
  m->color = color;
  return m;
}

ForestLook MakeLook(const GameContent& content, bool winter) {
  using platform::ShaderKind;
  ForestLook look;
  look.winter = winter;
  look.ground = MakeMaterial(winter ? "GroundSnow" : "Ground", ShaderKind::Terrain,
                             content.Texture(winter ? "snow_patterns" : "ground_patterns"));
  look.bark = MakeMaterial("Bark", ShaderKind::Lit, content.Texture("bark"));
  look.bark->mainTextureScale = chosen::kHollowBarkTiling;
  // A trunk is many metres tall: its bark repeats up it at about the size it has on a hollow.
  look.treeBark = MakeMaterial("TreeBark", ShaderKind::Lit, content.Texture("bark"));
  look.treeBark->mainTextureScale = chosen::kTreeBarkTiling;
  look.crown = MakeMaterial(winter ? "CrownSnow" : "Crown", ShaderKind::LitCutout,
                            content.Texture(winter ? kSnowyLeavesTexture : "leaves"));
  look.crown->alphaTest = true;
  look.crown->renderQueue = 2450;
  look.crown->SetFloat(platform::Material::kCutout, chosen::kCrownCutout);
  look.crown->SetFloat(platform::Material::kSway, chosen::kCrownSway);
  glm::vec4 stone = winter ? glm::vec4(0.85f, 0.88f, 0.95f, 1.0f) : glm::vec4(1.0f);
  look.rock =
      MakeMaterial("Rock", ShaderKind::Lit, content.Texture(winter ? "snow" : "rock"), stone);
  look.rock->mainTextureScale = chosen::kRockTiling;
  look.water = winter ? MakeMaterial("Ice", ShaderKind::Lit, content.Texture("snow"),
                                     glm::vec4(0.70f, 0.82f, 0.95f, 1.0f))
                      : MakeMaterial("Water", ShaderKind::Water, nullptr,
                                     glm::vec4(0.08f, 0.22f, 0.27f, 0.9f));
  if (!winter) look.water->renderQueue = 3000;
  look.nest = MakeMaterial("Nest", ShaderKind::Lit, nullptr);
  look.foodHeap = MakeMaterial("FoodHeap", ShaderKind::Lit, content.Texture("food_heap"));
  look.foodPiece = MakeMaterial("FoodPiece", ShaderKind::Lit, nullptr);
  const TextureLists& lists = content.library().Textures();
  look.fur = MakeMaterial("Squirrel", ShaderKind::Lit,
                          lists.skinBody.empty() ? nullptr : content.Texture(lists.skinBody[0]));
  look.spark = MakeMaterial("Spark", ShaderKind::Particle, nullptr);
  return look;
}

// Returns the new renderer so that callers can go on to switch off its shadows, disable it or
// register it with the tree detail.
platform::MeshRenderer& Draw(GameObject& object, const platform::MeshRef& mesh,
                             const MaterialRef& material) {
  return object.AddComponent<platform::MeshRenderer>(mesh, material);
}

void SetSceneLook(Scene& scene, const GameContent& content, bool winter) {
  platform::RenderSettings& s = platform::RenderSystem::Of(scene.world()).settings;
  s.fog = true;
  s.fogColor = winter ? glm::vec4(0.80f, 0.85f, 0.90f, 1.0f) : glm::vec4(0.66f, 0.78f, 0.84f, 1.0f);
  // Linear light: the sky's from above, bluish; from below the ground's, green-brown in summer and
  // the snow's bright bounce in winter.
  s.ambientLight = winter ? chosen::kWinterSkyLight : chosen::kSummerSkyLight;
  s.groundLight = winter ? chosen::kWinterGroundLight : chosen::kSummerGroundLight;
  s.sky = true;
  s.skyColor = winter ? glm::vec4(0.52f, 0.66f, 0.86f, 1.0f) : glm::vec4(0.30f, 0.53f, 0.86f, 1.0f);
  s.clouds = content.Texture("clouds");
  // The fog's distances and the scenery's reach are the player's view distance (the settings
  // set them); the view itself reaches past the farthest fog of the setting.
  s.viewDistance = WindowSettings::kFarthestView + chosen::kViewDistanceBeyondFog;

  // Crowns stop rays but nothing that moves: the squirrel glides through leaves.
  platform::PhysicsWorld& physics = platform::PhysicsSystem::Of(scene.world()).physics();
  for (int layer = 0; layer < platform::kLayerCount; ++layer)
    physics.SetLayerCollision(layers::kCrowns, layer, false);
}

GameObject& MakeSun(Scene& scene, bool winter) {
  GameObject& sun = scene.Create("Directional Light");
  // The pitch sets how high the sun stands. At 30 degrees in winter a thing 1 high throws a shadow
  // about 1.7 long; at 50 degrees in summer it is about 0.8.
  sun.transform().SetRotation(platform::EulerDegrees({winter ? 30.0f : 50.0f, -35.0f, 0.0f}));
  auto& light = sun.AddComponent<platform::Light>();
  light.color = winter ? glm::vec4(0.92f, 0.94f, 1.0f, 1.0f) : glm::vec4(1.0f, 0.95f, 0.84f, 1.0f);
  light.intensity = winter ? 0.8f : 1.05f;
  return sun;
}

// The ground exists twice: as tiles that are only drawn, and as one heightfield that is only
// collided with. Both come from the same content, and both sit on the ground layer.
GameObject& MakeTerrain(Scene& scene, const GameContent& content, const ForestLook& look,
                        bool winter) {
  GameObject& terrain = scene.Create("Terrain");
  terrain.SetLayer(layers::kGround);
  // Drawn in tiles, so the ground behind the camera and beyond the view costs nothing.
  for (const platform::MeshRef& tile : content.GroundTiles(winter)) {
    GameObject& piece = terrain.CreateChild("TerrainTile");
    piece.SetLayer(layers::kGround);
    Draw(piece, tile, look.ground).castShadows = false;
  }
  // The heightfield's corner sits on the first sample; the drawn ground is in world units.
  const TerrainHeights& ground = content.library().Terrain();
  auto field = std::make_shared<platform::HeightfieldData>();
  field->columns = ground.columns;
  field->rows = ground.rows;
  field->cellSize = ground.spacing;
  field->heights = ground.heights;
  GameObject& collider = terrain.CreateChild("TerrainCollider");
  collider.SetLayer(layers::kGround);
  collider.transform().SetPosition({ground.originX, 0.0f, ground.originZ});
  collider.AddComponent<platform::TerrainCollider>(std::move(field));
  return terrain;
}

// The wood's end: four tall, unseen walls partway up the rim's bank. The bank and the mist are
// what the player sees; the walls only make sure no walk, climb or glide gets past them.
void MakeWorldEdge(Scene& scene, const GameContent& content) {
  // N samples span N - 1 cells, so 101 columns at a spacing of 2 make a size of 200. The size is
  // taken from the columns alone and used for both axes, which holds for a terrain with as many
  // rows as columns.
  const TerrainHeights& ground = content.library().Terrain();
  float size = (ground.columns - 1) * ground.spacing;
  glm::vec2 middle(ground.originX + size * 0.5f, ground.originZ + size * 0.5f);
  // Distance from the middle to a wall's inner face. With size 200 and an inset of 10 it is 90; a
  // wall 2 thick is then centred at 91, so its thickness lies outside the reachable ground.
  float reach = size * 0.5f - chosen::kWorldEdgeInset;
  float thick = 2.0f;
  float tall = 400.0f;  // far above any crown a glide could start from
  GameObject& edge = scene.Create("WorldEdge");
  edge.SetLayer(layers::kWorldEdge);
  const glm::vec2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (glm::vec2 side : sides) {
    GameObject& wall = edge.CreateChild("Wall");
    wall.SetLayer(layers::kWorldEdge);
    glm::vec2 at = middle + side * (reach + thick * 0.5f);
    wall.transform().SetPosition({at.x, 0.0f, at.y});
    // Each wall is thin along the axis it blocks and longer than the whole terrain along the
    // other. Neighbouring walls therefore cross at the corners and leave no gap there.
    glm::vec3 extent = side.x != 0.0f ? glm::vec3(thick, tall, size + 2 * thick)
                                      : glm::vec3(size + 2 * thick, tall, thick);
    wall.AddComponent<platform::BoxCollider>(extent);
  }
}

// Adds `from` to `into`, placed by `model`.
void AppendPlaced(platform::MeshData& into, const platform::MeshData& from,
                  const glm::mat4& model) {
  uint32_t first = static_cast<uint32_t>(into.positions.size());
  glm::mat3 turn(model);
  for (size_t i = 0; i < from.positions.size(); ++i) {
    into.positions.push_back(glm::vec3(model * glm::vec4(from.positions[i], 1.0f)));
    into.normals.push_back(i < from.normals.size() ? glm::normalize(turn * from.normals[i])
                                                   : glm::vec3(0, 1, 0));
    into.uvs.push_back(i < from.uvs.size() ? from.uvs[i] : glm::vec2(0.0f));
    into.colors.push_back(i < from.colors.size() ? from.colors[i] : glm::vec4(1.0f));
    into.extras.push_back(i < from.extras.size() ? from.extras[i] : glm::vec4(0.0f));
  }
  for (uint32_t index : from.indices)
    into.indices.push_back(first + index);
}

// Beyond the bank's top the land goes on, rising gently, so a squirrel at the wood's edge sees
// more ground and trees in the mist, not the end of the world a few steps off.
float BeyondTheRim(const TerrainHeights& ground, glm::vec2 p) {
  float size = (ground.columns - 1) * ground.spacing;
  glm::vec2 low(ground.originX, ground.originZ), high = low + glm::vec2(size);
  glm::vec2 edge = glm::clamp(p, low, high);
  return ground.HeightAt(edge.x, edge.y) + glm::length(p - edge) * chosen::kBeyondRimRise;
}

// A skirt of ground round the wood, out from the drawn ground's edge: its edge's colours and
// kinds of ground carried outwards, one mesh for each side (with the corner before it).
void MakeGroundBeyond(Scene& scene, const GameContent& content, const ForestLook& look,
                      bool winter) {
  const TerrainHeights& ground = content.library().Terrain();
  platform::MeshRef painted = content.Mesh(winter ? kSnowTerrainMesh : "terrain");
  if (!painted || !painted->data || ground.columns < 2 || ground.rows < 2) return;
  const platform::MeshData& field = *painted->data;
  if (field.positions.size() != static_cast<size_t>(ground.columns * ground.rows)) return;
  float tile = 0.0f;
  for (size_t i = 0; i < field.positions.size() && tile <= 0.0f; ++i)
    if (std::abs(field.uvs[i].x) > 1e-3f) tile = field.positions[i].x / field.uvs[i].x;
  if (tile <= 0.0f) return;
  const int last = ground.columns - 1, top = ground.rows - 1;
  // Each side from its first corner to the next, as (column, row) steps, and its outward way.
  struct Side {
    glm::ivec2 from, step;
    int count;
    glm::vec2 out;
  };
  const Side sides[] = {{{0, 0}, {1, 0}, last, {0, -1}},
                        {{last, 0}, {0, 1}, top, {1, 0}},
                        {{last, top}, {-1, 0}, last, {0, 1}},
                        {{0, top}, {0, -1}, top, {-1, 0}}};
  const float rings[] = {0.0f, 6.0f, 16.0f, 34.0f, 70.0f};
  GameObject& beyond = scene.Create("GroundBeyond");
  for (size_t k = 0; k < std::size(sides); ++k) {
    const Side& side = sides[k];
    const glm::vec2 before = sides[(k + std::size(sides) - 1) % std::size(sides)].out;
    const glm::vec2 after = sides[(k + 1) % std::size(sides)].out;
    MeshBuilder builder;
    std::vector<glm::vec4> extras;
    for (int i = 0; i <= side.count; ++i) {
      glm::ivec2 cell = side.from + side.step * i;
      size_t at = static_cast<size_t>(cell.y * ground.columns + cell.x);
      glm::vec3 edge = field.positions[at];
      // The corners go out both ways, so the sides' skirts meet without a gap.
      glm::vec2 way = side.out + (i == 0 ? before : i == side.count ? after : glm::vec2(0.0f));
      builder.SetColor(field.colors.size() > at ? field.colors[at] : glm::vec4(1.0f));
      for (float d : rings) {
        glm::vec2 p = glm::vec2(edge.x, edge.z) + way * d;
        float y = d == 0.0f ? edge.y : BeyondTheRim(ground, p);
        builder.AddVertex({p.x, y, p.y}, {0.0f, 1.0f, 0.0f}, {p.x / tile, p.y / tile});
        extras.push_back(field.extras.size() > at ? field.extras[at] : glm::vec4(1, 0, 0, 0));
      }
    }
    const uint32_t ringCount = static_cast<uint32_t>(std::size(rings));
    for (uint32_t i = 0; i < static_cast<uint32_t>(side.count); ++i) {
      for (uint32_t r = 0; r + 1 < ringCount; ++r) {
        uint32_t a = i * ringCount + r, b = (i + 1) * ringCount + r;
        builder.AddQuad(a, b, b + 1, a + 1);
      }
    }
    platform::MeshData mesh = builder.Take();
    mesh.extras = std::move(extras);
    Draw(beyond.CreateChild("GroundBeyondSide"),
         platform::Mesh::From(std::move(mesh), "ground_beyond"), look.ground)
        .castShadows = false;
  }
}

// The wooded rim: rows of trees along the top of the bank and on the land beyond it, past the
// walls, so the wood goes on into the mist wherever the squirrel looks out from its edge.
// Nothing reaches them, so they are drawn only, with the trees' plain trunks and coarse crowns,
// a stretch of the rim to a mesh.
void MakeRimWood(Scene& scene, const GameContent& content, const ForestLook& look, bool winter) {
  const TerrainHeights& ground = content.library().Terrain();
  const auto& models = content.library().Trees();
  if (models.empty()) return;
  float size = (ground.columns - 1) * ground.spacing;
  glm::vec2 middle(ground.originX + size * 0.5f, ground.originZ + size * 0.5f);
  float half = size * 0.5f;
  SeededRandom random(MixSeed(content.seed(), 9100));
  GameObject& rim = scene.Create("RimWood");
  // How far past the walls each row stands.
  const glm::vec2 rows[] = {{1.5f, 4.5f}, {8.0f, 13.0f}, {17.0f, 24.0f}};
  const glm::vec2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (glm::vec2 side : sides) {
    glm::vec2 along(-side.y, side.x);
    for (int stretch = 0; stretch < chosen::kRimStretches; ++stretch) {
      platform::MeshData trunks, crowns;
      for (glm::vec2 row : rows) {
        // The rows beyond reach past the corners, so the wood has no gap there either.
        float past = half + row.y;
        float from = -past + 2.0f * past * stretch / chosen::kRimStretches;
        float to = -past + 2.0f * past * (stretch + 1) / chosen::kRimStretches;
        for (float t = from + random.Range(0.0f, 2.0f); t < to; t += chosen::kRimTreeSpacing) {
          float in = half - chosen::kWorldEdgeInset + random.Range(row.x, row.y);
          glm::vec2 p = middle + side * in + along * (t + random.Range(-1.5f, 1.5f));
          size_t variant = static_cast<size_t>(random.RangeInt(0, static_cast<int>(models.size())));
          std::string prefix = "tree_" + std::to_string(variant) + "_";
          platform::MeshRef trunk = content.Mesh(prefix + "trunk_low");
          platform::MeshRef crown =
              content.Mesh(prefix + "crown_low" + (winter ? kSnowSuffix : ""));
          if (!trunk || !trunk->data || !crown || !crown->data) continue;
          glm::mat4 model =
              glm::translate(glm::mat4(1.0f), {p.x, BeyondTheRim(ground, p) - 0.2f, p.y}) *
              glm::mat4_cast(Yaw(random.Range(0.0f, 360.0f))) *
              glm::scale(glm::mat4(1.0f), glm::vec3(random.Range(0.9f, 1.25f)));
          AppendPlaced(trunks, *trunk->data, model);
          AppendPlaced(crowns, *crown->data, model);
        }
      }
      if (trunks.Empty()) continue;
      // Named as the forest's trees' parts are: they are trees, reached by the view distance.
      GameObject& piece = rim.CreateChild("RimStretch");
      Draw(piece.CreateChild("Trunk"),
           platform::Mesh::From(std::move(trunks), "tree_rim_trunk_low"), look.treeBark)
          .scenery = true;
      Draw(piece.CreateChild("Crown"),
           platform::Mesh::From(std::move(crowns), "tree_rim_crown_low"), look.crown)
          .scenery = true;
    }
  }
}

void MakePonds(Scene& scene, const GameContent& content, const ForestLook& look, bool winter,
               ForestObjects& out) {
  GameObject& waters = scene.Create("Waters");
  for (const PondWater& pond : content.plan().ponds) {
    GameObject& water = waters.CreateChild("Water");
    water.transform().SetPosition(pond.centre);
    // The drinking zone reaches past the water onto the bank where the squirrel stands.
    water.AddComponent<platform::CylinderCollider>(pond.radius + 1.5f, 3.0f).SetIsTrigger(true);
    GameObject& surface = water.CreateChild("WaterSurface");
    surface.transform().SetLocalScale({pond.radius, 1.0f, pond.radius});
    Draw(surface, content.Mesh(kWaterDiscMesh), look.water).castShadows = false;
    // What holds the squirrel up in the water (or on the ice): a disc as wide as the water,
    // its top under the surface; its edge is buried in the bank.
    GameObject& floor = water.CreateChild("WaterFloor");
    floor.SetLayer(layers::kGround);
    float top = winter ? 0.0f : -chosen::kPondSwimDepth;
    constexpr float kFloorThickness = 1.0f;
    floor.AddComponent<platform::CylinderCollider>(pond.radius, kFloorThickness)
        .SetCenter({0.0f, top - kFloorThickness * 0.5f, 0.0f});
    out.waters.push_back(&water);
  }
}

void MakeTree(GameObject& parent, const GameContent& content, const ForestLook& look,
              const ForestSpot& spot, bool winter, ForestDetail& detail) {
  const TreeModel& model = content.library().Trees()[static_cast<size_t>(spot.variant)];
  std::string prefix = "tree_" + std::to_string(spot.variant) + "_";
  GameObject& tree = parent.CreateChild("Tree");
  tree.transform().SetPositionAndRotation(spot.position, Yaw(spot.yaw));
  tree.transform().SetLocalScale(glm::vec3(spot.scale));

  GameObject& trunk = tree.CreateChild("Trunk");
  trunk.SetLayer(layers::kTrunks);
  auto& bark = Draw(trunk, content.Mesh(prefix + "trunk"), look.treeBark);
  bark.scenery = true;
  detail.Add(bark, content.Mesh(prefix + "trunk"), content.Mesh(prefix + "trunk_low"));
  // The trunk tapers; the climbing surface follows its lower, thicker part.
  auto& column =
      trunk.AddComponent<platform::CylinderCollider>(model.trunkRadius * 0.85f, model.height);
  column.SetCenter({0.0f, model.height * 0.5f, 0.0f});

  for (const PerchBranch& perch : model.perches) {
    glm::vec3 along = perch.end - perch.start;
    float length = glm::length(along);
    if (length < 0.01f) continue;
    GameObject& branch = trunk.CreateChild("Branch");
    branch.SetLayer(layers::kTrunks);
    branch.transform().SetLocalPosition((perch.start + perch.end) * 0.5f);
    branch.transform().SetLocalRotation(
        platform::FromToRotation(glm::vec3(0, 0, 1), along / length));
    branch.AddComponent<platform::CapsuleCollider>(std::max(perch.radius, 0.08f), length, 2);
  }

  GameObject& crown = tree.CreateChild("Crown");
  crown.SetLayer(layers::kCrowns);
  std::string snow = winter ? kSnowSuffix : "";
  platform::MeshRef full = content.Mesh(prefix + "crown" + snow);
  auto& leaves = Draw(crown, full, look.crown);
  leaves.scenery = true;
  detail.Add(leaves, full, content.Mesh(prefix + "crown_low" + snow));
  crown.AddComponent<platform::SphereCollider>(model.crownRadius, model.crownCentre);
}

// One detail component on the parent serves all the trees. It has to exist before the loop, since
// each MakeTree call registers its trunk and crown with it.
void MakeTrees(Scene& scene, const GameContent& content, const ForestLook& look, bool winter) {
  GameObject& trees = scene.Create("Trees");
  auto& detail = trees.AddComponent<ForestDetail>();
  detail.detailDistance = chosen::kTreeDetailDistance;
  for (const ForestSpot& spot : content.plan().trees)
    MakeTree(trees, content, look, spot, winter, detail);
}

// The plants and litter round the squirrel: summer's grass, flowers, ferns, fallen leaves and
// twigs; in winter dry grass and ferns half under the snow and twigs capped with it.
void MakeGroundCover(Scene& scene, const GameContent& content, bool winter) {
  auto material = std::make_shared<platform::Material>(winter ? "CoverSnow" : "Cover",
                                                       platform::ShaderKind::LitCutout);
  material->mainTexture = content.Texture(winter ? "cover_snow" : "cover");
  material->alphaTest = true;
  material->renderQueue = 2450;
  material->SetFloat(platform::Material::kCutout, 0.5f);
  material->SetFloat(platform::Material::kSway, chosen::kCoverSway);
  std::vector<platform::MeshRef> meshes;
  for (CoverKind kind : kAllCoverKinds)
    meshes.push_back(
        content.Mesh(std::string(CoverGenerator::Name(kind)) + (winter ? "_snow" : "")));
  // By kind: grass, flowers, fern, fallen leaves, twigs; in winter grass, drifts, fern, bushes,
  // twigs, so the snow has its heaps and the odd bush, not only dry grass.
  const std::vector<float> summer = {0.5f, 0.14f, 0.16f, 0.12f, 0.08f};
  const std::vector<float> snowy = {0.42f, 0.22f, 0.05f, 0.11f, 0.2f};
  GameObject& cover = scene.Create("GroundCover");
  cover.AddComponent<GroundCover>().Plant(content.library().Terrain(), content.plan(),
                                          std::move(meshes), winter ? snowy : summer, material,
                                          static_cast<uint32_t>(MixSeed(content.seed(), 9000)));
}

void MakeRocks(Scene& scene, const GameContent& content, const ForestLook& look) {
  GameObject& rocks = scene.Create("Rocks");
  for (const ForestSpot& spot : content.plan().rocks) {
    platform::MeshRef mesh =
        content.Mesh("rock_" + std::to_string(spot.variant) + (look.winter ? kSnowSuffix : ""));
    GameObject& rock = rocks.CreateChild("Rock");
    rock.SetLayer(layers::kGround);  // boulders are ground to stand on
    rock.transform().SetPositionAndRotation(spot.position, Yaw(spot.yaw));
    rock.transform().SetLocalScale(glm::vec3(spot.scale));
    Draw(rock, mesh, look.rock).scenery = true;
    // A round body stands for the boulder: rays and the squirrel's feet find it from every side.
    glm::vec3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
    rock.AddComponent<platform::SphereCollider>((half.x + half.z) * 0.5f,
                                                (mesh->boundsMin + mesh->boundsMax) * 0.5f);
  }
}

GameObject& MakeSquirrelModel(GameObject& parent, const char* name, glm::vec3 at, float scale) {
  GameObject& model = parent.CreateChild(name);
  model.transform().SetLocalPosition(at);
  model.transform().SetLocalRotation(Yaw(chosen::kChildSeatYaw));  // half towards the door
  model.transform().SetLocalScale(glm::vec3(scale));
  // The family's skinned figure is dressed on it with the rest of the family.
  model.SetActive(false);
  return model;
}

// The hollow's shape for rays and the squirrel, with the room's surfaces (its wall, floor and
// ceiling) also turned the other way: rays from inside the room (the follow camera's) found
// the room's wall only from behind and passed through it to the outer bark. The outside stays
// as drawn, so walking up to the door is unchanged.
std::shared_ptr<const platform::MeshData> RoomBothSides(const platform::MeshData& mesh,
                                                        const HollowModel& hollow) {
  auto both = std::make_shared<platform::MeshData>(mesh);
  const float ceiling = hollow.height - 0.5f;  // between the room's ceiling and the top cap
  // Walks the original indices while adding to the copy, so the added triangles are never visited
  // and turned again. The i + 2 test drops an incomplete triangle at the end.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    glm::vec3 centre = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
    float radius = glm::length(glm::vec2(centre.x, centre.z));
    // A triangle is judged by its centre. With an inner radius of 2, a floor at 0.3 and a height
    // of 5, a wall triangle centred at radius 1.95 and height 2 passes, being under 2.01 and
    // between 0.25 and 4.5. Outer bark at radius 2.5 fails on the radius. The small margins let in
    // the floor and wall, whose centres may lie right on the limit.
    bool room = radius < hollow.innerRadius + 0.01f && centre.y > hollow.floorHeight - 0.05f &&
                centre.y < ceiling;
    if (!room) continue;
    // Swapping two corners reverses the facing. The positions are shared with the first triangle,
    // so only the index list grows.
    both->indices.insert(both->indices.end(), {a, c, b});
  }
  return both;
}

// The pile: acorns, berries and mushrooms in turn, laid from the bed up in a turning cone, so
// the first pieces shown (the house shows one per point stored) make the pile's foot.
void AddHeapPieces(GameObject& heap, const GameContent& content, const ForestLook& look) {
  struct Kind {
    const char* mesh;
    float scale;
  };
  const Kind kinds[] = {{"item_acorn", chosen::kAcornModelScale},
                        {"item_berry", chosen::kBerryModelScale},
                        {"item_mushroom", chosen::kMushroomModelScale}};
  constexpr float kTurn = 2.39996f;     // the golden angle: no two pieces in one line
  constexpr float kPieceShrink = 0.8f;  // packed in a heap, smaller than the ones on show outside
  for (int i = 0; i < chosen::kHeapPieces; ++i) {
    float share = static_cast<float>(i) / static_cast<float>(chosen::kHeapPieces);
    float radius = chosen::kHeapPileRadius * std::sqrt(1.0f - share);
    float angle = kTurn * static_cast<float>(i);
    GameObject& piece = heap.CreateChild("Piece");
    piece.transform().SetLocalPosition(
        {radius * std::cos(angle), chosen::kHeapPileHeight * share, radius * std::sin(angle)});
    piece.transform().SetLocalRotation(Yaw(glm::degrees(angle) * 1.7f));
    const Kind& kind = kinds[i % 3];
    piece.transform().SetLocalScale(glm::vec3(kind.scale * kPieceShrink));
    Draw(piece, content.Mesh(kind.mesh), look.foodPiece);
  }
}

HouseObjects MakeHouse(GameObject& parent, const GameContent& content, const ForestLook& look,
                       const ForestSpot& spot, int houseId, bool winter,
                       const std::shared_ptr<const platform::MeshData>& shape) {
  const HollowModel& hollow = content.library().Hollow();
  HouseObjects h;
  GameObject& object = parent.CreateChild("House");
  h.house = &object;
  object.transform().SetPositionAndRotation(spot.position, Yaw(spot.yaw));
  auto& house = object.AddComponent<House>();
  house.houseId = houseId;
  // The entrance zone: the ground in front of the opening.
  glm::vec3 doorstep(0.0f, 1.0f, hollow.outerRadius + 0.8f);
  object.AddComponent<platform::BoxCollider>(glm::vec3(2.6f, 2.5f, 2.2f), doorstep)
      .SetIsTrigger(true);

  GameObject& shell = object.CreateChild("Hollow");
  shell.SetLayer(layers::kGround);  // the room's floor and walls hold the squirrel inside
  Draw(shell, content.Mesh("house_hollow"), look.bark);
  FurnishHollowRoom(object, content);
  GameObject& trim = object.CreateChild("HollowTrim");
  Draw(trim, content.Mesh(winter ? "house_trim_snow" : "house_trim"), look.bark);
  // The hollow tree's own crown over the trunk above the room, its middle high enough that its
  // lowest leaves hang just over the trunk's top: lower, they reached down round the door to the
  // ground and filled the view of a squirrel going in.
  const TreeModel& crownOf = content.library().Trees().front();
  GameObject& top = object.CreateChild("HollowCrown");
  float crownScale = chosen::kHollowCrownScale;
  top.transform().SetLocalPosition(
      {0.0f,
       hollow.crownBase +
           crownScale * (crownOf.crownRadius * chosen::kHollowCrownRise - crownOf.crownCentre.y),
       0.0f});
  top.transform().SetLocalScale(glm::vec3(crownScale));
  Draw(top, content.Mesh(std::string("tree_0_crown") + (winter ? kSnowSuffix : "")), look.crown);
  // A crown like the forest's: on their layer, so the follow camera clears its leaves when they
  // come between it and the squirrel at the door.
  top.SetLayer(layers::kCrowns);
  top.AddComponent<platform::SphereCollider>(crownOf.crownRadius, crownOf.crownCentre);
  shell.AddComponent<platform::MeshCollider>(shape);
  // The room's floor is also a solid disc, so the ground probes of a squirrel inside find it
  // whichever way the floor's triangles are wound.
  GameObject& floorDisc = object.CreateChild("Floor");
  floorDisc.SetLayer(layers::kGround);
  floorDisc.AddComponent<platform::CylinderCollider>(hollow.innerRadius, 0.2f)
      .SetCenter({0.0f, hollow.floorHeight - 0.1f, 0.0f});

  // The room: in it the squirrel is inside the house, out of the trunk it is not, whichever way
  // it got there (the controls or its own feet through the opening).
  auto& room = object.AddComponent<HouseRoom>();
  room.radius = hollow.innerRadius;
  room.outside = hollow.outerRadius + chosen::kControllerRadius;
  room.floor = hollow.floorHeight;
  room.top = hollow.height;
  room.hasView = true;
  room.viewSpot = hollow.viewSpot;
  room.viewFocus = hollow.viewFocus;
  // The warm glow of the room's lamp, from over its glowing caps, on the squirrel, the family,
  // the nest and the heap (the room itself has its light painted in).
  GameObject& lamp = object.CreateChild("HollowLamp");
  lamp.transform().SetLocalPosition(hollow.lampSpot + glm::vec3(0.0f, 0.25f, 0.0f));
  auto& glow = lamp.AddComponent<platform::PointLight>();
  glow.color = chosen::kHollowLampColor;
  glow.range = hollow.innerRadius + chosen::kHollowLampReach;

  h.exitSpot = &object.CreateChild("HouseExit");
  glm::vec3 out = object.transform().position() +
                  Yaw(spot.yaw) * glm::vec3(0.0f, 0.0f, hollow.outerRadius + 1.5f);
  out.y = content.library().Terrain().HeightAt(out.x, out.z) + 0.1f;
  h.exitSpot->transform().SetPosition(out);

  float floor = hollow.floorHeight;
  h.exitZone = &object.CreateChild("ExitZone");
  h.exitZone->transform().SetLocalPosition({0.0f, floor + 0.5f, hollow.innerRadius * 0.45f});
  h.exitZone->AddComponent<platform::BoxCollider>(glm::vec3(1.0f, 1.0f, 0.9f)).SetIsTrigger(true);
  h.enterSpot = &h.exitZone->CreateChild("HouseEnter");
  h.enterSpot->transform().SetPosition(object.transform().TransformPoint(hollow.enterSpot));
  house.houseEnter = h.enterSpot;

  h.nestZone = &object.CreateChild("NestZone");
  h.nestZone->transform().SetLocalPosition(hollow.nestSpot + glm::vec3(0.0f, 0.3f, 0.0f));
  h.nestZone->AddComponent<platform::SphereCollider>(0.6f).SetIsTrigger(true);

  h.nest = &object.CreateChild("Nest");
  h.nest->transform().SetLocalPosition(hollow.nestSpot);
  Draw(*h.nest, content.Mesh("nest"), look.nest).SetEnabled(false);  // no nest in a new game

  h.foodHeap = &object.CreateChild("FoodHeap");
  h.foodHeap->transform().SetLocalPosition(hollow.foodSpot);
  // Each heap tiles its bed's texture by its own fill, so it draws with its own material.
  Draw(*h.foodHeap, content.Mesh("food_heap"), look.foodHeap).material();
  AddHeapPieces(*h.foodHeap, content, look);
  h.foodHeap->SetActive(false);

  h.wife = &MakeSquirrelModel(object, "Wife", hollow.mateSpot, 1.0f);
  h.wife->transform().SetLocalRotation(Yaw(chosen::kMateAtHomeYaw));
  h.kid = &MakeSquirrelModel(
      object, "Kid", hollow.childSpot + glm::vec3(0.0f, chosen::kChildSeatLift, 0.0f), 0.55f);
  return h;
}

void MakeHouses(Scene& scene, const GameContent& content, const ForestLook& look, bool winter,
                ForestObjects& out) {
  GameObject& houses = scene.Create("Houses");
  int id = 1;
  platform::MeshRef hollow = content.Mesh("house_shape");
  auto shape =
      hollow && hollow->data ? RoomBothSides(*hollow->data, content.library().Hollow()) : nullptr;
  for (const ForestSpot& spot : content.plan().houses)
    out.houses.push_back(MakeHouse(houses, content, look, spot, id++, winter, shape));
}

GameObject& Empty(GameObject& parent, const char* name, glm::vec3 at) {
  GameObject& child = parent.CreateChild(name);
  child.transform().SetLocalPosition(at);
  return child;
}

// Makes an effect that stays silent until something plays it, then runs once for a second. At 30
// particles a second that is about 30 in all, well under the limit of 64.
GameObject& MakeParticle(GameObject& parent, const char* name, const ForestLook& look,
                         glm::vec4 color, uint64_t seed) {
  GameObject& object = Empty(parent, name, {0.0f, 0.4f, 0.0f});
  auto& particles = object.AddComponent<platform::ParticleSystem>();
  particles.playOnAwake = false;
  particles.loop = false;
  particles.duration = 1.0f;
  particles.emissionRate = 30.0f;
  particles.startLifetime = 0.8f;
  particles.startSpeed = 1.2f;
  particles.startSize = 0.12f;
  particles.startColor = color;
  // Ends on the same colour with alpha 0, so the sparks fade out instead of vanishing at full
  // strength.
  particles.endColor = glm::vec4(glm::vec3(color), 0.0f);
  particles.shapeRadius = 0.25f;
  particles.maxParticles = 64;
  particles.material = look.spark;
  // A fixed seed makes an effect repeat the same way on every run; the callers give different
  // seeds so that the effects don't share one pattern.
  particles.SetSeed(seed);
  return object;
}

platform::ParticleSystem& Burst(GameObject& parent, const char* name, const ForestLook& look,
                                glm::vec3 at, glm::vec4 color, uint64_t seed) {
  GameObject& object = Empty(parent, name, at);
  auto& p = object.AddComponent<platform::ParticleSystem>();
  p.playOnAwake = false;
  p.loop = false;
  p.emissionRate = 0.0f;  // emitted by what sets it off
  p.startColor = color;
  p.endColor = glm::vec4(glm::vec3(color), 0.0f);
  p.material = look.spark;
  p.SetSeed(seed);
  return p;
}

// Four paw marks, the hind pair ahead of the front pair as a squirrel bounds.
platform::MeshRef PawPrints() {
  MeshBuilder b;
  const glm::vec3 paws[] = {
      {-0.06f, 0.0f, 0.1f}, {0.06f, 0.0f, 0.1f}, {-0.035f, 0.0f, -0.06f}, {0.035f, 0.0f, -0.06f}};
  for (int i = 0; i < 4; ++i) {
    glm::mat4 shape = glm::translate(glm::mat4(1.0f), paws[i]) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, i < 2 ? 1.6f : 1.2f));
    b.SetTransform(shape);
    b.AddDisc(glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, i < 2 ? 0.03f : 0.025f, 8);
  }
  return platform::Mesh::From(b.Take(), "paw_prints");
}

void AddSquirrelEffects(Scene& scene, GameObject& squirrel, const GameContent& content,
                        const ForestLook& look, bool winter) {
  auto& effects = squirrel.AddComponent<SquirrelEffects>();
  glm::vec4 dustColor =
      winter ? glm::vec4(0.95f, 0.97f, 1.0f, 0.85f) : glm::vec4(0.6f, 0.52f, 0.4f, 0.65f);
  auto& dust = Burst(squirrel, "LandingDust", look, {0.0f, 0.05f, 0.0f}, dustColor, 11);
  dust.startLifetime = 0.8f;
  dust.startSpeed = 0.9f;
  dust.startSize = 0.16f;
  dust.shapeRadius = 0.2f;
  dust.gravity = {0.0f, -0.6f, 0.0f};
  effects.dust = &dust;

  auto& sparks = Burst(squirrel, "HitSparks", look, {0.0f, chosen::kCenterHeight, 0.2f},
                       {1.0f, 0.92f, 0.55f, 1.0f}, 12);
  sparks.startLifetime = 0.5f;
  sparks.startSpeed = 3.0f;
  sparks.startSize = 0.1f;
  sparks.gravity = {0.0f, -6.0f, 0.0f};
  auto& hits = squirrel.AddComponent<HitSparks>();
  hits.sparks = &sparks;
  hits.health = [] {
    PlayerManager* pm = Managers::playerManager.get();
    return pm ? pm->curHealth : 0;
  };

  if (!winter) {
    auto leafLook =
        std::make_shared<platform::Material>("GlideLeaf", platform::ShaderKind::Particle);
    leafLook->mainTexture = content.Texture("leaf_sprite");
    auto& leaves =
        Burst(squirrel, "GlideLeaves", look, {0.0f, 0.3f, 0.0f}, {0.85f, 0.75f, 0.4f, 1.0f}, 13);
    leaves.material = leafLook;
    leaves.endColor = {0.7f, 0.55f, 0.3f, 0.0f};
    leaves.startLifetime = 1.8f;
    leaves.startSpeed = 0.7f;
    leaves.startSize = 0.12f;
    leaves.shapeRadius = 0.5f;
    leaves.gravity = {0.0f, -1.0f, 0.0f};
    effects.leaves = &leaves;
    return;
  }

  GameObject& fall = scene.Create("Snowfall");
  auto& snow = fall.AddComponent<platform::ParticleSystem>();
  snow.loop = true;
  snow.duration = 10.0f;
  snow.emissionRate = chosen::kSnowflakesPerSecond;
  snow.startLifetime = 7.0f;
  snow.startSpeed = 0.15f;
  snow.startSize = 0.09f;
  snow.shapeRadius = 11.0f;
  snow.gravity = {0.08f, -0.35f, 0.05f};
  snow.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
  snow.endColor = {1.0f, 1.0f, 1.0f, 0.5f};
  snow.maxParticles = 1200;
  snow.material = look.spark;
  snow.SetSeed(14);
  effects.snowfall = &snow;

  auto printLook = MakeMaterial("PawPrint", platform::ShaderKind::Lit, nullptr,
                                glm::vec4(0.62f, 0.68f, 0.8f, 1.0f));
  platform::MeshRef mesh = PawPrints();
  GameObject& trail = scene.Create("PawPrints");
  for (int i = 0; i < chosen::kPawPrints; ++i) {
    GameObject& print = trail.CreateChild("PawPrint");
    auto& r = Draw(print, mesh, printLook);
    r.castShadows = false;
    r.SetEnabled(false);
    effects.prints.push_back(&r);
  }
}

SquirrelObjects MakeSquirrel(Scene& scene, const GameContent& content, const ForestLook& look,
                             bool winter) {
  SquirrelObjects s;
  const ForestPlan& plan = content.plan();
  GameObject& squirrel = scene.Create("Squirrel");
  squirrel.SetTag("Player");
  squirrel.SetLayer(layers::kDefault);
  squirrel.transform().SetPositionAndRotation(plan.playerStart, Yaw(plan.playerStartYaw));
  s.squirrel = &squirrel;
  s.body = &Empty(squirrel, "PlayerBody", {0.0f, 0.0f, 0.0f});
  s.wings = &Empty(squirrel, "wings", {0.0f, 0.25f, 0.0f});
  s.slotToPick =
      &Empty(squirrel, "SlotToPick", {0.0f, chosen::kMouthSlotUp, chosen::kMouthSlotAhead});
  s.center = &Empty(squirrel, "BodyCenter", {0.0f, 0.25f, 0.0f});
  s.probes = {&Empty(squirrel, "ProbeFront", {0.0f, 0.05f, 0.55f}),
              &Empty(squirrel, "ProbeBack", {0.0f, 0.05f, -0.55f}),
              &Empty(squirrel, "ProbeLeft", {-0.4f, 0.05f, 0.0f}),
              &Empty(squirrel, "ProbeRight", {0.4f, 0.05f, 0.0f}),
              &Empty(squirrel, "ProbeBelow", {0.0f, -0.35f, 0.0f})};
  s.cameraTarget = &Empty(squirrel, "CameraTarget", {0.0f, 0.45f, 0.0f});
  s.particles = {
      &MakeParticle(squirrel, "LevelParticle", look, {1.0f, 0.85f, 0.3f, 1.0f}, 1),
      &MakeParticle(squirrel, "PoisonParticle", look, {0.45f, 0.85f, 0.2f, 1.0f}, 2),
      &MakeParticle(squirrel, "GoldCornParticle", look, {1.0f, 0.75f, 0.1f, 1.0f}, 3),
      &MakeParticle(squirrel, "QuestParticle", look, {0.5f, 0.8f, 1.0f, 1.0f}, 4),
      &MakeParticle(squirrel, "DiggingParticle", look, {0.95f, 0.97f, 1.0f, 1.0f}, 5),
      &MakeParticle(squirrel, "IceCornParticle", look, {0.6f, 0.9f, 1.0f, 1.0f}, 6),
  };
  AddSquirrelEffects(scene, squirrel, content, look, winter);
  return s;
}

// Behind the squirrel and a little above it, looking the way it faces, past the first house.
void PlaceCamera(GameObject& camera, const ForestPlan& plan) {
  float a = glm::radians(plan.playerStartYaw);
  glm::vec3 ahead = glm::vec3(std::sin(a), 0.0f, std::cos(a));
  glm::vec3 eye = plan.playerStart - ahead * 4.5f + glm::vec3(0.0f, 2.2f, 0.0f);
  camera.transform().SetPosition(eye);
  camera.transform().SetForward(
      glm::normalize(plan.playerStart + ahead * 3.0f + glm::vec3(0.0f, 0.8f, 0.0f) - eye));
}

}  // namespace

// Sets only the tag and the components; place, far plane and background are left to the caller, as
// BuildForest does below.
GameObject& CreateMainCamera(Scene& scene) {
  GameObject& camera = scene.Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<platform::Camera>();
  camera.AddComponent<platform::AudioSource>();
  return camera;
}

ForestObjects BuildForest(Scene& scene, const GameContent& content, ForestSeason season) {
  auto start = std::chrono::steady_clock::now();
  bool winter = season == ForestSeason::Winter;
  ForestLook look = MakeLook(content, winter);
  ForestObjects out;
  SetSceneLook(scene, content, winter);
  out.camera = &CreateMainCamera(scene);
  {
    const platform::RenderSettings& s = platform::RenderSystem::Of(scene.world()).settings;
    auto* camera = out.camera->GetComponent<platform::Camera>();
    camera->farClipPlane = s.viewDistance;
    camera->backgroundColor = s.fogColor;
  }
  PlaceCamera(*out.camera, content.plan());
  out.sun = &MakeSun(scene, winter);
  out.terrain = &MakeTerrain(scene, content, look, winter);
  MakeWorldEdge(scene, content);
  MakeGroundBeyond(scene, content, look, winter);
  MakeRimWood(scene, content, look, winter);
  MakePonds(scene, content, look, winter, out);
  MakeTrees(scene, content, look, winter);
  MakeRocks(scene, content, look);
  MakeGroundCover(scene, content, winter);
  MakeHouses(scene, content, look, winter, out);
  out.squirrel = MakeSquirrel(scene, content, look, winter);
  scene.Create("SlotToDrop");
  scene.Create("WifeBillboard");
  scene.Create("FoodHeapBillboard").CreateChild("FoodHeapText");
  if (!winter) {
    scene.Create("wifes");
    scene.Create("GoldCorns");
  }
  // The ground the creatures walk on, from the ground, rocks, trunks, houses and ponds above.
  BuildForestNavMesh(scene.world(), content);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[160];
  std::snprintf(line, sizeof line, "Forest %s built in %.1f ms: %zu trees, %zu rocks, %zu houses",
                scene.name().c_str(), ms, content.plan().trees.size(), content.plan().rocks.size(),
                out.houses.size());
  scene.world().log().Write(line);
  return out;
}

}  // namespace acorn
