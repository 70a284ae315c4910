#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "content/meshes/HollowGenerator.h"
#include "content/meshes/SquirrelGenerator.h"
#include "content/meshes/TerrainGenerator.h"
#include "content/meshes/TreeGenerator.h"
#include "content/sprites/SpriteLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"

namespace acorn {

struct AssetStats {
  double totalMs = 0.0;
  double meshMs = 0.0;
  double textureMs = 0.0;
  double spriteMs = 0.0;
  size_t meshCount = 0;
  size_t triangleCount = 0;  // over all meshes, every tree variant and detail level included
  size_t textureCount = 0;
  size_t spriteCount = 0;
};

// Texture names by the index the game uses for them.
struct TextureLists {
  std::vector<std::string> skinBody;    // 9, by skin index
  std::vector<std::string> skinWings;   // 9, by skin index
  std::vector<std::string> frostBody;   // 5, by frost stage
  std::vector<std::string> frostWings;  // 5, by frost stage
};

struct AssetSettings {
  uint32_t seed = 1;
  TerrainSettings terrain;
  int treeVariants = 6;
  int rockVariants = 4;
  // Threads that paint textures and sprites side by side; 0 picks from the machine (at most 8),
  // 1 paints everything on the calling thread. The pictures are the same either way.
  int threads = 0;
  // Paints nothing but the meshes now: the textures wait for PaintNextTexture / PaintTextures
  // and every sprite for its first lookup or DrawNextIcon. A start-up that has one thread
  // paints them a few at a time between frames, while its loading bar shows.
  bool picturesLater = false;
};

// Every mesh, texture and sprite of the game, made once from a seed at start-up. Lookups by
// name return null for an unknown name. The library owns everything it hands out and is built
// in place (no copies), so the pointers stay valid for its whole life. The advice and
// quest-help pictures are drawn when first looked up (by any thread): a run that never shows
// one never pays for it.
//
// Meshes (metres, y up, +z forward, winding as described in content/meshes/MeshBuilder.h):
//   "terrain", "pond_water"; "tree_<i>_trunk", "tree_<i>_crown", "tree_<i>_trunk_low",
//   "tree_<i>_crown_low"; "rock_<i>"; "house_hollow" (the hollow's bark as drawn), "house_shape"
//   (its whole shape, for collisions),
//   "house_trim", "house_trim_snow", "house_room", "house_furnishing", "house_lamp" (what is drawn
//   of it); "nest"; "food_heap" (scale with PropGenerator::FoodHeapScale); "snow_heap";
//   "squirrel_body", "squirrel_wings" (skins wear the same UVs; a child or a mate is the same mesh
//   scaled); "item_berry", "item_mushroom", "item_acorn", "item_toadstool", "item_branch",
//   "item_golden_acorn", "item_ice_acorn".
// Textures: "skin_body_<id>", "skin_wings_<id>" (ids in SkinLooks()), "frost_body_<0..4>",
//   "frost_wings_<0..4>", "bark", "leaves", "ground_summer", "ground_snow", "snow", "food_heap",
//   "hollow_wood".
// Sprites: see SpriteLists for every window's list.
class AssetLibrary {
 public:
  using LogFn = std::function<void(const std::string&)>;

  // Raise when any generator draws differently; with the seed it keys a cache of the results
  // (uploaded GPU data, pictures written to disk).
  static constexpr int kGeneratorVersion = 1;

  static std::unique_ptr<AssetLibrary> Build(const AssetSettings& settings,
                                             const LogFn& log = nullptr);

  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  // With AssetSettings::picturesLater: paints the next texture left; false when none was left.
  bool PaintNextTexture();
  // Paints every texture left, on up to `threads` threads (0: chosen from the machine).
  void PaintTextures(int threads);
  size_t TexturesLeft() const { return laterTextures_.size() - nextTexture_; }
  // With AssetSettings::picturesLater: draws the next icon, button or title not drawn yet (the
  // advice and quest-help pictures wait for their lookup); false when none was left.
  bool DrawNextIcon();
  size_t IconsLeft() const;

  const platform::MeshData* Mesh(std::string_view name) const;
  const platform::Image* Texture(std::string_view name) const;
  const platform::Image* Sprite(std::string_view name) const;
  std::vector<std::string> MeshNames() const;
  std::vector<std::string> TextureNames() const;
  std::vector<std::string> SpriteNames() const;

  const TerrainHeights& Terrain() const { return terrainHeights_; }
  const SquirrelModel& Squirrel() const { return squirrel_; }
  const HollowModel& Hollow() const { return hollow_; }
  const std::vector<TreeModel>& Trees() const { return trees_; }
  const TextureLists& Textures() const { return textureLists_; }
  const SpriteLists& Sprites() const { return spriteLists_; }
  const AssetStats& Stats() const { return stats_; }

 private:
  AssetLibrary() = default;
  void BuildMeshes(const AssetSettings& settings);
  void BuildPictures(const AssetSettings& settings, int threads);
  void AddMesh(std::string name, platform::MeshData mesh);
  void AddTexture(platform::Image image);
  const platform::Image* DrawPicture(std::string_view name) const;

  TerrainHeights terrainHeights_;
  SquirrelModel squirrel_;
  HollowModel hollow_;
  std::vector<TreeModel> trees_;
  std::deque<platform::MeshData> looseMeshes_;
  std::vector<std::function<platform::Image()>> laterTextures_;
  size_t nextTexture_ = 0;
  std::deque<platform::Image> images_;
  // The pictures drawn on first lookup go to drawn_ and sprites_, under the lock.
  mutable std::mutex drawMutex_;
  mutable std::deque<platform::Image> drawn_;
  std::map<std::string, const platform::MeshData*, std::less<>> meshes_;
  std::map<std::string, const platform::Image*, std::less<>> textures_;
  mutable std::map<std::string, const platform::Image*, std::less<>> sprites_;
  mutable std::map<std::string, std::function<platform::Image()>, std::less<>> undrawn_;
  std::vector<std::string> laterIcons_;
  size_t nextIcon_ = 0;
  TextureLists textureLists_;
  SpriteLists spriteLists_;
  AssetStats stats_;
};

}  // namespace acorn
