#include "ui/WindowManager.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "services/GPScript.h"

namespace acorn {

void WindowManager::Init() {
  if (canvas) world().DontDestroyOnLoad(*canvas);
  platform::Ref<WindowManager> self(this);
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (self) self->Load(scene);
  });
}

void WindowManager::Load(platform::Scene& scene) {
  levelName = scene.name();
  levelCount = scene.buildIndex();
  StartRoutine(LoadWaiting());
}

platform::Routine WindowManager::LoadWaiting() {
  if (levelName == "Preload") co_return;
  SoundManager* sound = Managers::soundManager.get();
  if (levelName == "Menu") {
    for (;;) {
      PlayerManager* pm = Managers::playerManager.get();
      if (pm && pm->gpScript && pm->gpScript->authEnd) break;
      co_await platform::Wait::NextFrame();
    }
    if (sound) sound->LoadAudioSource();
    co_return;
  }
  if (sound) sound->LoadAudioSource();
}

}  // namespace acorn
