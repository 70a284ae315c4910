#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetLibrary.h"
#include "content/ForestPlan.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace platform {
class Log;
}

namespace acorn {

struct AnimalAssets;

// One kind of animal as every animal of it looks: skeleton, clips, skinned mesh and fur.
struct AnimalLook {
  std::shared_ptr<const AnimalAssets> assets;
  platform::MaterialRef fur;
};

// Made here from the library's summer pieces for the winter forest.
inline constexpr const char* kSnowTerrainMesh = "terrain_snow";
inline constexpr const char* kSnowyLeavesTexture = "leaves_snow";
// Added to a tree's crown mesh names ("tree_0_crown", "tree_0_crown_low") for its snowy crown.
inline constexpr const char* kSnowSuffix = "_snow";
// A flat disc of radius 1 facing up: a pond's surface, scaled to the pond.
inline constexpr const char* kWaterDiscMesh = "water_disc";

// Everything the scenes are made of, made once per run: the asset library, the forest's plan,
// the meshes and textures as the renderer shares them, and the sounds. The scene builders hold
// one shared GameContent; the first scene to need it builds it.
class GameContent {
 public:
  explicit GameContent(uint32_t seed);
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  // Makes everything not made yet, at once (on helper threads where there are any), and logs
  // how long the whole took; later calls do nothing.
  void Prepare(platform::Log& log);
  // What the start-up scene needs before its first frame: the meshes and the forest's plan.
  // The rest (textures, icons, sounds, the renderer's shared forms) follows through PrepareSome
  // or Prepare; a sprite looked up before is drawn on the spot.
  void PrepareStart(platform::Log& log);
  // Makes pieces of the rest for about `budgetMs` of work (at least one piece; all of it,
  // threaded, for an infinite budget) and returns the share of the work done, 1 when all is.
  float PrepareSome(platform::Log& log, double budgetMs);
  // The start part is made (the library and the plan can be read).
  bool started() const { return library_ != nullptr; }
  // Everything is made.
  bool prepared() const { return shared_; }

  uint32_t seed() const { return seed_; }
  const AssetLibrary& library() const { return *library_; }
  const ForestPlan& plan() const { return plan_; }
  // A library mesh or texture in the renderer's shared form (null for an unknown name); every
  // call with the same name returns the same object.
  platform::MeshRef Mesh(std::string_view name) const;
  platform::TextureRef Texture(std::string_view name) const;
  // The summer or winter ground cut into tiles that the renderer culls one by one.
  const std::vector<platform::MeshRef>& GroundTiles(bool winter) const;
  static constexpr int kGroundTilesPerSide = 10;

  // By SoundIndex, and by Season.
  const std::vector<std::shared_ptr<const platform::AudioClip>>& effects() const {
    return effects_;
  }
  const std::vector<std::shared_ptr<const platform::AudioClip>>& seasonTracks() const {
    return tracks_;
  }
  // The look of an animal kind, made by `make` on the first call for the kind and shared by
  // every later one: both forests of a run dress their animals from it, and it goes with the
  // content, never outliving the run's world.
  const AnimalLook& Look(std::string_view kind, const std::function<AnimalLook()>& make) const;

  // Wall-clock milliseconds the preparation worked (assets and sounds side by side), summed
  // over its pieces when it was made in pieces between frames.
  double prepareMs() const { return prepareMs_; }

 private:
  void MakeLibraryAndPlan(platform::Log& log, bool texturesLater);
  void MakeNextPiece();
  float ShareDone() const;
  void Finish(platform::Log& log);
  void ShareMeshesAndTextures();
  void MakeGroundTiles();

  uint32_t seed_;
  std::unique_ptr<AssetLibrary> library_;
  ForestPlan plan_;
  std::map<std::string, platform::MeshRef, std::less<>> meshes_;
  std::map<std::string, platform::TextureRef, std::less<>> textures_;
  std::vector<platform::MeshRef> groundTiles_[2];
  std::vector<std::shared_ptr<const platform::AudioClip>> effects_;
  std::vector<std::shared_ptr<const platform::AudioClip>> tracks_;
  double prepareMs_ = 0.0;
  bool shared_ = false;
  size_t piecesAll_ = 0;
  size_t piecesDone_ = 0;
  mutable std::mutex looksMutex_;
  mutable std::map<std::string, AnimalLook, std::less<>> looks_;
};

}  // namespace acorn
