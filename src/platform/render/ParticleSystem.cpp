/*
 * Spawns, moves, fades and removes particles kept in six parallel arrays, where one index
 * describes one particle, so Spawn, Kill and Clear must change all six together. Update normally
 * runs Simulate, which advances the live particles before RunCycle emits new ones; a new particle
 * therefore first moves on the next step.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void ParticleSystem::Awake() {
  size_t n = static_cast<size_t>(std::max(maxParticles, 0));
  // Spawn stops at maxParticles, so the arrays do not reallocate unless that limit is raised
  // later.
  positions_.reserve(n);
  velocities_.reserve(n);
  colors_.reserve(n);
  sizes_.reserve(n);
  ages_.reserve(n);
  lifetimes_.reserve(n);
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  const float dt = world().clock().deltaTime;
  if (world().framesDrawn()) {
    Simulate(dt);
    return;
  }
  // Nobody sees the particles of a run without a window: only the emitter's cycle goes on
  // (whether it still plays is what game code asks).
  if (dt > 0.0f) RunCycle(dt, false);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  owed_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  positions_.clear();
  velocities_.clear();
  colors_.clear();
  sizes_.clear();
  ages_.clear();
  lifetimes_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i)
    Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(positions_.size()) >= maxParticles || !world().framesDrawn()) return;
  glm::vec2 disc = random_.InsideUnitCircle();
  float y = random_.Range(-1.0f, 1.0f);
  glm::vec3 dir(disc.x, y, disc.y);
  float len = glm::length(dir);
  dir = len > 1e-4f ? dir / len : glm::vec3(0, 1, 0);
  glm::vec3 origin = worldSpace ? transform().position() : glm::vec3(0.0f);
  glm::vec3 out = worldSpace ? transform().rotation() * dir : dir;
  positions_.push_back(origin + out * shapeRadius * random_.Range(0.0f, 1.0f));
  velocities_.push_back(out * startSpeed);
  colors_.push_back(startColor);
  sizes_.push_back(startSize);
  ages_.push_back(0.0f);
  // The minimum keeps the age / lifetime division in Simulate away from zero.
  lifetimes_.push_back(std::max(startLifetime, 1e-3f));
}

// Swap-remove: particle order carries no meaning.
void ParticleSystem::Kill(size_t i) {
  size_t last = positions_.size() - 1;
  positions_[i] = positions_[last];
  velocities_[i] = velocities_[last];
  colors_[i] = colors_[last];
  sizes_[i] = sizes_[last];
  ages_[i] = ages_[last];
  lifetimes_[i] = lifetimes_[last];
  positions_.pop_back();
  velocities_.pop_back();
  colors_.pop_back();
  sizes_.pop_back();
  ages_.pop_back();
  lifetimes_.pop_back();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Backwards, because Kill moves the last particle into slot i: that one has already been
  // advanced, so none is skipped or stepped twice.
  for (size_t i = positions_.size(); i-- > 0;) {
    ages_[i] += dt;
    if (ages_[i] >= lifetimes_[i]) {
      Kill(i);
      continue;
    }
    velocities_[i] += gravity * dt;
    positions_[i] += velocities_[i] * dt;
    colors_[i] = glm::mix(startColor, endColor, ages_[i] / lifetimes_[i]);
  }
  RunCycle(dt, true);
}

void ParticleSystem::RunCycle(float dt, bool emit) {
  if (!playing_) return;
  cycleTime_ += dt;
  owed_ += emissionRate * dt;
  // At 10 per second and dt 0.25, 2.5 are owed: 2 leave now and 0.5 carries over. Whole particles
  // are deducted even when emit is false, so no backlog builds up.
  int count = static_cast<int>(owed_);
  owed_ -= static_cast<float>(count);
  if (emit) Emit(count);
  if (cycleTime_ < duration) return;
  if (loop) {
    // Keeps the overshoot: 5.2 s into a 5 s cycle restarts at 0.2. The minimum avoids fmod by
    // zero.
    cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
  } else {
    playing_ = false;
  }
}

}  // namespace platform
