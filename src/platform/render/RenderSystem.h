#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class Camera;
class Halo;
class Light;
class PointLight;
class MeshRenderer;
class ParticleSystem;
class World;

// What the renderer draws, on a persistent object named "Render": the switched-on renderers,
// cameras, lights, particle systems and glows in arrays, and the scene-wide settings. Render
// components add themselves when switched on and leave when switched off, so a frame walks
// these lists instead of the scene.
class RenderSystem : public Component {
 public:
  static constexpr const char* kObjectName = "Render";
  static RenderSystem& Of(World& world);

  RenderSettings settings;
  Screen screen;
  // The caption the window shows in its title bar; empty keeps the one it opened with.
  std::string windowTitle;

  // What the window drew in the last frame it presented, after culling: each mesh name with
  // its number of draws. Empty until a window presents a frame; headless runs never do.
  struct DrawnMesh {
    std::string name;
    int count = 0;
  };
  std::vector<DrawnMesh> lastDrawn;
  int64_t presentedFrames = 0;

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Halo*>& halos() const { return halos_; }
  const std::vector<PointLight*>& pointLights() const { return pointLights_; }
  // The first switched-on camera whose object is tagged "MainCamera", else null.
  Camera* mainCamera() const;

  void Add(MeshRenderer& r) {
    renderers_.push_back(&r);
    ++renderersVersion_;
  }
  void Add(Camera& c) { cameras_.push_back(&c); }
  void Add(Light& l) { lights_.push_back(&l); }
  void Add(ParticleSystem& p) { particles_.push_back(&p); }
  void Add(Halo& h) { halos_.push_back(&h); }
  void Add(PointLight& l) { pointLights_.push_back(&l); }
  void Remove(MeshRenderer& r) {
    Erase(renderers_, &r);
    ++renderersVersion_;
  }
  // Changes whenever a renderer joins or leaves the list, so a reader can keep what it worked
  // out from the list (the drawing order) until then.
  uint64_t renderersVersion() const { return renderersVersion_; }
  void Remove(Camera& c) { Erase(cameras_, &c); }
  void Remove(Light& l) { Erase(lights_, &l); }
  void Remove(ParticleSystem& p) { Erase(particles_, &p); }
  void Remove(Halo& h) { Erase(halos_, &h); }
  void Remove(PointLight& l) { Erase(pointLights_, &l); }

 private:
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] != item) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // keeps the drawing order
      return;
    }
  }

  std::vector<MeshRenderer*> renderers_;
  uint64_t renderersVersion_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Halo*> halos_;
  std::vector<PointLight*> pointLights_;
};

// Base of the render components: joins the render lists while switched on.
template <class Self>
class Drawn : public Component {
 public:
  Drawn() = default;
  Drawn(const Drawn& other) : Component(other) {}
  void OnEnable() override {
    system_ = &RenderSystem::Of(world());
    system_->Add(static_cast<Self&>(*this));
  }
  void OnDisable() override {
    if (RenderSystem* s = system_.get()) s->Remove(static_cast<Self&>(*this));
  }

 private:
  Ref<RenderSystem> system_;
};

}  // namespace platform
