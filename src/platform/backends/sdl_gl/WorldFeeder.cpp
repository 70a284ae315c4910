/*
 * Translates the world's render objects into the plain FramePicture that the passes draw. Fill
 * finds the RenderSystem, hands it the window size, copies camera, environment, renderers,
 * particles and halos, and paints the canvas last. After the frame, Presented writes the drawn
 * names and counts back to the same system. The picture borrows pointers to meshes, images,
 * palettes, names and particle arrays, so these must stay in place until it has been drawn. Scene
 * entries are appended and never cleared here, so the caller has to pass empty lists.
 */
#include "platform/backends/sdl_gl/WorldFeeder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

namespace {

// Null covers both an unset texture and one without an image; the passes read it as no picture.
const Image* ImageOf(const TextureRef& texture) {
  return texture && texture->image ? texture->image.get() : nullptr;
}

// The lamp nearest the eye among those whose light reaches it (a hollow's, from inside it).
PointLightParams NearestLamp(const RenderSystem& system, const glm::vec3& eye) {
  PointLightParams best;
  float nearest = 1e30f;
  for (const PointLight* l : system.pointLights()) {
    glm::vec3 at = l->transform().position();
    float d = glm::length(at - eye);
    // A lamp out of reach is skipped even if it is the closest one, and of two at equal distance
    // the first in the list stays. With none in reach the default PointLightParams is returned.
    if (d > l->range || d >= nearest) continue;
    nearest = d;
    // Fades in over the last third of its reach, so walking up to a door never switches it on.
    float fade = std::clamp((l->range - d) / (l->range * 0.33f), 0.0f, 1.0f);
    // With range 10 the fade spans the last 3.3 units: full up to a distance of 6.7, half at 8.35
    // and zero at 10.
    best = {at, glm::vec3(l->color) * (l->intensity * fade), l->range};
  }
  return best;
}

}  // namespace

// Only root objects of the persistent scene are searched, and one with the right name but no
// RenderSystem is passed over.
RenderSystem* WorldFeeder::Find(World& world) {
  // Looked up, never made: a world without one has nothing to draw yet.
  for (const auto& root : world.persistentScene().roots()) {
    if (root->name() != RenderSystem::kObjectName) continue;
    if (RenderSystem* system = root->GetComponent<RenderSystem>()) return system;
  }
  return nullptr;
}

MaterialParams WorldFeeder::ParamsOf(const Material& m) {
  MaterialParams p;
  p.mainTexture = ImageOf(m.mainTexture);
  p.color = m.color;
  p.tiling = m.mainTextureScale;
  p.offset = m.mainTextureOffset;
  if (m.shader == ShaderKind::LitDecal || m.HasTexture(Material::kDecalTex))
    p.decalTexture = ImageOf(m.GetTexture(Material::kDecalTex));
  // Cut-out values are filled in only for materials that ask for them. SkinnedPass takes a cutout
  // above 0 as the sign to show both faces, so setting it elsewhere would switch off culling
  // there.
  if (m.shader == ShaderKind::LitCutout || m.alphaTest) {
    p.cutout = m.GetFloat(Material::kCutout, 0.5f);
    p.clearFrom = m.GetColor(Material::kClearFrom, glm::vec4(0.0f));
    p.clearTo = m.GetColor(Material::kClearTo, glm::vec4(0.0f));
  }
  p.lit = m.shader == ShaderKind::Lit || m.shader == ShaderKind::LitCutout ||
          m.shader == ShaderKind::LitDecal;
  p.transparent = m.shader == ShaderKind::Transparent || m.shader == ShaderKind::Particle ||
                  m.renderQueue >= 3000;
  p.terrain = m.shader == ShaderKind::Terrain;
  p.water = m.shader == ShaderKind::Water;
  // Must follow the transparent test above: a water material with queue 3000 has just been marked
  // transparent and loses that mark here.
  if (p.water) p.transparent = false;
  p.lit = p.lit || p.terrain || p.water;
  p.sway = m.GetFloat(Material::kSway, 0.0f);
  return p;
}

void WorldFeeder::Fill(World& world, int width, int height, FramePicture& picture, UiRenderer*) {
  RenderSystem* system = Find(world);
  if (system) {
    system->screen.width = width;
    system->screen.height = height;
  }
  // Before a scene has a camera only the canvas shows, over a plain dark screen.
  if (system && system->mainCamera()) {
    FillScene(*system, picture);
  } else {
    picture.frame.environment.clearColor = kNoCameraColor;
    picture.frame.environment.fog = false;
  }
  // SetCanvas sets canvas_ and painter_ together, so this one check covers both.
  if (!canvas_) return;
  // The size goes in before Update so that the canvas is updated and painted for this window and
  // not the previous size.
  canvas_->SetScreenSize(static_cast<float>(width), static_cast<float>(height));
  canvas_->Update();
  painter_->Paint(*canvas_, picture.ui);
}

// Meshes in queue order (opaque, cut-out, transparent); equal queues keep the list's order. The
// order is kept until a renderer joins or leaves, or a material's queue changes under it.
void WorldFeeder::SortQueue(const RenderSystem& system) {
  // A renderer without a material counts as queue 0, which keeps the comparison valid; FillScene
  // skips it later.
  auto byQueue = [](const MeshRenderer* a, const MeshRenderer* b) {
    int qa = a->sharedMaterial() ? a->sharedMaterial()->renderQueue : 0;
    int qb = b->sharedMaterial() ? b->sharedMaterial()->renderQueue : 0;
    return qa < qb;
  };
  // The order of the tests matters. is_sorted follows the kept pointers, which may belong to
  // renderers that have since gone, so it runs only when system and version still match. It is
  // there to notice a material whose queue changed, which the version does not show.
  bool fresh = queueSystem_ == &system && queueVersion_ == system.renderersVersion() &&
               std::is_sorted(queue_.begin(), queue_.end(), byQueue);
  if (fresh) return;
  queue_.assign(system.renderers().begin(), system.renderers().end());
  // Stable, so renderers with queues 3000, 2000, 2000 come out as second, third, first, and equal
  // ones do not swap places between frames.
  std::stable_sort(queue_.begin(), queue_.end(), byQueue);
  queueSystem_ = &system;
  queueVersion_ = system.renderersVersion();
}

void WorldFeeder::Presented(World& world, const std::vector<DrawnCount>& drawn) {
  RenderSystem* system = Find(world);
  if (!system) return;
  // Written in place, so the names' memory is kept from frame to frame.
  auto& out = system->lastDrawn;
  out.resize(drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    // The text is copied because drawn holds only pointers to the names, while lastDrawn stays
    // with the system.
    out[i].name = *drawn[i].name;
    out[i].count = drawn[i].count;
  }
  system->presentedFrames++;
}

void WorldFeeder::SetCanvas(ui::Canvas* canvas, const SpriteRegistry* sprites) {
  // A canvas without sprites is treated as no canvas, so canvas_ and painter_ are either both set
  // or both null.
  canvas_ = sprites ? canvas : nullptr;
  painter_ = canvas_ ? std::make_unique<CanvasPainter>(*sprites) : nullptr;
}

// Mesh, mesh data and material are dereferenced unchecked; FillScene tests them before calling. A
// renderer without a skin is not drawn.
void WorldFeeder::FillSkinned(const SkinnedMeshRenderer& r, RenderFrame& frame) {
  if (!r.skin) return;
  SkinnedDrawItem item;
  item.mesh = r.mesh->data.get();
  item.skin = r.skin.get();
  // The palette is lent by pointer, not copied. SkinnedPass shows the bind pose for an item that
  // has none.
  if (r.palette && !r.palette->empty()) {
    item.palette = r.palette->data();
    item.jointCount = static_cast<int>(r.palette->size());
  }
  item.material = ParamsOf(*r.sharedMaterial());
  item.model = r.transform().localToWorldMatrix();
  item.name = &r.mesh->name;
  item.cullDistance = r.cullDistance;
  item.castShadows = r.castShadows;
  frame.skinned.push_back(item);
}

// Needs a main camera, which Fill checks before calling.
void WorldFeeder::FillScene(RenderSystem& system, FramePicture& picture) {
  const RenderSettings& s = system.settings;
  const Camera& camera = *system.mainCamera();
  CameraView& view = picture.camera;
  view.position = camera.transform().position();
  view.rotation = camera.transform().rotation();
  view.fieldOfViewY = camera.fieldOfView;
  view.nearClip = camera.nearClipPlane;
  view.farClip = camera.farClipPlane;
  view.viewDistance = s.viewDistance;
  view.sceneryDistance = s.sceneryDistance;
  picture.quality = {s.lodBias, s.masterTextureLimit, s.graphicsLevel};

  Environment& env = picture.frame.environment;
  env.clearColor = camera.backgroundColor;
  env.fog = s.fog;
  env.fogColor = glm::vec3(s.fogColor);
  env.fogStart = s.fogStartDistance;
  env.fogEnd = s.fogEndDistance;
  env.ambientColor = glm::vec3(s.ambientLight);
  env.groundAmbient = glm::vec3(s.groundLight);
  env.sky = s.sky;
  env.skyColor = glm::vec3(s.skyColor);
  env.clouds = ImageOf(s.clouds);
  // Wrapped in double before narrowing, because a float loses fine time steps as it grows: 3725
  // seconds become 125. The value jumps back to 0 once an hour.
  env.time = static_cast<float>(std::fmod(system.world().clock().unscaledTime, 3600.0));
  env.pointLight = NearestLamp(system, view.position);
  // The first light in the list serves as the sun; further ones are not read. Without a light the
  // sun colour is black.
  if (!system.lights().empty()) {
    const Light& sun = *system.lights().front();
    env.sunDirection = sun.direction();
    env.sunColor = glm::vec3(sun.color) * sun.intensity;
  } else {
    env.sunColor = glm::vec3(0.0f);
  }

  SortQueue(system);
  // Queue order carries over into both lists, but skinned meshes go to their own list for
  // SkinnedPass.
  for (const MeshRenderer* r : queue_) {
    if (!r->mesh || !r->mesh->data || !r->sharedMaterial()) continue;
    if (r->skinned()) {
      FillSkinned(static_cast<const SkinnedMeshRenderer&>(*r), picture.frame);
      continue;
    }
    picture.frame.items.push_back({r->mesh->data.get(), ParamsOf(*r->sharedMaterial()),
                                   r->transform().localToWorldMatrix(), r->cullDistance,
                                   &r->mesh->name, r->scenery, r->castShadows});
  }

  const auto& systems = system.particleSystems();
  // Each system needs its own size array, since the sprite entry keeps only a pointer and a shared
  // buffer would be overwritten by the next system. The outer list never shrinks, so the inner
  // arrays keep their memory when systems come and go.
  if (particleSizes_.size() < systems.size()) particleSizes_.resize(systems.size());
  for (size_t i = 0; i < systems.size(); ++i) {
    const ParticleSystem& p = *systems[i];
    if (p.particleCount() == 0) continue;
    std::vector<glm::vec2>& sizes = particleSizes_[i];
    sizes.resize(p.particleCount());
    // One size per particle becomes a square: 0.2 gives 0.2 x 0.2.
    for (size_t k = 0; k < sizes.size(); ++k)
      sizes[k] = glm::vec2(p.sizes()[k]);
    const Image* texture = p.material ? ImageOf(p.material->mainTexture) : nullptr;
    picture.frame.sprites.push_back({texture, SpriteBlend::Alpha, 0.0f, p.positions().data(),
                                     p.colors().data(), sizes.data(), p.particleCount()});
  }
  for (const Halo* h : system.halos())
    picture.frame.halos.push_back({h->transform().position(), h->size, h->color});
}

}  // namespace platform
