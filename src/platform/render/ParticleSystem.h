#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

namespace platform {

// A simple emitter: particles leave a sphere around the object at a rate per second, fly
// outward with gravity, fade from the start colour to the end colour and die at the end of
// their life. The renderer draws the live particles from the arrays below as camera-facing
// quads; nothing is allocated while it runs.
class ParticleSystem : public Drawn<ParticleSystem> {
 public:
  // settings
  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;       // start a new cycle after each
  bool playOnAwake = true;
  float emissionRate = 10.0f;  // particles per second while playing
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 0.2f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float shapeRadius = 0.1f;  // emitter sphere
  glm::vec3 gravity{0.0f};   // world units per second squared
  int maxParticles = 256;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  MaterialRef material;

  void Play();
  // Stops emitting; live particles fly on and die unless `clear` removes them at once.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !positions_.empty(); }
  void SetSeed(uint64_t seed) { random_.Seed(seed); }

  // state, one entry per live particle
  size_t particleCount() const { return positions_.size(); }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<float>& sizes() const { return sizes_; }

  void Simulate(float dt);
  void Awake() override;
  void Update() override;

 private:
  void Spawn();
  void Kill(size_t i);
  // The emitter's cycle: what it owes and whether it still plays; `emit` spawns what it owes.
  void RunCycle(float dt, bool emit);

  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float owed_ = 0.0f;  // fractional particles carried to the next step
  Random random_{0x9a271c1e};
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> velocities_;
  std::vector<glm::vec4> colors_;
  std::vector<float> sizes_;
  std::vector<float> ages_;
  std::vector<float> lifetimes_;
};

}  // namespace platform
