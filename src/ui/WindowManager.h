#pragma once

#include <string>

#include "core/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace acorn {

class WindowStore;

// Owns the game's one canvas, learns the name of every loaded scene and opens its first window.
class WindowManager : public platform::Component {
 public:
  platform::Ref<platform::GameObject> canvas;
  platform::Ref<WindowStore> windowStore;
  std::string levelName;  // the scene loaded last
  int levelCount = -1;    // its build index
  SpecialButtonState specialButtonState = SpecialButtonState::DISABLE;
  ChildSpecialButtonState childSpecialButtonState = ChildSpecialButtonState::DISABLE;

  void Init();
  void Load(platform::Scene& scene);

 private:
  platform::Routine LoadWaiting();
};

}  // namespace acorn
