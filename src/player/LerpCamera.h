#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {
class Camera;
}

namespace acorn {

// A show-off camera that flies along a straight path between two marks, looking at a target,
// with the interface faded out while it flies.
class LerpCamera : public platform::Component {
 public:
  platform::Camera* lerpCamera = nullptr;
  platform::Camera* playerCamera = nullptr;
  // Sets the alpha of the interface's canvas group: 0 while flying.
  std::function<void(float)> fadeInterface;
  platform::Ref<platform::GameObject> startPos, endPos, lookAtObj;
  float lerpInterval = 3.0f;
  float framesPerSec = 30.0f;
  float curLerp = 0.0f;
  bool isActive = false;
  bool isForward = true;
  bool isPaused = false;

  void Start() override;
  // Starts the flight, or stops it and gives the view back to the follow camera.
  void Play();

 private:
  platform::Routine Flight();
  void Place();
  void SetAlpha(float alpha);

  platform::RoutineHandle flight_;
};

}  // namespace acorn
