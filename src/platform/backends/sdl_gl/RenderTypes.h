#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/render/MeshData.h"

namespace platform {

struct SkinWeights;

// What the render model hands the window renderer each frame. Everything is plain data that
// points at meshes and images the caller keeps alive; the renderer uploads each mesh and image
// once and finds it again by its address (call Renderer::Forget before freeing one).

// The surface of a mesh: main texture times colour (and vertex colours), an optional decal
// texture laid over it by the decal's alpha (frost over a skin), and an alpha test.
struct MaterialParams {
  const Image* mainTexture = nullptr;  // none: plain white
  glm::vec4 color{1.0f};
  glm::vec2 tiling{1.0f};  // main texture scale and offset
  glm::vec2 offset{0.0f};
  const Image* decalTexture = nullptr;  // "_DecalTex"
  float cutout = 0.0f;                  // "_Cutout": texels with alpha below it are not drawn
  bool lit = true;                      // false: colour as is (sky, effects)
  bool transparent = false;             // blended by alpha over what is behind, no depth write
  // The ground's program: the main texture holds four grey patterns (grass, earth, moss, rock in
  // r, g, b, a) weighted by the mesh's extras per vertex over the vertex colours.
  bool terrain = false;
  // The water's program: ripples, the sky's reflection by a fresnel edge, colour by depth. The
  // colour is the deep water's; the mesh is a disc of radius 1 in its own space (deepest in the
  // middle, the shore at the rim).
  bool water = false;
  // Metres a vertex sways in the wind at a sway weight (the mesh's extras.x) of 1; 0: still.
  float sway = 0.0f;
  // "_ClearFrom" and "_ClearTo" of a cut-out surface: the capsule no leaf is drawn in (xyz the
  // ends, w the radius at each; w of 0 at the far end: none).
  glm::vec4 clearFrom{0.0f};
  glm::vec4 clearTo{0.0f};
};

struct DrawItem {
  const MeshData* mesh = nullptr;
  MaterialParams material;
  glm::mat4 model{1.0f};
  // Beyond this distance the item is not drawn; 0 means the camera's view distance.
  float cullDistance = 0.0f;
  // The mesh's name, counted in the frame's drawn list (null: not counted). Kept alive by the
  // caller like the mesh.
  const std::string* name = nullptr;
  // Scenery: drawn only to the camera's scenery distance.
  bool scenery = false;
  bool castShadows = false;
};

// A mesh posed by a skeleton: the bind-pose mesh, its joints and weights, and the joint
// matrices (in the model's space) it is drawn with. Opaque; drawn before the other meshes.
struct SkinnedDrawItem {
  const MeshData* mesh = nullptr;
  const SkinWeights* skin = nullptr;
  const glm::mat4* palette = nullptr;  // null: the bind pose
  int jointCount = 0;
  MaterialParams material;
  glm::mat4 model{1.0f};
  float cullDistance = 0.0f;          // as DrawItem's
  const std::string* name = nullptr;  // the mesh's name, counted in the frame's drawn list
  bool castShadows = true;
};

enum class SpriteBlend { Cutout, Alpha, Additive };

// Camera-facing quads that share a texture: billboards and particles. Arrays of `count`
// entries; `colors` and `sizes` may be null (white, 1 x 1 m).
struct SpriteBatch {
  const Image* texture = nullptr;  // none: a soft round spot
  SpriteBlend blend = SpriteBlend::Alpha;
  float cutout = 0.5f;  // for SpriteBlend::Cutout
  const glm::vec3* positions = nullptr;
  const glm::vec4* colors = nullptr;
  const glm::vec2* sizes = nullptr;  // world width and height
  size_t count = 0;
};

// A soft additive glow around a point (lamps, golden acorns).
struct HaloGlow {
  glm::vec3 position{0.0f};
  float radius = 1.0f;
  glm::vec4 color{1.0f};
};

// A light of its own place (a lamp in a hollow): it fades to nothing at its range.
struct PointLightParams {
  glm::vec3 position{0.0f};
  glm::vec3 color{0.0f};  // zero: no such light
  float range = 1.0f;
};

// The scene's light and air. Light is summed in linear space and the sum shown gamma-corrected
// (the square root): a surface of colour c lit by L shows sqrt(c * c * L), so full light shows the
// texture as painted, and light falls off softly into the shade.
struct Environment {
  glm::vec3 sunDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
  glm::vec3 sunColor{1.0f, 0.96f, 0.9f};
  // The light from the sky above a surface, and from the ground below it (negative: the same as
  // from above); a surface between gets the blend by the way it faces.
  glm::vec3 ambientColor{0.35f, 0.38f, 0.42f};
  glm::vec3 groundAmbient{-1.0f};
  glm::vec4 clearColor{0.55f, 0.7f, 0.85f, 1.0f};
  bool fog = false;
  glm::vec3 fogColor{0.6f, 0.65f, 0.7f};
  float fogStart = 20.0f;
  float fogEnd = 120.0f;
  // The sky behind everything: from the fog's colour at the horizon to this colour overhead, the
  // sun's disc and the clouds (the image's alpha, scrolling; null: none).
  bool sky = false;
  glm::vec3 skyColor{0.35f, 0.55f, 0.85f};
  const Image* clouds = nullptr;
  PointLightParams pointLight;
  float time = 0.0f;           // seconds, for what moves by itself: ripples, the wind, the clouds
  glm::vec2 wind{1.0f, 0.3f};  // the way the wind blows (sway and clouds), its length the strength
};

// A camera: y up, looking along its rotation's +z (left-handed, like the game's data).
struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfViewY = 60.0f;  // degrees
  float nearClip = 0.1f;
  float farClip = 500.0f;
  float viewDistance = 0.0f;  // 0: the far clip
  // How far scenery items reach (the view-distance setting); 0: as far as the view.
  float sceneryDistance = 0.0f;
};

// How shadows are made: none, soft discs at the foot of what casts them (contact shadows), or a
// shadow map of the sun's view around the camera.
enum class ShadowKind { None, Contact, Map };

// Quality choices the settings window changes.
struct RenderQuality {
  float lodBias = 1.0f;         // > 1 keeps detailed meshes farther away
  int textureQualityLimit = 0;  // skip this many top mip levels (0 full, 1 half, 2 quarter)
  // The graphics level: 0 the finest. It chooses the cost of what is drawn (shadows, the ground's
  // detail, the water's ripples), never what is drawn.
  int level = 0;
};

// What a graphics level costs: the shadows' kind and size, the leaves' holes in them, the
// water's ripples.
struct LevelCosts {
  ShadowKind shadows = ShadowKind::Map;
  int shadowMapSize = 768;     // texels a side
  float shadowReach = 36.0f;   // metres from the camera the shadows cover
  bool cutoutCasters = false;  // leaves cast their holes, not a solid card
  bool waterRipples = true;
  // The sky's dome with its clouds; without it the fog's colour stands behind everything.
  bool sky = true;
  static LevelCosts Of(int level);
};

struct RenderFrame {
  Environment environment;
  std::vector<DrawItem> items;
  std::vector<SkinnedDrawItem> skinned;
  std::vector<SpriteBatch> sprites;
  std::vector<HaloGlow> halos;

  // Keeps the arrays' memory for the next frame.
  void Clear() {
    items.clear();
    skinned.clear();
    sprites.clear();
    halos.clear();
  }
};

struct FrameStats {
  int64_t triangles = 0;
  int drawCalls = 0;
  int itemsDrawn = 0;
  int itemsCulled = 0;
};

// How often a named mesh was drawn in a frame, after culling.
struct DrawnCount {
  const std::string* name = nullptr;
  int count = 0;
};

}  // namespace platform
