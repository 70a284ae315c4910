/*
 * Owns the scenes, calls component hooks in a fixed order and advances the clock. Step is one
 * frame: queued Starts, as many fixed steps as time has piled up, Update, routines, LateUpdate and
 * frame systems, and only then queued destroys and scene loads. Components get Awake, OnEnable and
 * a queued Start once their object is active in a live scene. Destroyed ones are flagged first;
 * CompactComponents later takes them off the lists and frees them. A new scene is built while not
 * live, and ActivateScene swaps it in.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <exception>

namespace platform {

World::World()
    : routines_(clock_),
      active_(std::make_unique<Scene>(*this, "", -1)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
  active_->live_ = true;
  persistent_->live_ = true;
  routines_.SetErrorSink([this](const char* line) { log_.Failure(line); });
  fileWriter_.SetLog([this](const std::string& line) { log_.Write(line); });
  prefs_.SetWriter(&fileWriter_);
}

World::~World() {
  // What is still being written is kept, and told, while the components it reports to live.
  fileWriter_.Flush();
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    while (!scene->roots_.empty())
      DestroyNow(*scene->roots_.back());
  }
  CompactComponents();
}

// ---------------------------------------------------------------- lifecycle plumbing

template <class Fn>
void World::Guarded(Component& component, const char* hook, Fn&& fn) {
  // One faulty component must not take the frame loop down with it.
  try {
    fn();
  } catch (const std::exception& e) {
    log_.Failure(std::string(hook) + " failed on " + component.gameObject().name() + ": " +
                 e.what());
  }
}

void World::Wake(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  // Set before the hook, so an Awake that leads back here does not run twice and one that throws
  // is not tried again.
  c.awoken_ = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
}

// Calls OnEnable only for an awoken, enabled component whose object is active in the hierarchy.
// onEnableCalled_ keeps OnEnable and OnDisable in pairs however often this is called.
void World::Enable(Component& c) {
  if (!c.awoken_ || c.onEnableCalled_ || !c.enabled_ || c.destroyed_) return;
  if (!c.gameObject().activeInHierarchy()) return;
  c.onEnableCalled_ = true;
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  QueueStart(c);
}

void World::Disable(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  // After the hook, so routines that OnDisable itself starts are stopped too.
  routines_.StopAll(&c);
}

// Start runs once in a component's life: one enabled again after starting is not queued, nor is
// one already waiting.
void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(&c);
}

void World::StaleTickLists() {
  for (TickList& list : tickLists_)
    list.stale = true;
}

// Runs one kind of hook over a cached list, which is rebuilt from components_ only after it has
// gone stale. The argument which picks the list, and bit is the flag in ticks_ that puts a
// component on it.
template <class Fn>
void World::Tick(size_t which, uint8_t bit, const char* hook, Fn&& fn) {
  TickList& list = tickLists_[which];
  if (list.stale) {
    list.members.clear();
    for (Component* c : components_) {
      if (c->ticks_ & bit) list.members.push_back(c);
    }
    list.stale = false;
  }
  // Those attached during the loop wait for the next frame, as they always did.
  size_t count = list.members.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.members[i];
    // The list also holds disabled components, and an earlier hook in this loop may have disabled
    // or destroyed one, so the state is checked at each call.
    if (!c->started_ || !c->onEnableCalled_ || c->destroyed_) continue;
    Guarded(*c, hook, [&] { fn(*c); });
    if (!(c->ticks_ & bit)) list.stale = true;
  }
}

void World::OnComponentAttached(Component& c) {
  components_.push_back(&c);
  StaleTickLists();
  GameObject& owner = c.gameObject();
  // Components in a scene still being built, or on inactive objects, wait: ActivateScene or
  // OnActivated wakes them later.
  if (!owner.scene().live() || !owner.activeInHierarchy()) return;
  Wake(c);
  Enable(c);
}

// Parents come before their children. The object itself is added without a check, so ActivateScene
// tests its roots first; inactive children are left out with all that is below them.
void World::CollectDepthFirst(const GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(const_cast<GameObject*>(&object));
  for (const auto& c : object.children()) {
    if (c->activeSelf()) CollectDepthFirst(*c, out);
  }
}

void World::OnActivated(GameObject& object) {
  std::vector<GameObject*> objects;
  // All objects are gathered before the first hook runs, so hooks that change the tree do not
  // disturb the walk. On each object every component is awake before any is enabled, but objects
  // further down may not be awake yet.
  CollectDepthFirst(object, objects);
  for (GameObject* o : objects) {
    // Indexes, not iterators: Awake may add components to its own object.
    for (size_t i = 0; i < o->components_.size(); ++i)
      Wake(*o->components_[i]);
    for (size_t i = 0; i < o->components_.size(); ++i)
      Enable(*o->components_[i]);
  }
}

void World::OnDeactivated(GameObject& object) {
  std::vector<GameObject*> objects;
  CollectDepthFirst(object, objects);
  for (GameObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i)
      Disable(*o->components_[i]);
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  if (!c.gameObject().scene().live()) return;
  if (c.enabled_) {
    Wake(c);
    Enable(c);
  } else {
    Disable(c);
  }
}

// ---------------------------------------------------------------- objects

GameObject& World::Create(std::string name) {
  return active_->Create(std::move(name));
}

namespace {

GameObject& CopyInto(const GameObject& original, GameObject& copy) {
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.transform().SetLocalPosition(original.transform().localPosition());
  copy.transform().SetLocalRotation(original.transform().localRotation());
  copy.transform().SetLocalScale(original.transform().localScale());
  return copy;
}

}  // namespace

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  GameObject& copy = parent ? parent->CreateChild(original.name()) : Create(original.name());
  // Built inactive so every component and child exists before the first Awake.
  copy.activeSelf_ = false;
  CopyInto(original, copy);
  // The original may itself have a parent, so a copy at the top takes its world position and
  // rotation. The scale stays the local one.
  if (!parent) {
    copy.transform().SetPosition(original.transform().position());
    copy.transform().SetRotation(original.transform().rotation());
  }
  for (size_t i = 0; i < original.components_.size(); ++i) {
    const Component& c = *original.components_[i];
    if (c.destroyed_) continue;
    // cloners_ runs parallel to components_: the same index is the same component's copier. A
    // component without one is logged and left out, and the rest are still copied.
    GameObject::Cloner cloner = original.cloners_[i];
    if (!cloner) {
      log_.Failure("Instantiate: a component of " + original.name() + " cannot be copied");
      continue;
    }
    Component& made = cloner(c, copy);
    made.SetEnabled(c.enabled_);
  }
  for (const auto& child : original.children()) {
    GameObject& childCopy = Instantiate(*child, &copy);
    childCopy.SetActive(child->activeSelf());
  }
  // Last, because this can wake the whole tree. The children's own flags were set while the copy
  // was inactive, so their hooks did not run early.
  copy.SetActive(original.activeSelf());
  return copy;
}

void World::Destroy(GameObject& object) {
  if (object.destroyQueued_) return;
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Marked through the whole subtree so that the Find methods pass over it from now on, though
    // only the top object is queued and its hooks wait for FlushDestroys.
    o->destroyQueued_ = true;
    for (const auto& c : o->children())
      stack.push_back(c.get());
  }
  destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_ || component.destroyed_) return;
  component.destroyQueued_ = true;
  destroyComponents_.emplace_back(&component);
}

// Moves whole trees only: it climbs to the root first, so asking for a child keeps its parents and
// siblings too.
void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent())
    root = root->parent();
  if (&root->scene() == persistent_.get()) return;
  std::unique_ptr<GameObject> owned = root->Detach();
  if (!owned) return;
  std::vector<GameObject*> stack{owned.get()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = persistent_.get();
    for (const auto& c : o->children())
      stack.push_back(c.get());
  }
  persistent_->roots_.push_back(std::move(owned));
}

std::vector<Scene*> World::LiveScenes() const {
  // The active scene comes first, so Find prefers it when both scenes hold a match.
  return {active_.get(), persistent_.get()};
}

namespace {

template <class Match>
GameObject* FindActive(const GameObject& object, const Match& match) {
  if (!object.activeSelf()) return nullptr;
  if (match(object)) return const_cast<GameObject*>(&object);
  for (const auto& c : object.children()) {
    if (GameObject* found = FindActive(*c, match)) return found;
  }
  return nullptr;
}

template <class Match>
void FindAllActive(const GameObject& object, const Match& match, std::vector<GameObject*>& out) {
  if (!object.activeSelf()) return;
  if (match(object)) out.push_back(const_cast<GameObject*>(&object));
  for (const auto& c : object.children())
    FindAllActive(*c, match, out);
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
  auto match = [&](const GameObject& o) { return !o.destroyQueued() && o.name() == name; };
  for (Scene* scene : LiveScenes()) {
    for (const auto& root : scene->roots()) {
      if (GameObject* found = FindActive(*root, match)) return found;
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto match = [&](const GameObject& o) { return !o.destroyQueued() && o.tag() == tag; };
  for (Scene* scene : LiveScenes()) {
    for (const auto& root : scene->roots()) {
      if (GameObject* found = FindActive(*root, match)) return found;
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto match = [&](const GameObject& o) { return !o.destroyQueued() && o.tag() == tag; };
  for (Scene* scene : LiveScenes()) {
    for (const auto& root : scene->roots())
      FindAllActive(*root, match, out);
  }
  return out;
}

// Takes a component out of play without freeing it: OnDisable if it was enabled, OnDestroy if it
// ever woke, then the flag by which the loops skip it. One that never woke gets neither hook, and
// a second call does nothing.
void World::RetireComponent(Component& c) {
  if (c.destroyed_) return;
  Disable(c);
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  routines_.StopAll(&c);
  c.destroyed_ = true;
  componentsRemoved_ = true;
}

void World::DestroyNow(GameObject& object) {
  std::vector<GameObject*> objects;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    objects.push_back(o);
    o->destroyQueued_ = true;
    for (const auto& c : o->children())
      stack.push_back(c.get());
  }
  for (GameObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i)
      RetireComponent(*o->components_[i]);
  }
  // The memory goes only after the component list no longer points into it.
  if (std::unique_ptr<GameObject> owned = object.Detach()) {
    graveyardObjects_.push_back(std::move(owned));
  }
}

// The order matters: pointers leave components_ and pendingStart_ before the graveyards that own
// the memory are emptied. The tick lists point to the same components, so they are marked for a
// rebuild.
void World::CompactComponents() {
  if (!componentsRemoved_) return;
  componentsRemoved_ = false;
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  StaleTickLists();
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  graveyardComponents_.clear();
  graveyardObjects_.clear();
  retired_.clear();
}

void World::FlushDestroys() {
  // Destroy hooks may queue more destroys; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Moved out so that hooks can queue into an empty list while this batch runs. Components go
    // before objects in each round.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject& owner = c->gameObject();
      RetireComponent(*c);
      // Looked up after the hooks, which may have shifted the index. Both lists lose the same
      // entry to stay parallel.
      for (size_t i = 0; i < owner.components_.size(); ++i) {
        if (owner.components_[i].get() != c) continue;
        graveyardComponents_.push_back(std::move(owner.components_[i]));
        owner.components_.erase(owner.components_.begin() + static_cast<long>(i));
        owner.cloners_.erase(owner.cloners_.begin() + static_cast<long>(i));
        break;
      }
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.get()) DestroyNow(*o);
    }
  }
  CompactComponents();
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= registry_.Count()) {
    log_.Failure("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  ActivateScene(BuildScene(buildIndex));
}

void World::LoadScene(std::string_view name) {
  LoadScene(registry_.IndexOf(name));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= registry_.Count()) {
    log_.Failure("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    // Callers get null instead of an operation that would never finish.
    return nullptr;
  }
  loads_.push_back({buildIndex, op, nullptr});
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  int index = registry_.IndexOf(name);
  if (index < 0) {
    log_.Failure("LoadSceneAsync: no scene named " + std::string(name));
    return nullptr;
  }
  return LoadSceneAsync(index);
}

int World::AddSceneLoadedHandler(SceneLoadedHandler handler) {
  sceneLoaded_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void World::RemoveSceneLoadedHandler(int id) {
  std::erase_if(sceneLoaded_, [&](const auto& h) { return h.first == id; });
}

// The scene is not live while its builder runs, so nothing attached to it wakes before
// ActivateScene.
std::unique_ptr<Scene> World::BuildScene(int buildIndex) {
  auto scene = std::make_unique<Scene>(*this, registry_.NameOf(buildIndex), buildIndex);
  registry_.BuilderOf(buildIndex)(*scene);
  return scene;
}

// The old scene's destroy hooks run before the new one goes live, and the persistent scene stays
// as it is. Scene-loaded handlers come last, when the new active objects have had Awake and
// OnEnable but not yet Start.
void World::ActivateScene(std::unique_ptr<Scene> scene) {
  while (!active_->roots_.empty())
    DestroyNow(*active_->roots_.back());
  retired_.push_back(std::move(active_));
  active_ = std::move(scene);
  active_->live_ = true;
  std::vector<GameObject*> objects;
  for (const auto& root : active_->roots()) {
    if (root->activeSelf()) CollectDepthFirst(*root, objects);
  }
  for (GameObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i)
      Wake(*o->components_[i]);
    for (size_t i = 0; i < o->components_.size(); ++i)
      Enable(*o->components_[i]);
  }
  // Forced, so the retired scene is freed even if it held no components.
  componentsRemoved_ = true;
  CompactComponents();
  log_.Write("Scene loaded: " + active_->name() + " (build index " +
             std::to_string(active_->buildIndex()) + ")");
  // A copy, so handlers may add or remove handlers while this loop runs.
  auto handlers = sceneLoaded_;
  for (auto& [id, handler] : handlers)
    handler(*active_);
}

// Works on the front load only: one preparation call a frame until that is done, then building,
// then activation in a later frame at the earliest. Other loads wait behind it, also while
// allowSceneActivation holds it back.
void World::ProcessLoads() {
  if (loads_.empty()) return;
  PendingLoad& load = loads_.front();
  if (!load.staged) {
    if (const ScenePreparation& prepare = registry_.PreparationOf(load.buildIndex)) {
      const float done = prepare(loadWorkMs_);
      if (done < 1.0f) {
        // Preparation fills the first 0.9 of the progress: half done reads as 0.45. The step to 1
        // comes with activation.
        load.op->progress = 0.9f * std::max(0.0f, done);
        return;
      }
    }
    load.staged = BuildScene(load.buildIndex);
    load.op->progress = 0.9f;
    return;
  }
  if (!load.op->allowSceneActivation) return;
  // load refers into loads_, so what is needed is taken out before the pop. The pop and the done
  // flag come before activation, because its hooks may queue further loads or look at the
  // operation.
  std::unique_ptr<Scene> scene = std::move(load.staged);
  std::shared_ptr<AsyncOperation> op = load.op;
  loads_.pop_front();
  op->progress = 1.0f;
  op->isDone = true;
  ActivateScene(std::move(scene));
}

// ---------------------------------------------------------------- frame

int World::AddFixedStepSystem(std::function<void(float)> system) {
  systems_.push_back({nextSystemId_, true, std::move(system)});
  return nextSystemId_++;
}

int World::AddFrameSystem(std::function<void(float)> system) {
  systems_.push_back({nextSystemId_, false, std::move(system)});
  return nextSystemId_++;
}

void World::RemoveSystem(int id) {
  std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void World::RunStarts() {
  // The size is read afresh each turn, so a component that is queued inside a Start is started in
  // this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    c->startQueued_ = false;
    // One disabled in the meantime is dropped, not kept; the next Enable queues it again.
    if (c->started_ || c->destroyed_ || !c->onEnableCalled_) continue;
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  pendingStart_.clear();
}

void World::FixedStep() {
  float frameDelta = clock_.deltaTime;
  double frameTime = clock_.time;
  clock_.inFixedStep = true;
  clock_.fixedStepCount++;
  clock_.fixedTime += clock_.fixedDeltaTime;
  // Inside a physics step the step is the frame time, as game code expects.
  clock_.deltaTime = clock_.fixedDeltaTime;
  clock_.time = clock_.fixedTime;
  Tick(0, Component::kTicksFixed, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].fixed) systems_[i].fn(clock_.fixedDeltaTime);
  }
  routines_.ResumeFixedStep();
  clock_.inFixedStep = false;
  clock_.deltaTime = frameDelta;
  clock_.time = frameTime;
}

void World::Step(float unscaledDeltaTime) {
  // Counted at the start so that a wait begun between frames (by a test, a scene load or a
  // backend) already counts as begun in the previous frame.
  clock_.frameCount++;
  float real = std::max(0.0f, unscaledDeltaTime);
  clock_.unscaledDeltaTime = real;
  clock_.unscaledTime += real;
  // The cap comes before the scale: 2 s real with a maximum of 0.1 and a scale of 0.5 gives 0.05.
  // It limits how many fixed steps a long stall can pile up.
  float scaled = std::min(real, clock_.maximumDeltaTime) * std::max(0.0f, clock_.timeScale);
  clock_.deltaTime = scaled;
  clock_.time += scaled;

  fileWriter_.Poll();
  RunStarts();
  fixedAccumulator_ += scaled;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The 1e-7 lets a
  // step run when rounding leaves the sum just short of it. A step of zero is ruled out because
  // the loop would never end.
  while (clock_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= clock_.fixedDeltaTime) {
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    FixedStep();
  }

  Tick(1, Component::kTicksUpdate, "Update", [](Component& c) { c.Update(); });
  routines_.ResumeFrame();
  Tick(2, Component::kTicksLate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) {
    // Frame systems get the real time, so they keep moving when timeScale is 0.
    if (!systems_[i].fixed) systems_[i].fn(real);
  }
  // After the frame's hooks, so an object destroyed in Update can still get its LateUpdate.
  FlushDestroys();
  ProcessLoads();
  // At most one save a second, measured in unscaled time so that a stopped game clock does not
  // hold it up.
  if (prefs_.Dirty() && clock_.unscaledTime - lastPrefsSave_ >= 1.0) {
    prefs_.Save();
    lastPrefsSave_ = clock_.unscaledTime;
  }
  fileWriter_.EndFrame();
}

// ---------------------------------------------------------------- application

void World::SetApplicationPaused(bool paused) {
  // Counted first: components attached by a hook are not told of this change.
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->awoken_ || !c->onEnableCalled_ || c->destroyed_) continue;
    Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
  prefs_.Save();
}

void World::Quit() {
  if (quitRequested_) return;
  // Set first, so a quit hook that calls Quit again returns at once.
  quitRequested_ = true;
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->awoken_ || !c->onEnableCalled_ || c->destroyed_) continue;
    Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  prefs_.Save();
  // The run ends only once its last saves are on the disk (or are known to have failed).
  fileWriter_.Flush();
}

}  // namespace platform
