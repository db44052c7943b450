/*
 * Checks which callbacks a component gets, in what order and in which frame. Probes add
 * "tag.Callback" to one shared list while the engine steps, and the tests compare or count its
 * entries. Through a probe's onUpdate hook a test can switch, add or destroy things while the
 * scene is in the middle of its updates. Further tests cover component lookup by type and the
 * number of fixed steps in a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace {

// Shared by all probes so that the order between components shows as well. It outlives a single
// test, which is why SetUp clears it.
std::vector<std::string> calls;

struct Probe : Component {
  explicit Probe(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
  // Logged before the hook runs, so a probe that switches itself off in the hook still has its
  // Update entry.
  void Update() override {
    calls.push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
  std::function<void()> onUpdate;
};

// Looks for the Probe when it wakes, so seen tells whether the Probe was already there at that
// moment.
struct Companion : Component {
  Probe* seen = nullptr;
  void Awake() override { seen = GetComponent<Probe>(); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    engine.scenes().Register("Test", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Test");
  }
  size_t Count(const std::string& c) { return static_cast<size_t>(std::count(calls.begin(), calls.end(), c)); }
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(LifecycleTest, OrderOfCallbacksInOneFrame) {
  GameObject& o = scene->CreateObject("o");
  o.AddComponent<Probe>("a");
  // Long enough for exactly one fixed step, which comes after Start and before Update.
  engine.Step(0.025f);
  std::vector<std::string> expected{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilCompanionsExist) {
  scene->BeginBuild();
  GameObject& o = scene->CreateObject("o");
  // Added ahead of the Probe on purpose: outside a build it would wake at once and find nothing.
  auto* companion = o.AddComponent<Companion>();
  o.AddComponent<Probe>("p");
  EXPECT_TRUE(calls.empty());
  scene->EndBuild();
  EXPECT_NE(companion->seen, nullptr);
  EXPECT_EQ(calls.front(), "p.Awake");
}

TEST_F(LifecycleTest, DisableDuringUpdateStopsLaterCallbacksThisFrame) {
  GameObject& o = scene->CreateObject("o");
  auto* a = o.AddComponent<Probe>("a");
  auto* b = o.AddComponent<Probe>("b");
  // Keeps the hook from switching b off again in the second step.
  bool once = true;
  a->onUpdate = [&] {
    // b comes after a, so its Update in this frame is still ahead and gets dropped.
    if (once) b->SetEnabled(false);
    once = false;
  };
  engine.Step(0.01f);
  EXPECT_EQ(Count("b.OnDisable"), 1u);
  EXPECT_EQ(Count("b.Update"), 0u);
  EXPECT_EQ(Count("b.LateUpdate"), 0u);
  b->SetEnabled(true);
  // The first OnEnable came when b was added, the second comes from the line above.
  EXPECT_EQ(Count("b.OnEnable"), 2u);
  engine.Step(0.01f);
  EXPECT_EQ(Count("b.Start"), 1u);  // once per component, however often it is enabled
  EXPECT_EQ(Count("b.Update"), 1u);
}

// Switching components on and off while the frame's updates run: a started component switched on
// runs this frame only when it comes after the one that switched it on; the rest keep their turn.
TEST_F(LifecycleTest, SwitchingDuringUpdateKeepsTheOrder) {
  // The actor switches the target on or off from its own Update. Both are indexes into the four
  // probes, and expected holds the Update entries of that one pass.
  struct Case {
    int actor, target;
    bool on;
    std::vector<std::string> expected;
  };
  // In the first case p0 switches on p2, whose turn is still to come, so p2 runs. In the second p2
  // switches on p0, whose turn has passed, so p0 is missing. Switching off drops p2 when p1 does
  // it in advance, but not p1 when it does it to itself or when p2 does it afterwards.
  const std::vector<Case> cases{
      {0, 2, true, {"p0.Update", "p1.Update", "p2.Update", "p3.Update"}},
      {2, 0, true, {"p1.Update", "p2.Update", "p3.Update"}},
      {1, 1, false, {"p0.Update", "p1.Update", "p2.Update", "p3.Update"}},
      {1, 2, false, {"p0.Update", "p1.Update", "p3.Update"}},
      {2, 1, false, {"p0.Update", "p1.Update", "p2.Update", "p3.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.actor << " switches " << c.target << (c.on ? " on" : " off"));
    // Removes the probes of the previous round, which would otherwise log under the same tags.
    scene->DestroyAll();
    GameObject& o = scene->CreateObject("o");
    std::vector<Probe*> probes;
    for (int i = 0; i < 4; ++i) probes.push_back(o.AddComponent<Probe>("p" + std::to_string(i)));
    // Gets Start out of the way, since a component that has not started waits for its first frame
    // instead.
    engine.Step(0.01f);
    if (c.on) probes[c.target]->SetEnabled(false);
    bool once = true;
    // The hook refers to locals of this round, so the probe must not update once the round is
    // over.
    probes[c.actor]->onUpdate = [&] {
      if (once) probes[c.target]->SetEnabled(c.on);
      once = false;
    };
    calls.clear();
    // Runs the update pass alone. The switches still log OnEnable or OnDisable, which are filtered
    // out next.
    scene->Update();
    std::erase_if(calls, [](const std::string& call) { return !call.ends_with(".Update"); });
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(LifecycleTest, StartWaitsForTheFirstEnable) {
  GameObject& o = scene->CreateObject("o");
  auto* b = o.AddComponent<Probe>("b");
  // Switched off before the first step, so Start has not run yet.
  b->SetEnabled(false);
  engine.Step(0.01f);
  EXPECT_EQ(Count("b.Start"), 0u);
  b->SetEnabled(true);
  engine.Step(0.01f);
  EXPECT_EQ(Count("b.Start"), 1u);
  EXPECT_EQ(Count("b.Update"), 1u);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToFrameEnd) {
  GameObject& o = scene->CreateObject("o");
  GameObject& child = scene->CreateObject("child", &o);
  auto* a = o.AddComponent<Probe>("a");
  child.AddComponent<Probe>("c");
  a->onUpdate = [&] {
    if (!o.isDestroyed()) o.Destroy();
  };
  engine.Step(0.01f);
  // Destroyed at the end of the frame: this frame's LateUpdate still ran.
  EXPECT_EQ(Count("a.LateUpdate"), 1u);
  EXPECT_EQ(Count("a.OnDestroy"), 1u);
  // The child goes with its parent, which is also why the object count drops to 0.
  EXPECT_EQ(Count("c.OnDestroy"), 1u);
  EXPECT_EQ(scene->objectCount(), 0u);
  engine.Step(0.01f);
  EXPECT_EQ(Count("a.Update"), 1u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& o = scene->CreateObject("o");
  auto* a = o.AddComponent<Probe>("a");
  a->onUpdate = [&] {
    // Awake runs inside AddComponent, so its entry can serve as the guard against adding a second
    // probe. Start and Update wait for the next step.
    if (Count("n.Awake") == 0) o.AddComponent<Probe>("n");
  };
  engine.Step(0.01f);
  EXPECT_EQ(Count("n.Awake"), 1u);
  EXPECT_EQ(Count("n.Update"), 0u);
  engine.Step(0.01f);
  EXPECT_EQ(Count("n.Start"), 1u);
  EXPECT_EQ(Count("n.Update"), 1u);
}

TEST_F(LifecycleTest, ActivationInHierarchy) {
  GameObject& parent = scene->CreateObject("parent");
  GameObject& child = scene->CreateObject("child", &parent);
  parent.SetActive(false);
  child.AddComponent<Probe>("c");
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(Count("c.Awake"), 0u);  // woken only once active
  // The delayed Awake and the first OnEnable both happen here.
  parent.SetActive(true);
  EXPECT_EQ(Count("c.Awake"), 1u);
  EXPECT_EQ(Count("c.OnEnable"), 1u);
  parent.SetActive(false);
  EXPECT_EQ(Count("c.OnDisable"), 1u);
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Count("c.OnEnable"), 1u);  // child itself still inactive
}

TEST_F(LifecycleTest, RemovingAComponentDuringUpdate) {
  GameObject& o = scene->CreateObject("o");
  auto* a = o.AddComponent<Probe>("a");
  auto* b = o.AddComponent<Probe>("b");
  a->onUpdate = [&] {
    if (!b->isDestroyed()) b->Destroy();
  };
  engine.Step(0.01f);
  EXPECT_EQ(Count("b.OnDestroy"), 1u);
  std::vector<Probe*> left;
  // The removed component is gone from the object's list by the end of the step.
  o.GetComponents(left);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], a);
}

// Plain and FromPlain are there to be passed over: a lookup of Sealed must not be misled by a
// component of another type standing first.
struct Plain : Component {};
struct Sealed final : Component {};
struct FromPlain : Plain {};

// Lookups of a final type find the first live one of exactly that type, here or above, as any lookup.
TEST_F(LifecycleTest, LookupsOfAFinalTypeFindTheFirstLiveOne) {
  // SEALED_GONE stands for a Sealed that is destroyed right after it was added, so lookups have to
  // skip it.
  enum Kind { PLAIN, SEALED, FROM_PLAIN, SEALED_GONE };
  struct Case {
    std::vector<Kind> parent;
    std::vector<Kind> child;
    int foundInChild;   // index into the child's list, or -1
    int foundInParent;  // index into the parent's list, or -1 (asked from the child, when not in it)
    size_t sealedInChild;
  };
  // In the last row the child has no Sealed and the first one of the parent is destroyed, so the
  // result is index 2 of the parent. In the row before it, index 0 of the child is destroyed and
  // index 1 is found.
  const Case cases[] = {
      {{}, {PLAIN, SEALED}, 1, -1, 1},
      {{}, {SEALED, SEALED}, 0, -1, 2},
      {{}, {PLAIN, FROM_PLAIN}, -1, -1, 0},
      {{}, {}, -1, -1, 0},
      {{SEALED}, {PLAIN}, -1, 0, 0},
      {{PLAIN, FROM_PLAIN, SEALED}, {FROM_PLAIN}, -1, 2, 0},
      {{}, {SEALED_GONE, SEALED}, 1, -1, 1},
      {{SEALED_GONE, PLAIN, SEALED}, {PLAIN}, -1, 2, 0},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(n);
    GameObject& parent = scene->CreateObject("parent");
    GameObject& child = scene->CreateObject("child");
    child.SetParent(&parent);
    auto add = [](GameObject& o, const std::vector<Kind>& kinds) {
      std::vector<Component*> made;
      for (Kind k : kinds) {
        if (k == PLAIN) made.push_back(o.AddComponent<Plain>());
        if (k == FROM_PLAIN) made.push_back(o.AddComponent<FromPlain>());
        if (k == SEALED || k == SEALED_GONE) made.push_back(o.AddComponent<Sealed>());
        // The pointer stays in the list so that the indexes in Case still fit; it is not followed
        // afterwards.
        if (k == SEALED_GONE) made.back()->Destroy();
      }
      return made;
    };
    std::vector<Component*> inParent = add(parent, c.parent);
    std::vector<Component*> inChild = add(child, c.child);
    // Lets the destroyed components leave their objects before the lookups.
    engine.Step(0.01f);
    // The object itself comes before its parent, so a match in the child wins.
    Component* expected = c.foundInChild >= 0 ? inChild[static_cast<size_t>(c.foundInChild)]
                          : c.foundInParent >= 0 ? inParent[static_cast<size_t>(c.foundInParent)]
                                                 : nullptr;
    EXPECT_EQ(child.GetComponentInParent<Sealed>(), expected);
    // GetComponent doesn't look upwards: a Sealed found in the parent alone gives null here.
    EXPECT_EQ(child.GetComponent<Sealed>(), c.foundInChild >= 0 ? expected : nullptr);
    std::vector<Sealed*> all;
    child.GetComponents(all);
    EXPECT_EQ(all.size(), c.sealedInChild);
    // Takes the child along, so the next case starts with new objects.
    parent.Destroy();
    engine.Step(0.01f);
  }
}

TEST_F(LifecycleTest, FixedStepsFollowTimeScale) {
  GameObject& o = scene->CreateObject("o");
  o.AddComponent<Probe>("a");
  engine.time().SetTimeScale(0.5f);
  engine.time().fixedDeltaTime = 0.0125f;
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60);
  // One second of real time at half speed: 0.5 s of game time in steps of 0.0125 s.
  EXPECT_NEAR(static_cast<double>(Count("a.FixedUpdate")), 40.0, 1.0);
  engine.time().SetTimeScale(0);
  calls.clear();
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(Count("a.FixedUpdate"), 0u);
  // Update follows frames and not game time, so it still runs once in each of the ten.
  EXPECT_EQ(Count("a.Update"), 10u);
}

TEST_F(LifecycleTest, StallDoesNotCatchUp) {
  GameObject& o = scene->CreateObject("o");
  o.AddComponent<Probe>("a");
  // A frame of 5 s holds far more fixed steps than one frame may run, so the limit has to cut them
  // off.
  engine.Step(5.0f);
  EXPECT_LE(Count("a.FixedUpdate"), static_cast<size_t>(Time::MAX_FIXED_STEPS_PER_FRAME));
  calls.clear();
  engine.Step(0.025f);
  // The time cut off must not be made up later: a normal frame after the stall is back to two
  // fixed steps at most.
  EXPECT_LE(Count("a.FixedUpdate"), 2u);
}

}  // namespace
