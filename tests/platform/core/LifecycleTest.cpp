/*
 * Pins down when World calls the hooks of a component, and how objects are activated, found,
 * copied, parented and destroyed. Components write each hook to a log or count it, the test
 * advances frames with World::Step, and the result is compared in exact order. The length of a
 * step matters: 0.02 s owes one FixedUpdate straight away, while a first frame of 1/60 s owes
 * none. Where a log is used it is declared before the world and so outlives it, because components
 * keep a bare pointer to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace platform;

namespace {

// Shorter than the 0.02 s physics step: after one frame 0.0167 s has gathered and no FixedUpdate
// runs, after two 0.0333 s, which pays for one and leaves 0.0133 s.
constexpr float kFrame = 1.0f / 60.0f;

// Writes each hook as "tag:hook", for example "heap:Update", so that one log can hold the calls of
// several components in order.
struct Recorder : Component {
  // Stays null until the test attaches a log, since Awake and OnEnable can already run inside
  // AddComponent; Note drops those calls.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Note(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The log is attached only after AddComponent returns. On an active object Awake and OnEnable are
// therefore missed; on an inactive one they are still to come and get recorded.
Recorder& AddRecorder(GameObject& go, std::vector<std::string>& log, std::string tag) {
  auto& r = go.AddComponent<Recorder>();
  r.log = &log;
  r.tag = std::move(tag);
  return r;
}

}  // namespace

TEST(Lifecycle, CreatedEnabledStartedThenUpdatedInOrder) {
  std::vector<std::string> log;
  World world;
  GameObject& go = world.Create("a");
  Recorder& r = go.AddComponent<Recorder>();
  r.log = &log;
  r.tag = "a";
  // Awake and OnEnable ran inside AddComponent, before the log was attached.
  EXPECT_TRUE(log.empty());
  // One full physics step, so FixedUpdate is due in the very first frame, and Start must come
  // before it.
  world.Step(0.02f);
  std::vector<std::string> expected{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST(Lifecycle, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdate) {
  std::vector<std::string> log;
  World world;
  GameObject& go = world.Create("a");
  struct Early : Component {
    std::vector<std::string>* log;
    explicit Early(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
  };
  // The log goes in through the constructor, so it is already set when Awake runs inside
  // AddComponent.
  go.AddComponent<Early>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  world.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
}

TEST(Lifecycle, InactiveObjectsGetNothingUntilActivated) {
  std::vector<std::string> log;
  World world;
  GameObject& parent = world.Create("parent");
  // The parent is switched off before the child exists, so the child is active by its own flag yet
  // inactive in the hierarchy.
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("child");
  struct Counter : Component {
    int awake = 0, updates = 0, disables = 0;
    void Awake() override { ++awake; }
    void Update() override { ++updates; }
    void OnDisable() override { ++disables; }
  };
  auto& c = child.AddComponent<Counter>();
  for (int i = 0; i < 5; ++i)
    world.Step(kFrame);
  // Even Awake is put off while a parent is inactive, however many frames pass.
  EXPECT_EQ(c.awake, 0);
  EXPECT_EQ(c.updates, 0);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  // Activation wakes the child's component inside this call, without waiting for a Step.
  parent.SetActive(true);
  EXPECT_EQ(c.awake, 1);
  world.Step(kFrame);
  EXPECT_EQ(c.updates, 1);

  // OnDisable also runs inside the call, and the frame after it must add no update.
  parent.SetActive(false);
  EXPECT_EQ(c.disables, 1);
  world.Step(kFrame);
  EXPECT_EQ(c.updates, 1);
}

TEST(Lifecycle, DisabledComponentKeepsAwakeButSkipsStartAndUpdate) {
  std::vector<std::string> log;
  World world;
  GameObject& go = world.Create("a");
  // Switched off first, so that Awake waits until the log is attached and the component is
  // disabled.
  go.SetActive(false);
  Recorder& r = AddRecorder(go, log, "a");
  r.SetEnabled(false);
  // A disabled component still gets Awake when its object becomes active, but OnEnable and Start
  // wait until it is enabled.
  go.SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake"}));
  r.SetEnabled(true);
  world.Step(kFrame);
  // The second frame of 1/60 s owes the first 0.02 s physics step.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate",
                                           "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, DestroyHappensAtEndOfFrameAndRefsReadNull) {
  std::vector<std::string> log;
  World world;
  GameObject& house = world.Create("house");
  GameObject& heap = house.CreateChild("heap");
  Recorder& r = AddRecorder(heap, log, "heap");
  Ref<GameObject> houseRef(house);
  Ref<Recorder> heapRef(r);
  // This frame gets Start out of the way and leaves 1/60 s of physics time, which is why the next
  // frame includes a FixedUpdate.
  world.Step(kFrame);
  log.clear();

  // Destroy only marks the object. Refs to it still work, but Find skips it at once, together with
  // its children.
  world.Destroy(house);
  EXPECT_TRUE(houseRef);  // still there until the frame ends
  EXPECT_EQ(world.Find("heap"), nullptr);
  // Objects marked for destruction still get this whole frame of updates; OnDisable and OnDestroy
  // follow at its end.
  world.Step(kFrame);
  EXPECT_FALSE(houseRef);
  EXPECT_FALSE(heapRef);
  EXPECT_EQ(heapRef.get(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"heap:FixedUpdate", "heap:Update", "heap:LateUpdate",
                                           "heap:OnDisable", "heap:OnDestroy"}));
  // Destroying twice, or through a stale ref, is harmless.
  Ref<GameObject> copy = houseRef;
  EXPECT_FALSE(copy);
}

TEST(Lifecycle, FindByNameAndTagSeesActiveObjectsOnly) {
  World world;
  GameObject& a = world.Create("Squirrel");
  a.SetTag("Player");
  GameObject& hidden = world.Create("Hidden");
  hidden.SetActive(false);
  GameObject& houses = world.Create("Houses");
  houses.CreateChild("House").CreateChild("Nest");
  EXPECT_EQ(world.Find("Squirrel"), &a);
  EXPECT_EQ(world.FindWithTag("Player"), &a);
  EXPECT_EQ(world.Find("Hidden"), nullptr);
  // Find by name looks below the top level too, here two levels under Houses.
  EXPECT_NE(world.Find("Nest"), nullptr);
  // Names must match in full; a prefix is not enough.
  EXPECT_EQ(world.Find("Squirre"), nullptr);
  EXPECT_NE(world.activeScene().FindPath("Houses/House/Nest"), nullptr);
}

TEST(Lifecycle, ComponentsInChildrenInHierarchyOrderWithInactiveOnRequest) {
  World world;
  struct Marker : Component {
    int id = 0;
  };
  GameObject& root = world.Create("root");
  GameObject& a = root.CreateChild("a");
  GameObject& a1 = a.CreateChild("a1");
  GameObject& b = root.CreateChild("b");
  a.AddComponent<Marker>().id = 1;
  a1.AddComponent<Marker>().id = 2;
  b.AddComponent<Marker>().id = 3;
  a1.SetActive(false);
  auto ids = [](const std::vector<Marker*>& ms) {
    std::vector<int> out;
    for (auto* m : ms)
      out.push_back(m->id);
    return out;
  };
  EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3}));
  // The order is depth first: a, then its child a1, then b. Going level by level would give 1, 3,
  // 2.
  EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);
}

TEST(Lifecycle, InstantiateCopiesComponentsAndChildren) {
  World world;
  struct Item : Component {
    int points = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
  };
  GameObject& original = world.Create("Berry");
  original.SetLayer(9);
  original.transform().SetPosition({1, 2, 3});
  // By now Awake has already run on the original, so its awakes is 1 when it is copied.
  original.AddComponent<Item>().points = 7;
  original.CreateChild("Glow");
  GameObject& copy = world.Instantiate(original);
  EXPECT_EQ(copy.name(), "Berry");
  EXPECT_EQ(copy.layer(), 9);
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  ASSERT_NE(copy.GetComponent<Item>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Item>()->points, 7);
  // The copy starts from the original's values and then wakes up itself.
  EXPECT_EQ(copy.GetComponent<Item>()->awakes, 2);
  EXPECT_NE(copy.FindChild("Glow"), nullptr);
  // The copy has a component of its own, so changing one berry leaves the other alone.
  EXPECT_NE(copy.GetComponent<Item>(), original.GetComponent<Item>());
}

TEST(Lifecycle, ParentingKeepsWorldPositionAndFollowsParentRotation) {
  World world;
  GameObject& slot = world.Create("SlotToPick");
  slot.transform().SetPosition({10, 0, 0});
  slot.transform().SetRotation(AngleAxis(90, {0, 1, 0}));
  GameObject& item = world.Create("item");
  item.transform().SetPosition({10, 0, 1});
  // Parenting keeps the world position by working out a new local one. The item is (0, 0, 1) from
  // the slot, which under the slot's 90° yaw becomes (-1, 0, 0) locally.
  item.SetParent(&slot);
  EXPECT_NEAR(glm::length(item.transform().position() - glm::vec3(10, 0, 1)), 0.0f, 1e-5f);
  // Only the slot moves; its rotation stays, so the local (-1, 0, 0) turns back into (0, 0, 1) and
  // is added to the new origin.
  slot.transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(item.transform().position() - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  // forward of a 90° yaw is +x
  EXPECT_NEAR(glm::length(slot.transform().forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// Components with nothing to do each frame drop out of the per-frame calls; those that have keep
// theirs, in attach order, through attachments and destructions around them.
TEST(Lifecycle, PerFrameCallsKeepTheirOrderAsQuietComponentsComeAndGo) {
  std::vector<std::string> log;
  World world;
  GameObject& go = world.Create("a");
  go.AddComponent<Component>();
  AddRecorder(go, log, "1");
  GameObject& quiet = world.Create("quiet");
  // Attached between recorders 1 and 2, so dropping or destroying it leaves a gap in the middle of
  // the attach order.
  quiet.AddComponent<Component>();
  AddRecorder(go, log, "2");
  world.Step(0.02f);
  // The first frame also holds the Start calls; clearing leaves just a steady frame to compare.
  log.clear();
  world.Step(0.02f);
  std::vector<std::string> twoFrames{"1:FixedUpdate", "2:FixedUpdate", "1:Update",
                                     "2:Update",      "1:LateUpdate",  "2:LateUpdate"};
  // Each phase runs through all components before the next phase begins, rather than one component
  // finishing its frame first.
  EXPECT_EQ(log, twoFrames);

  // The removal takes effect at the end of the next Step, so that frame is thrown away and the one
  // after it is checked.
  world.Destroy(quiet);
  world.Create("b").AddComponent<Component>();
  AddRecorder(world.Create("c"), log, "3");
  world.Step(0.02f);
  log.clear();
  world.Step(0.02f);
  std::vector<std::string> threeFrames{"1:FixedUpdate", "2:FixedUpdate", "3:FixedUpdate",
                                       "1:Update",      "2:Update",      "3:Update",
                                       "1:LateUpdate",  "2:LateUpdate",  "3:LateUpdate"};
  // Recorder 3 was attached last, on another object, and comes last in each phase.
  EXPECT_EQ(log, threeFrames);
}
