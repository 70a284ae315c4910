/*
 * Alternates snow and pauses while keeping the emitter near its target. Spells flips
 * snowFlakesEnabled at each interval, and Update applies that flag every frame, so snow stopped by
 * a house resumes once the player is outside.
 */
#include "world/SnowflakesScript.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "world/SeasonManager.h"

namespace acorn {

void SnowflakesScript::Start() {
  if (!snow) snow = GetComponent<platform::ParticleSystem>();
  SetSnowing(false);
  StartRoutine(Spells());
}

bool SnowflakesScript::PlayerInside() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->insideHouse;
}

void SnowflakesScript::SetSnowing(bool on) {
  platform::ParticleSystem* ps = snow.get();
  if (!ps) return;
  if (on && !ps->isPlaying()) ps->Play();
  if (!on && ps->isPlaying()) ps->Stop();
}

platform::Routine SnowflakesScript::Spells() {
  for (;;) {
    // A flip that falls due indoors is held here until the player comes out; an interval already
    // begun keeps running indoors.
    while (PlayerInside()) {
      SetSnowing(false);
      co_await platform::Wait::NextFrame();
    }
    snowFlakesEnabled = !snowFlakesEnabled;
    SetSnowing(snowFlakesEnabled);
    SeasonManager* sm = Managers::seasonManager.get();
    co_await platform::Wait::Seconds(sm ? sm->snowFlakesInterval_secs : 60.0f);
  }
}

void SnowflakesScript::Update() {
  if (PlayerInside()) {
    SetSnowing(false);
    return;
  }
  SetSnowing(snowFlakesEnabled);
  platform::GameObject* t = target.get();
  if (!t) return;
  const platform::Transform& tt = t->transform();
  // With the defaults, a target at the origin facing (0, 0, 1) puts the emitter at (0, 5, 10).
  transform().SetPosition(tt.position() + tt.forward() * offsetForward +
                          glm::vec3(0.0f, offsetY, 0.0f));
}

}  // namespace acorn
