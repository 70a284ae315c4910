/*
 * Moves a second camera along the line between two points while the player's camera is off. Play
 * works as a toggle: one call hides the interface, swaps the cameras and starts the flight
 * routine, the next undoes all three. The position along the line is not reset here, so a new
 * flight goes on from the current value.
 */
#include "player/LerpCamera.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace acorn {

void LerpCamera::Start() {
  if (!lerpCamera) lerpCamera = GetComponent<platform::Camera>();
  if (!playerCamera) {
    platform::GameObject* main = world().Find("Main Camera");
    playerCamera = main ? main->GetComponent<platform::Camera>() : nullptr;
  }
}

void LerpCamera::SetAlpha(float alpha) {
  if (fadeInterface) fadeInterface(alpha);
}

void LerpCamera::Play() {
  if (isActive) {
    StopRoutine(flight_);
    SetAlpha(1.0f);
    if (lerpCamera) lerpCamera->SetEnabled(false);
    if (playerCamera) playerCamera->SetEnabled(true);
    isActive = false;
    return;
  }
  SetAlpha(0.0f);
  if (lerpCamera) lerpCamera->SetEnabled(true);
  if (playerCamera) playerCamera->SetEnabled(false);
  flight_ = StartRoutine(Flight());
  isActive = true;
}

void LerpCamera::Place() {
  if (!startPos || !endPos) return;
  platform::Transform& t = transform();
  glm::vec3 a = startPos->transform().position();
  glm::vec3 b = endPos->transform().position();
  t.SetPosition(a + (b - a) * curLerp);
  if (lookAtObj) t.LookAt(lookAtObj->transform().position());
}

platform::Routine LerpCamera::Flight() {
  const float frameTime = 1.0f / framesPerSec;
  // The share of the path covered per tick: at 50 ticks a second and an interval of 10, 0.02 / 10
  // = 0.002. Both divisors must be nonzero.
  const float step = frameTime / lerpInterval;
  for (;;) {
    if (!isPaused) {
      // Reaching an end does not finish the routine, so changing `isForward` later sends the
      // camera back; Play is what stops it.
      bool atEnd = curLerp >= 1.0f;
      bool atStart = curLerp <= 0.0f;
      if (isForward && !atEnd) curLerp += step;
      if (!isForward && !atStart) curLerp -= step;
      // The last step can overshoot, and this keeps the camera between the two points.
      curLerp = std::clamp(curLerp, 0.0f, 1.0f);
      Place();
    }
    co_await platform::Wait::Seconds(frameTime);
  }
}

}  // namespace acorn
