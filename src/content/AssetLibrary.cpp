/*
 * Makes the meshes, textures and sprites from the settings' seed and hands them out by name. Build
 * makes the meshes first and then either draws pictures at once or keeps jobs for later: textures
 * are then painted by PaintNextTexture or PaintTextures, sprites by DrawNextIcon or by the first
 * lookup. The name maps hold plain pointers into the library's own containers, so a stored element
 * must never move once its address is in a map. After the build, drawMutex_ guards sprite lookups
 * and late drawing, while mesh and texture lookups take no lock.
 */
#include "content/AssetLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "content/meshes/CoverGenerator.h"
#include "content/meshes/ItemGenerator.h"
#include "content/meshes/PropGenerator.h"
#include "content/meshes/SeededRandom.h"
#include "content/textures/ImageJobs.h"
#include "content/textures/NatureTextures.h"
#include "content/textures/RoomTextures.h"
#include "content/textures/SkinPainter.h"
#include "platform/core/Threads.h"

namespace acorn {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a change of the system time can't spoil a measured
// span.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The names come in the map's own order, copied, so they stay valid when the map changes.
template <typename Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  keys.reserve(map.size());
  for (const auto& [name, value] : map)
    keys.push_back(name);
  return keys;
}

// For maps whose values are pointers: the return type is the value type, and an unknown name gives
// null without adding an entry.
template <typename Map>
auto Find(const Map& map, std::string_view name) -> decltype(map.begin()->second) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

// A positive request is taken as it is; zero or less leaves the choice to the platform. A count
// that has been through here once passes a second time unchanged, which happens on the way from
// Build to PaintTextures.
int ThreadCount(int asked) {
  if (asked > 0) return asked;
  return platform::UsableThreads(8);
}

// Lists the jobs without running them. They capture the skin, stage and seed by value, because
// they may run on another thread or long after this function has returned. PaintNextTexture
// follows this order, and a texture is filed under its image's own name, so reordering changes
// when it appears but not how it is found.
std::vector<ImageJob> TextureJobs(uint32_t seed) {
  std::vector<ImageJob> jobs;
  for (int skin = 0; skin < kSkinCount; ++skin) {
    jobs.push_back([=] { return SkinPainter::Body(skin, seed); });
    jobs.push_back([=] { return SkinPainter::Wings(skin, seed); });
  }
  for (int stage = 0; stage < kFrostStageCount; ++stage) {
    jobs.push_back([=] { return SkinPainter::FrostBody(stage, seed); });
    jobs.push_back([=] { return SkinPainter::FrostWings(stage, seed); });
  }
  jobs.push_back([=] { return NatureTextures::Bark(seed); });
  jobs.push_back([=] { return NatureTextures::Rock(seed); });
  jobs.push_back([=] { return NatureTextures::Leaves(seed); });
  jobs.push_back([=] { return NatureTextures::GroundSummer(seed); });
  jobs.push_back([=] { return NatureTextures::GroundSnow(seed); });
  jobs.push_back([=] { return NatureTextures::Snow(seed); });
  jobs.push_back([=] { return NatureTextures::FoodHeap(seed); });
  jobs.push_back([=] { return RoomTextures::Wood(seed); });
  jobs.push_back([=] { return CoverGenerator::Atlas(false, seed); });
  jobs.push_back([=] { return CoverGenerator::Atlas(true, seed); });
  jobs.push_back([] { return CoverGenerator::LeafSprite(); });
  jobs.push_back([=] { return NatureTextures::GroundPatterns(seed); });
  jobs.push_back([=] { return NatureTextures::SnowPatterns(seed); });
  jobs.push_back([=] { return NatureTextures::Clouds(seed); });
  return jobs;
}

// What the wind moves sways by its height in the mesh: still at its foot, full at its top.
platform::MeshData& WeighSwayByHeight(platform::MeshData& mesh) {
  // Leaves before positions[0] is read, which an empty mesh does not have.
  if (mesh.positions.empty()) return mesh;
  float low = mesh.positions[0].y, high = low;
  for (const glm::vec3& p : mesh.positions) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  // The lower bound keeps a flat mesh from dividing by zero; its vertices all get weight 0. With
  // the foot at 1 and the top at 3, a vertex at 2.5 gets (2.5 - 1) / 2 = 0.75.
  const float span = std::max(high - low, 1e-4f);
  mesh.extras.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    mesh.extras[i] = {(mesh.positions[i].y - low) / span, 0.0f, 0.0f, 0.0f};
  return mesh;
}

}  // namespace

// Meshes and pictures are timed from the same start, so totalMs takes in meshMs. Everything here
// happens before the caller holds the library, so no lock is needed yet.
std::unique_ptr<AssetLibrary> AssetLibrary::Build(const AssetSettings& settings, const LogFn& log) {
  std::unique_ptr<AssetLibrary> library(new AssetLibrary());
  Clock::time_point start = Clock::now();
  library->BuildMeshes(settings);
  library->stats_.meshMs = MillisecondsSince(start);
  library->BuildPictures(settings, ThreadCount(settings.threads));
  library->stats_.totalMs = MillisecondsSince(start);
  // The log function may be empty; then the line is not put together at all.
  if (log) {
    const AssetStats& s = library->stats_;
    char line[240];
    // Textures are counted by their jobs and not by stats_.textureCount, so the figure is the same
    // whether they are painted yet or not. snprintf cuts a line that would not fit the buffer.
    std::snprintf(
        line, sizeof line,
        "Assets built in %.1f ms: %zu meshes (%zu triangles), %zu textures%s, %zu sprites "
        "(%zu not drawn yet)",
        s.totalMs, s.meshCount, s.triangleCount, library->laterTextures_.size(),
        settings.picturesLater ? " (painted later)" : "", s.spriteCount, library->undrawn_.size());
    log(line);
  }
  return library;
}

// The map points at the stored mesh, so looseMeshes_ must keep its elements in place as it grows.
// Adding a name twice points it at the newer mesh; the older one stays in storage.
void AssetLibrary::AddMesh(std::string name, platform::MeshData mesh) {
  looseMeshes_.push_back(std::move(mesh));
  meshes_[std::move(name)] = &looseMeshes_.back();
}

void AssetLibrary::AddTexture(platform::Image image) {
  images_.push_back(std::move(image));
  // The name is read from the stored image because the parameter has just been moved from.
  textures_[images_.back().name] = &images_.back();
}

void AssetLibrary::BuildMeshes(const AssetSettings& settings) {
  uint32_t seed = settings.seed;
  // The heights are sampled once and kept; the ground and the water are both built from them, so
  // their shapes agree.
  terrainHeights_ = TerrainGenerator::Sample(settings.terrain, seed);
  AddMesh("terrain", TerrainGenerator::BuildMesh(terrainHeights_, settings.terrain.groundTile));
  AddMesh("pond_water", TerrainGenerator::BuildWater(terrainHeights_));

  // A negative count becomes 0 here; cast as it is, it would ask for an enormous reserve.
  trees_.reserve(static_cast<size_t>(std::max(settings.treeVariants, 0)));
  for (int i = 0; i < settings.treeVariants; ++i) {
    // Trees mix the seed with 1000 + i and rocks with 2000 + i, so variants differ yet come out
    // the same for the same seed. The two ranges stay apart up to 1000 trees; tree 1000 would
    // share its number with rock 0.
    trees_.push_back(TreeGenerator::BuildRandom(static_cast<uint32_t>(MixSeed(seed, 1000 + i))));
  }
  // A second loop, because the addresses may be taken only when trees_ has stopped growing: a
  // push_back that reallocates would leave the map pointing at freed memory.
  for (size_t i = 0; i < trees_.size(); ++i) {
    std::string prefix = "tree_" + std::to_string(i) + "_";
    meshes_[prefix + "trunk"] = &trees_[i].trunk;
    // The weighing works in place and returns the same mesh, so the address stored is that of the
    // library's own crown. The low crown is weighed over its own height, not the full crown's.
    meshes_[prefix + "crown"] = &WeighSwayByHeight(trees_[i].crown);
    meshes_[prefix + "trunk_low"] = &trees_[i].trunkLow;
    meshes_[prefix + "crown_low"] = &WeighSwayByHeight(trees_[i].crownLow);
  }
  for (int i = 0; i < settings.rockVariants; ++i) {
    uint32_t rockSeed = static_cast<uint32_t>(MixSeed(seed, 2000 + i));
    platform::MeshData rock = PropGenerator::Rock(0.8f + 0.5f * i, rockSeed);
    // The snow is shaped from the rock, so it has to be built before the next line moves the rock
    // away. The first argument above grows by 0.5 for each variant: 0.8, 1.3, 1.8.
    AddMesh("rock_" + std::to_string(i) + "_snow", PropGenerator::SnowOnRock(rock));
    AddMesh("rock_" + std::to_string(i), std::move(rock));
  }
  hollow_ = HollowGenerator::Build();
  // The bark drawn keeps the hollow's name (what a frame drew is counted by it); its whole shape,
  // the room's plain walls with it, is for the squirrel's feet and the camera's rays.
  meshes_["house_hollow"] = &hollow_.shell;
  meshes_["house_shape"] = &hollow_.mesh;
  meshes_["house_trim"] = &hollow_.trim;
  meshes_["house_trim_snow"] = &hollow_.trimSnow;
  meshes_["house_room"] = &hollow_.room;
  meshes_["house_furnishing"] = &hollow_.furnishing;
  meshes_["house_lamp"] = &hollow_.lamp;
  AddMesh("nest", PropGenerator::Nest(seed));
  AddMesh("food_heap", PropGenerator::FoodHeap(seed));
  AddMesh("snow_heap", PropGenerator::SnowHeap(seed));
  for (CoverKind kind : kAllCoverKinds) {
    std::string name(CoverGenerator::Name(kind));
    platform::MeshData summer = CoverGenerator::Build(kind, false, seed);
    platform::MeshData winter = CoverGenerator::Build(kind, true, seed);
    // The function returns a reference, and std::move lets the local mesh be moved into storage
    // instead of copied; it is not used after this.
    AddMesh(name, std::move(WeighSwayByHeight(summer)));
    AddMesh(name + "_snow", std::move(WeighSwayByHeight(winter)));
  }
  squirrel_ = SquirrelGenerator::Build();
  meshes_["squirrel_body"] = &squirrel_.body;
  meshes_["squirrel_wings"] = &squirrel_.wings;
  for (ItemMesh item : kAllItemMeshes) {
    AddMesh(std::string(ItemGenerator::Name(item)), ItemGenerator::Build(item, seed));
  }
  // Counted by name after the last mesh is in, so the total takes in the low trees, the snowy
  // variants and the hollow's whole shape, not just what one scene draws.
  stats_.meshCount = meshes_.size();
  for (const auto& [name, mesh] : meshes_)
    stats_.triangleCount += mesh->TriangleCount();
}

void AssetLibrary::BuildPictures(const AssetSettings& settings, int threads) {
  // The job list is filled on both paths. It is never shortened; nextTexture_ marks how far it has
  // been painted.
  laterTextures_ = TextureJobs(settings.seed);
  // The lists hold names, not images, so they are complete even while the textures wait. Looking
  // up such a name gives null until its texture is painted.
  for (int skin = 0; skin < kSkinCount; ++skin) {
    textureLists_.skinBody.push_back(SkinPainter::BodyName(skin));
    textureLists_.skinWings.push_back(SkinPainter::WingsName(skin));
  }
  for (int stage = 0; stage < kFrostStageCount; ++stage) {
    textureLists_.frostBody.push_back(SkinPainter::FrostBodyName(stage));
    textureLists_.frostWings.push_back(SkinPainter::FrostWingsName(stage));
  }
  if (!settings.picturesLater) PaintTextures(threads);

  Clock::time_point spritesStart = Clock::now();
  SpriteSet set =
      settings.picturesLater ? SpriteLibrary::Plan() : SpriteLibrary::BuildIconsFirst(threads);
  stats_.spriteMs = MillisecondsSince(spritesStart);
  // Drawn at once on both paths and after spriteMs was taken, so its time shows in totalMs alone.
  // It joins set.images before the loop below, which files it as a sprite.
  set.images.push_back(RoomTextures::NightVignette());
  spriteLists_ = std::move(set.lists);
  for (platform::Image& image : set.images) {
    images_.push_back(std::move(image));
    sprites_[images_.back().name] = &images_.back();
  }
  for (SpriteJob& icon : set.icons) {
    // The name is copied for the icon order first, since the next line moves it into the map.
    laterIcons_.push_back(icon.name);
    undrawn_[std::move(icon.name)] = std::move(icon.draw);
  }
  // These get no place in laterIcons_, so DrawNextIcon never reaches them; a lookup through Sprite
  // draws them.
  for (SpriteJob& picture : set.pictures)
    undrawn_[std::move(picture.name)] = std::move(picture.draw);
  // Drawing later moves a sprite from undrawn_ to sprites_, so this sum goes on counting it once.
  stats_.spriteCount = sprites_.size() + undrawn_.size();
}

// Draws at most one icon a call, so the work can be spread out, and returns false when none is
// left. Icons that a lookup drew meanwhile are stepped over: with a, b, c in the list and b
// already looked up, the calls draw a, then c, then return false.
bool AssetLibrary::DrawNextIcon() {
  std::lock_guard lock(drawMutex_);
  while (nextIcon_ < laterIcons_.size()) {
    if (DrawPicture(laterIcons_[nextIcon_++])) return true;  // else drawn on a lookup already
  }
  return false;
}

// Counts the places in the list not yet passed, including icons a lookup has already drawn, so it
// may be more than the draws still to come.
size_t AssetLibrary::IconsLeft() const {
  return laterIcons_.size() - nextIcon_;
}

// Paints one texture on the calling thread and returns false when none is left. It adds to images_
// and textures_ without a lock, so it must not run while another thread looks up a texture.
bool AssetLibrary::PaintNextTexture() {
  if (nextTexture_ >= laterTextures_.size()) return false;
  Clock::time_point start = Clock::now();
  AddTexture(laterTextures_[nextTexture_++]());
  stats_.textureMs += MillisecondsSince(start);
  stats_.textureCount = textures_.size();
  return true;
}

void AssetLibrary::PaintTextures(int threads) {
  if (nextTexture_ >= laterTextures_.size()) return;
  Clock::time_point start = Clock::now();
  // Takes just the jobs not painted yet: after 5 of 30, the last 25. They are copied so that
  // laterTextures_ keeps its full length, which Build's log line counts.
  std::vector<ImageJob> left(laterTextures_.begin() + static_cast<std::ptrdiff_t>(nextTexture_),
                             laterTextures_.end());
  // Marks the jobs as taken, so a later PaintNextTexture or PaintTextures finds nothing to do and
  // no texture is painted twice.
  nextTexture_ = laterTextures_.size();
  // The jobs get the threads, but the images are filed here, on the calling thread, so the map and
  // the storage have a single writer.
  for (platform::Image& image : RunImageJobs(left, ThreadCount(threads)))
    AddTexture(std::move(image));
  stats_.textureMs += MillisecondsSince(start);
  stats_.textureCount = textures_.size();
}

const platform::MeshData* AssetLibrary::Mesh(std::string_view name) const {
  return Find(meshes_, name);
}

// Null means either an unknown name or a texture not painted yet; the caller can't tell which from
// the result.
const platform::Image* AssetLibrary::Texture(std::string_view name) const {
  return Find(textures_, name);
}

// Const to the caller, yet the first lookup of a waiting sprite draws it on the calling thread.
// The lock is held during the drawing, so other lookups wait and a sprite can't be drawn twice.
const platform::Image* AssetLibrary::Sprite(std::string_view name) const {
  std::lock_guard lock(drawMutex_);
  if (const platform::Image* image = Find(sprites_, name)) return image;
  return DrawPicture(name);
}

// Under drawMutex_: draws a sprite not drawn yet (null when it is drawn or unknown).
const platform::Image* AssetLibrary::DrawPicture(std::string_view name) const {
  auto it = undrawn_.find(name);
  if (it == undrawn_.end()) return nullptr;
  // Late sprites go into drawn_ and not images_, because images_ also receives late textures, and
  // those are added without this lock. drawn_ too must keep its elements in place as it grows.
  drawn_.push_back(it->second());
  undrawn_.erase(it);
  const platform::Image* image = &drawn_.back();
  // Filed under the image's own name, which must equal the name of its job. Otherwise the next
  // lookup would find it neither here nor in undrawn_ and return null.
  sprites_[image->name] = image;
  return image;
}

std::vector<std::string> AssetLibrary::MeshNames() const {
  return Keys(meshes_);
}
std::vector<std::string> AssetLibrary::TextureNames() const {
  return Keys(textures_);
}
// Joins drawn and waiting sprites under the lock, so that none slips between the two maps while
// they are read. The final sort makes the list independent of which ones have been drawn.
std::vector<std::string> AssetLibrary::SpriteNames() const {
  std::lock_guard lock(drawMutex_);
  std::vector<std::string> names = Keys(sprites_);
  std::vector<std::string> undrawn = Keys(undrawn_);
  names.insert(names.end(), undrawn.begin(), undrawn.end());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace acorn
