// The tutorial switch: the preference "TUTORIAL" read by the run, ended by the
// tutorial's end, and flipped on the settings screen.
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_toggle.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"
#include "track/tutorial_tasks.h"
#include "track/tutorial_toggle.h"
#include "track_fixture.h"

namespace {

// Checks one stored integer from three sides: the graph action that reads it, the action that ends
// the tutorial, and the settings toggle that flips it. Only the value 1 means off; a missing key
// or another number means on. The graph actions go through RunAction, which runs a single action
// for one tick and hands it back so that its result can be read.
constexpr const char* KEY = TutorialChecker::TUTORIAL_KEY;

// Restarts and ticks the host by hand, so the action has had its one tick on return without any
// engine frame. ActionInto points the returned pointer at the action inside the host's graph, so
// use it only while the scene lives. An action that finishes at once leaves stillRunning false.
template <class T>
T* RunAction(Scene& scene, bool& stillRunning) {
  auto* host = scene.CreateObject("Graph").AddComponent<BehaviourGraphHost>();
  T* action = nullptr;
  host->SetGraph(GraphBuilder::ActionInto<T>(action));
  host->Restart();
  host->Tick();
  stillRunning = host->isRunning();
  return action;
}

class TutorialSwitchTest : public TrackFixture {
 protected:
  bool IsTutorial() {
    bool running = true;
    auto* checker = RunAction<TutorialChecker>(*scene, running);
    EXPECT_FALSE(running);
    return checker->isTutorial.value();
  }
  Preferences& Prefs() { return engine.preferences(); }
};

TEST_F(TutorialSwitchTest, OnUnlessThePreferenceIsOne) {
  ASSERT_FALSE(Prefs().HasKey(KEY));
  EXPECT_TRUE(IsTutorial()) << "absent";
  struct Case {
    int stored;
    bool on;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{-1, true}}) {
    Prefs().SetInt(KEY, c.stored);
    EXPECT_EQ(IsTutorial(), c.on) << c.stored;
  }
}

TEST(TutorialEndTest, EndingTheTutorialSavesItOffAtOnce) {
  ScopedTempDir dir;
  // This test has an engine of its own with a known data folder, because it opens the save file
  // directly.
  EngineOptions o;
  o.dataDir = dir.Path().string();
  Engine engine(o);
  engine.scenes().Register("T", [](Scene&) {});
  Scene& scene = engine.scenes().LoadSceneNow("T");
  bool running = true;
  RunAction<TutorialEnd>(scene, running);
  EXPECT_FALSE(running);
  // Read back from the save while the game still runs (as after a crash of the
  // app).
  EXPECT_EQ(SaveSnapshot::Read(dir.Path() / "save.db").Preference(KEY).value_or(0), 1);
}

TEST_F(TutorialSwitchTest, TheSettingsToggleShowsAndWritesTheSwitch) {
  scene->BeginBuild();
  GameObject& o = Make("TutorialToggle");
  auto* toggle = o.AddComponent<UiToggle>();
  auto* tutorial = o.AddComponent<TutorialToggle>();
  tutorial->buttonToggle = toggle;
  // Wires the toggle as the settings screen needs it: each flip calls ToggleTutorial, which writes
  // the preference.
  toggle->onValueChanged.Add([tutorial](bool) { tutorial->ToggleTutorial(); });
  scene->EndBuild();

  struct Case {
    std::optional<int> stored;
    bool shownOn;
  };
  for (Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
    if (c.stored)
      Prefs().SetInt(KEY, *c.stored);
    else
      Prefs().DeleteKey(KEY);
    tutorial->onShow();
    EXPECT_EQ(toggle->isOn(), c.shownOn);
    // A missing key is taken as 0, the same as a stored "on".
    EXPECT_EQ(tutorial->initVal, c.stored.value_or(0));
  }
  // The last case left 1 stored and the toggle off, so this flip turns the tutorial on and writes
  // 0.
  toggle->Flip();  // off -> on
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs().GetInt(KEY, -1), 0);
  EXPECT_TRUE(IsTutorial());
  toggle->Flip();
  EXPECT_EQ(Prefs().GetInt(KEY, -1), 1);
  EXPECT_FALSE(IsTutorial());
}

}  // namespace
