#include "content/GameContent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>

#include <glm/common.hpp>

#include "content/ChosenValues.h"
#include "content/meshes/GroundPainter.h"
#include "content/meshes/GroundTiles.h"
#include "content/meshes/MeshBuilder.h"
#include "content/sounds/SeasonTracks.h"
#include "content/sounds/SoundEffects.h"
#include "platform/core/Threads.h"
#include "platform/services/Log.h"

namespace acorn {

namespace {

using Clock = std::chrono::steady_clock;
using ClipList = std::vector<std::shared_ptr<const platform::AudioClip>>;

using SharedClip = std::shared_ptr<const platform::AudioClip>;

ClipList MakeEffects(uint32_t seed) {
  ClipList effects;
  for (platform::AudioClip& clip : MakeSoundEffects(seed))
    effects.push_back(std::make_shared<const platform::AudioClip>(std::move(clip)));
  return effects;
}

SharedClip MakeTrack(int season, uint32_t seed) {
  return std::make_shared<const platform::AudioClip>(MakeSeasonTrack(season, seed));
}

template <typename Map>
auto Lookup(const Map& map, std::string_view name) -> typename Map::mapped_type {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

// Winter crowns: the summer tint of each tree gives way to the white of the snow on it.
platform::MeshData SnowOnCrown(const platform::MeshData& crown) {
  platform::MeshData snowy = crown;
  snowy.colors.assign(snowy.positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < snowy.normals.size(); ++i) {
    // The undersides stay a little darker, where the snow does not settle.
    float under = std::clamp(-snowy.normals[i].y, 0.0f, 1.0f);
    snowy.colors[i] = glm::vec4(glm::vec3(0.97f, 0.98f, 1.0f) - 0.25f * under, 1.0f);
  }
  return snowy;
}

// Winter crowns: the leaves keep their shape (alpha) under a cap of snow. The snow lies thick on
// each leaf's upper edge (the card's picture stands with its top to the sky) and thin below it,
// where the green still shows.
platform::Image SnowyLeaves(const platform::Image& leaves) {
  constexpr float kSnowWhite[3] = {240.0f, 246.0f, 255.0f};
  constexpr int kCap = 6;  // rows of snow on a leaf's upper edge
  platform::Image snowy = leaves;
  snowy.name = kSnowyLeavesTexture;
  for (int y = 0; y < leaves.height; ++y) {
    for (int x = 0; x < leaves.width; ++x) {
      if (leaves.Pixel(x, y)[3] == 0) continue;
      float cap = 0.0f;
      for (int up = 1; up <= kCap && y - up >= 0; ++up) {
        if (leaves.Pixel(x, y - up)[3] == 0) cap = std::max(cap, 1.0f - 0.15f * (up - 1));
      }
      float snow = 0.45f + 0.55f * cap;
      uint8_t* p = snowy.Pixel(x, y);
      for (int k = 0; k < 3; ++k) {
        float v = p[k];
        p[k] = static_cast<uint8_t>(v + (kSnowWhite[k] - v) * snow);
      }
    }
  }
  return snowy;
}

// How far across each rock model is, by variant, from its mesh.
std::vector<float> RockSizes(const AssetLibrary& library) {
  std::vector<float> sizes;
  for (int i = 0;; ++i) {
    const platform::MeshData* rock = library.Mesh("rock_" + std::to_string(i));
    if (!rock) break;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : rock->positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    sizes.push_back(rock->positions.empty() ? 0.0f : std::max(hi.x - lo.x, hi.z - lo.z));
  }
  return sizes;
}

}  // namespace

GameContent::GameContent(uint32_t seed) : seed_(seed) {}

void GameContent::MakeLibraryAndPlan(platform::Log& log, bool picturesLater) {
  AssetSettings settings;
  settings.seed = seed_;
  settings.terrain.rimWidth = chosen::kWorldRimWidth;
  settings.terrain.rimHeight = chosen::kWorldRimHeight;
  settings.picturesLater = picturesLater;
  library_ = AssetLibrary::Build(settings, [&log](const std::string& line) { log.Write(line); });
  plan_ = ForestPlan::Make(library_->Terrain(), library_->Trees(), RockSizes(*library_),
                           library_->Hollow(), seed_);
}

void GameContent::Prepare(platform::Log& log) {
  if (prepared()) return;
  Clock::time_point start = Clock::now();
  // The sounds take longer than the pictures: make the effects and each season's track side by
  // side with them. Each has its own seeded source, so the samples are the same whichever
  // finishes first.
  std::future<ClipList> effects;
  if (effects_.empty()) effects = std::async(platform::kSideBySide, MakeEffects, seed_);
  std::vector<std::future<SharedClip>> tracks;
  for (int season = static_cast<int>(tracks_.size()); season < kSeasonTrackCount; ++season)
    tracks.push_back(std::async(platform::kSideBySide, MakeTrack, season, seed_));
  if (!started()) MakeLibraryAndPlan(log, false);
  library_->PaintTextures(0);
  while (library_->DrawNextIcon()) {
  }
  ShareMeshesAndTextures();
  if (effects.valid()) effects_ = effects.get();
  for (std::future<SharedClip>& track : tracks)
    tracks_.push_back(track.get());
  prepareMs_ += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Finish(log);
}

void GameContent::PrepareStart(platform::Log& log) {
  if (started()) return;
  Clock::time_point start = Clock::now();
  MakeLibraryAndPlan(log, true);
  // A piece each texture, icon and season track, one the effects and one the sharing.
  piecesAll_ = library_->TexturesLeft() + library_->IconsLeft() + kSeasonTrackCount + 2;
  prepareMs_ += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

float GameContent::PrepareSome(platform::Log& log, double budgetMs) {
  if (prepared()) return 1.0f;
  if (!std::isfinite(budgetMs)) {
    Prepare(log);
    return 1.0f;
  }
  if (!started()) {
    PrepareStart(log);
    return ShareDone();
  }
  Clock::time_point start = Clock::now();
  double spent = 0.0;
  do {
    MakeNextPiece();
    spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  } while (!prepared() && spent < budgetMs);
  prepareMs_ += spent;
  if (prepared()) Finish(log);
  return ShareDone();
}

// The pieces in a fixed order, each from its own seed: made in pieces or at once, the content
// is the same.
// What the menu uses comes first (its clicks, its icons), then what only the forests need.
void GameContent::MakeNextPiece() {
  ++piecesDone_;
  if (effects_.empty()) {
    effects_ = MakeEffects(seed_);
    return;
  }
  if (library_->DrawNextIcon()) return;
  if (library_->PaintNextTexture()) return;
  if (tracks_.size() < static_cast<size_t>(kSeasonTrackCount)) {
    tracks_.push_back(MakeTrack(static_cast<int>(tracks_.size()), seed_));
    return;
  }
  ShareMeshesAndTextures();
}

float GameContent::ShareDone() const {
  if (prepared()) return 1.0f;
  if (!started() || piecesAll_ == 0) return 0.0f;
  // Icons drawn by a lookup meanwhile leave fewer pieces than counted: never 1 before the end.
  return std::min(0.99f, static_cast<float>(piecesDone_) / static_cast<float>(piecesAll_));
}

void GameContent::Finish(platform::Log& log) {
  char line[160];
  std::snprintf(line, sizeof line, "Game content made in %.1f ms: %zu trees, %zu rocks, %zu sounds",
                prepareMs_, plan_.trees.size(), plan_.rocks.size(),
                effects_.size() + tracks_.size());
  log.Write(line);
}

void GameContent::ShareMeshesAndTextures() {
  for (const std::string& name : library_->MeshNames())
    meshes_[name] = platform::Mesh::From(*library_->Mesh(name), name);
  for (const std::string& name : library_->TextureNames())
    textures_[name] = platform::Texture::From(*library_->Texture(name));
  if (const platform::MeshData* ground = library_->Mesh("terrain")) {
    GroundWear wear;
    for (const ForestSpot& house : plan_.houses)
      wear.houses.push_back({house.position.x, house.position.z});
    platform::MeshData summer = *ground, winter = *ground;
    PaintGround(summer, library_->Terrain(), wear, false, seed_);
    PaintGround(winter, library_->Terrain(), wear, true, seed_);
    meshes_["terrain"] = platform::Mesh::From(std::move(summer), "terrain");
    meshes_[kSnowTerrainMesh] = platform::Mesh::From(std::move(winter), kSnowTerrainMesh);
  }
  MakeGroundTiles();
  for (size_t i = 0; i < library_->Trees().size(); ++i) {
    for (const char* part : {"crown", "crown_low"}) {
      std::string name = "tree_" + std::to_string(i) + "_" + part;
      if (const platform::MeshData* crown = library_->Mesh(name))
        meshes_[name + kSnowSuffix] = platform::Mesh::From(SnowOnCrown(*crown), name + kSnowSuffix);
    }
  }
  MeshBuilder disc;
  disc.AddDisc(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 1.0f, 24);
  meshes_[kWaterDiscMesh] = platform::Mesh::From(disc.Take(), kWaterDiscMesh);
  if (const platform::Image* leaves = library_->Texture("leaves"))
    textures_[kSnowyLeavesTexture] = platform::Texture::From(SnowyLeaves(*leaves));
  shared_ = true;
}

// Each tile keeps its ground's mesh name, so the frame's drawn list counts the ground's tiles
// under "terrain" (or "terrain_snow").
void GameContent::MakeGroundTiles() {
  for (int winter = 0; winter < 2; ++winter) {
    const char* name = winter ? kSnowTerrainMesh : "terrain";
    platform::MeshRef ground = Mesh(name);
    if (!ground || !ground->data) continue;
    for (platform::MeshData& tile : SplitIntoGroundTiles(*ground->data, kGroundTilesPerSide))
      groundTiles_[winter].push_back(platform::Mesh::From(std::move(tile), name));
  }
}

const std::vector<platform::MeshRef>& GameContent::GroundTiles(bool winter) const {
  return groundTiles_[winter ? 1 : 0];
}

platform::MeshRef GameContent::Mesh(std::string_view name) const {
  return Lookup(meshes_, name);
}

platform::TextureRef GameContent::Texture(std::string_view name) const {
  return Lookup(textures_, name);
}

const AnimalLook& GameContent::Look(std::string_view kind,
                                    const std::function<AnimalLook()>& make) const {
  std::lock_guard lock(looksMutex_);
  auto it = looks_.find(kind);
  if (it == looks_.end()) it = looks_.emplace(std::string(kind), make()).first;
  return it->second;
}

}  // namespace acorn
