// The scene singleton base and the ray-caster switch of the screens.
#include "ui/scene_singleton.h"

#include "platform/flow/state_machine.h"
#include "platform/ui/ui_graphic_raycaster.h"
#include "tests/ui/ui_fixture.h"
#include "ui/toggle_graphic_raycaster.h"

namespace {

class Registry : public BraceUI::SceneSingleton<Registry> {
 public:
  // Static, so it counts across instances and tests; the fixture sets it back to zero for each
  // test.
  static inline int inits = 0;
  void Init() override { ++inits; }
};

class SceneSingletonTest : public UiFixture {
 protected:
  // The singleton's state is static and outlives a test, so it is cleared before the body runs.
  // Otherwise an instance or an "already initialised" mark from an earlier test would decide the
  // results here.
  SceneSingletonTest() {
    Registry::ResetForTests();
    Registry::inits = 0;
  }
  // Runs before the base fixture's members are destroyed, so the static state is cleared while the
  // engine still exists.
  ~SceneSingletonTest() override { Registry::ResetForTests(); }
};

TEST_F(SceneSingletonTest, TheSceneOneIsFoundAndInitialisedOnceForTheWholeProcess) {
  Registry* placed = scene->CreateObject("Holder").AddComponent<Registry>();
  EXPECT_EQ(Registry::instance(), placed);
  EXPECT_EQ(Registry::instance(), placed);
  EXPECT_FALSE(Registry::isTemporaryInstance);
  EXPECT_EQ(Registry::inits, 1);

  // Gone with its object: a temporary one takes its place, not initialised again.
  placed->gameObject().Destroy();
  Frames(1);
  Registry* made = Registry::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Registry::isTemporaryInstance);
  EXPECT_EQ(made->gameObject().name(), "Registry");
  // The count stays at 1 although the instance is a new one: a replacement has to work without its
  // own Init() call.
  EXPECT_EQ(Registry::inits, 1);
}

TEST_F(SceneSingletonTest, WithNoneInTheSceneOneIsMadeAndInitialised) {
  Registry* made = Registry::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Registry::isTemporaryInstance);
  EXPECT_EQ(&made->gameObject().scene(), scene);
  EXPECT_EQ(Registry::inits, 1);
}

TEST_F(SceneSingletonTest, AScreenWhoseRayCasterIsOffTakesNoPressUntilItIsOnAgain) {
  GameObject& screen = scene->CreateObject("Screen", canvas);
  screen.AddComponent<UiGraphicRaycaster>();
  auto* button = scene->CreateObject("Go", &screen).AddComponent<UiButton>();
  int presses = 0;
  button->onClick.Add([&] { ++presses; });
  GameObject& flowObject = scene->CreateObject("Flow");
  auto* fsm = flowObject.AddComponent<StateMachineHost>();
  auto& off = fsm->AddState("Off").AddAction<ToggleGraphicRaycaster>();
  off.uiObject = &screen;
  off.shouldDisable = true;
  auto& on = fsm->AddState("On").AddAction<ToggleGraphicRaycaster>();
  on.uiObject = &screen;
  // One without a ray-caster only finishes.
  auto& none = fsm->AddState("None").AddAction<ToggleGraphicRaycaster>();
  none.uiObject = &flowObject;
  fsm->SetStartState("Off");
  // Enters "Off" before the press is queued, so the ray-caster is already disabled when the press
  // is handled.
  Frames(1);

  engine.gestures().QueueButton("Go");
  Frames(1);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(off.finished());
  fsm->SetState("On");
  engine.gestures().QueueButton("Go");
  Frames(1);
  // One press, not two: the press queued while the ray-caster was off is dropped, not delivered
  // late.
  EXPECT_EQ(presses, 1);
  fsm->SetState("None");
  Frames(1);
  EXPECT_TRUE(none.finished());
}

}  // namespace
