#pragma once

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Controls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messenger.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/FileWriter.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace platform {

// Everything one running game owns: the scenes and their objects, the clock and routines, and
// the engine services. Backends (headless or the window) drive it one frame at a time.
//
// Per frame: Start for components new since last frame; the physics steps the clock owes
// (FixedUpdate, the fixed-step systems such as physics and triggers, routines waiting for a
// physics step); Update; routines whose wait is over; LateUpdate; the frame systems; deferred
// destroys; then a pending scene load moves on.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // services
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  Messenger& messenger() { return messenger_; }
  Random& random() { return random_; }
  Prefs& prefs() { return prefs_; }
  // The one thread that keeps the data folder's files; each frame hands back what it kept.
  FileWriter& fileWriter() { return fileWriter_; }
  Log& log() { return log_; }
  AudioSystem& audio() { return audio_; }
  ControlRegistry& controls() { return controls_; }
  // The device's boot and wall clocks: simulated from the unscaled clock unless a backend
  // hands in the machine's own.
  DeviceClock& deviceClock() { return *deviceClock_; }
  void SetDeviceClock(std::unique_ptr<DeviceClock> clock) { deviceClock_ = std::move(clock); }
  SceneRegistry& sceneRegistry() { return registry_; }
  // The data folder with a trailing separator ("" when running without one).
  const std::string& persistentDataPath() const { return dataPath_; }
  void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }
  // False when the data folder can't be written (a read-only disk): the game plays on, and
  // tells the player that progress can't be saved.
  bool persistentDataWritable() const { return dataWritable_; }
  void SetPersistentDataWritable(bool writable) { dataWritable_ = writable; }
  // False in a run without a window: nothing is drawn, so work whose only reader is the
  // picture (the joints of a skinned body, the detail level of a mesh, the canvas's quads) can
  // be left out. Game state never depends on it.
  bool framesDrawn() const { return framesDrawn_; }
  // Game time in play between two autosaves.
  double autosaveSeconds() const { return autosaveSeconds_; }
  void SetAutosaveSeconds(double seconds) { autosaveSeconds_ = seconds; }
  void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }

  // objects
  GameObject& Create(std::string name);  // a root of the active scene
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // scenes
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Builds and activates a scene at once (the first scene of a run).
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  // Builds the scene over the next frame, then activates it once allowed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  bool SceneLoadPending() const { return !loads_.empty(); }
  // How long a background load's preparation may work in one frame. Infinite (the default) does
  // it all in the load's first frame, so a headless run takes the same frames on any machine;
  // a window gives it a slice of each frame, so its frames keep coming while the load works.
  void SetLoadWorkPerFrame(double milliseconds) { loadWorkMs_ = milliseconds; }
  double loadWorkPerFrame() const { return loadWorkMs_; }
  int AddSceneLoadedHandler(SceneLoadedHandler handler);
  void RemoveSceneLoadedHandler(int id);

  // frame
  void Step(float unscaledDeltaTime);
  int AddFixedStepSystem(std::function<void(float)> system);
  int AddFrameSystem(std::function<void(float)> system);
  void RemoveSystem(int id);

  // application
  void SetApplicationPaused(bool paused);
  // The normal quit path: components hear OnApplicationQuit once, then the run ends.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Lifecycle plumbing for GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void OnComponentEnabledChanged(Component& component);

 private:
  struct PendingLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> staged;
  };
  struct System {
    int id;
    bool fixed;
    std::function<void(float)> fn;
  };

  std::unique_ptr<Scene> BuildScene(int buildIndex);
  void ActivateScene(std::unique_ptr<Scene> scene);
  void ProcessLoads();
  void RunStarts();
  void FixedStep();
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void RetireComponent(Component& component);
  void CompactComponents();
  template <class Fn>
  void Guarded(Component& component, const char* hook, Fn&& fn);
  template <class Fn>
  void Tick(size_t list, uint8_t bit, const char* hook, Fn&& fn);
  void StaleTickLists();
  void Wake(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void QueueStart(Component& component);
  static void CollectDepthFirst(const GameObject& object, std::vector<GameObject*>& out);
  std::vector<Scene*> LiveScenes() const;

  Clock clock_;
  RoutineScheduler routines_;
  Messenger messenger_;
  Random random_;
  FileWriter fileWriter_;
  Prefs prefs_;
  Log log_;
  AudioSystem audio_;
  ControlRegistry controls_;
  SceneRegistry registry_;
  std::string dataPath_;
  bool dataWritable_ = true;
  bool framesDrawn_ = true;
  double autosaveSeconds_ = 120.0;
  std::unique_ptr<DeviceClock> deviceClock_ = std::make_unique<SimulatedDeviceClock>(clock_);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> retired_;  // scenes whose objects are gone this frame
  std::deque<PendingLoad> loads_;
  double loadWorkMs_ = std::numeric_limits<double>::infinity();
  std::vector<std::pair<int, SceneLoadedHandler>> sceneLoaded_;
  int nextHandlerId_ = 1;

  std::vector<Component*> components_;  // every attached component, in attach order
  // The components that take a per-frame call, in attach order; made again from components_
  // when one is attached or removed, or drops out of its call.
  struct TickList {
    std::vector<Component*> members;
    bool stale = true;
  };
  std::array<TickList, 3> tickLists_;  // fixed step, update, late update
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  bool componentsRemoved_ = false;
  std::vector<System> systems_;
  int nextSystemId_ = 1;
  double fixedAccumulator_ = 0.0;
  double lastPrefsSave_ = 0.0;
  bool quitRequested_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Scene* scene : LiveScenes()) {
    for (const auto& root : scene->roots()) {
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Scene* scene : LiveScenes()) {
    for (const auto& root : scene->roots())
      root->GetComponentsInChildren<T>(out, includeInactive);
  }
  return out;
}

}  // namespace platform
