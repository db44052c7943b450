/*
 * Checks the results screen, where six run values are turned into lines and a weighted total. The
 * values live in world variables; the display handler either fills all texts at once or reveals
 * line after line, with the score updater adding each line to the TotalScore variable and a
 * count-up showing it. The last tests cover the stars, which appear according to the number earned
 * and hold back a state machine until their show animation is over. A frame is 1/20 s here, and
 * the world variables are registered before a test touches them.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/analytics.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "run/result_display_handler.h"
#include "run/result_star.h"
#include "run/show_result_star_action.h"
#include "run/total_score_updater.h"
#include "ui/tween_animate_int.h"
#include "worldvars/world_variable_result_int.h"

namespace {

constexpr float FRAME = 1 / 20.f;
// The order matters: it fixes the index of each line in the handler's lists and of each value in
// SetExampleRun.
const char* LINE_VARIABLES[] = {"Distance", "Score", "CoinsCollected", "HighFive", "GapsJumped", "GoalsCompleted"};

class ResultsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
    for (const char* name : LINE_VARIABLES) engine.worldVariables().Add({.name = name});
    engine.worldVariables().Add({.name = "TotalScore"});
    engine.worldVariables().Add({.name = "Stars_Earned"});
  }

  // Find is dereferenced without a check, so the name must be one that SetUp has added.
  void Set(const char* name, int value) { engine.worldVariables().Find(name)->SetDirect(value); }
  int Get(const char* name) { return engine.worldVariables().Find(name)->Value(); }

  void Run(float seconds) {
    // The slack absorbs rounding in the summed float. Half a second should be 10 frames, but a sum
    // that ends slightly below 0.5 would otherwise add an eleventh.
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) engine.Step(FRAME);
  }

  // A number display with its counter, bound to a variable.
  BraceUI::WorldVariableResultInt* AddCountUp(const char* variable) {
    GameObject& o = scene->CreateObject(std::string("Count") + variable);
    o.AddComponent<UiText>();
    auto* counter = o.AddComponent<BraceUI::TweenAnimateInt>();
    counter->duration = 0.2f;
    auto* count = o.AddComponent<BraceUI::WorldVariableResultInt>();
    count->variableName = variable;
    count->isTween = true;
    // The count-up begins at half the value, so 500 would run from 250 up to 500.
    count->tweenStartPercent = 0.5f;
    return count;
  }

  void BuildResultsScreen() {
    scene->BeginBuild();
    GameObject& screen = scene->CreateObject("Results");
    handler = screen.AddComponent<ResultDisplayHandler>();
    updater = screen.AddComponent<TotalScoreUpdater>();
    analytics = screen.AddComponent<Analytics>();
    handler->totalScoreUpdater = updater;
    handler->uiElementShowDuration = 0.5f;
    handler->textTweenDuration = 0.5f;
    updater->resultInt = AddCountUp("TotalScore");
    for (const char* name : LINE_VARIABLES) {
      GameObject& line = scene->CreateObject(std::string("Line") + name);
      auto* element = line.AddComponent<UiElement>();
      element->startHidden = true;
      // The three lists are filled side by side, so the same index means the same line in all of
      // them.
      handler->resultsElements.push_back(element);
      handler->resultsTexts.push_back(line.AddComponent<UiText>());
      handler->worldVarResultInts.push_back(AddCountUp(name));
    }
    // A seventh text follows the six lines; it holds the total, which is why Texts().back() is
    // read for it.
    handler->resultsTexts.push_back(scene->CreateObject("TotalText").AddComponent<UiText>());
    scene->EndBuild();
    engine.Step(FRAME);
  }

  void SetExampleRun() {
    // The total is 500 + 700 + 12 * 10 + 1 * 200 + 2 * 1000 + 1 * 2000 = 5520.
    const int values[] = {500, 700, 12, 1, 2, 1};
    for (int i = 0; i < 6; ++i) Set(LINE_VARIABLES[i], values[i]);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (UiText* t : handler->resultsTexts) out.push_back(t->text());
    return out;
  }

  int VisibleLines() const {
    int n = 0;
    for (UiElement* e : handler->resultsElements) n += e->isVisible() ? 1 : 0;
    return n;
  }

  Engine engine;
  Scene* scene = nullptr;
  ResultDisplayHandler* handler = nullptr;
  TotalScoreUpdater* updater = nullptr;
  Analytics* analytics = nullptr;
};

TEST_F(ResultsFixture, ShowAllFillsTheLinesAndTheTotal) {
  BuildResultsScreen();
  SetExampleRun();
  handler->ShowAll();
  std::vector<std::string> expected{"500m", "700", "12 x 10", "1 x 200", "2 x 1000", "1 x 2000", "5520"};
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(handler->totalScore, 5520);
  EXPECT_EQ(VisibleLines(), 6);
  EXPECT_EQ(Get("TotalScore"), 0) << "ShowAll only fills texts";

  handler->LogAnalyticsEvents();
  ASSERT_EQ(analytics->events().size(), 3u);
  EXPECT_EQ(analytics->events()[0].name, "Average Total Score");
  EXPECT_EQ(analytics->events()[0].paramName, "Total Score");
  EXPECT_EQ(analytics->events()[0].value, 5520);
  EXPECT_EQ(analytics->events()[1].paramName, "Trick Score");
  EXPECT_EQ(analytics->events()[1].value, 700);
  EXPECT_EQ(analytics->events()[2].paramName, "Coins");
  EXPECT_EQ(analytics->events()[2].value, 12);
}

TEST_F(ResultsFixture, SequenceAddsEveryLineToTheTotal) {
  BuildResultsScreen();
  SetExampleRun();
  handler->StartSequence();
  // A line takes about a second, 0.5 s to show and 0.5 s for its text, so 6.5 s is enough for all
  // six.
  Run(6.5f);
  EXPECT_FALSE(handler->isSequenceRunning());
  EXPECT_EQ(Get("TotalScore"), 5520);
  EXPECT_EQ(VisibleLines(), 6);
  EXPECT_EQ(updater->resultInt->GetComponent<UiText>()->text(), "5520");
}

TEST_F(ResultsFixture, TotalsStopAtTheIntRangeInsteadOfWrapping) {
  constexpr int MAX = std::numeric_limits<int>::max();
  EXPECT_EQ(ResultDisplayHandler::TotalOf(MAX, 1, 0, 0, 0, 0), MAX);
  // MAX / 2 still fits an int, but ten times as much does not, so the multiplication has to be
  // limited as well as the sum.
  EXPECT_EQ(ResultDisplayHandler::TotalOf(0, 0, MAX / 2, 0, 0, 0), MAX);  // ten per coin
  EXPECT_EQ(ResultDisplayHandler::TotalOf(100, 20, 3, 1, 1, 1), 100 + 20 + 30 + 200 + 1000 + 2000);
}

TEST_F(ResultsFixture, ZeroLineLeavesTheTotalDisplayAlone) {
  BuildResultsScreen();
  Set("Distance", 500);
  Set("Score", 0);
  updater->AddDistance();
  Run(0.5f);
  UiText* display = updater->resultInt->GetComponent<UiText>();
  ASSERT_EQ(display->text(), "500");
  updater->AddTrickScore();
  // One frame is enough: a restarted count-up would by now show a number near 250 instead of 500.
  engine.Step(FRAME);
  EXPECT_EQ(Get("TotalScore"), 500);
  EXPECT_EQ(display->text(), "500") << "a replayed count-up would start again from half";
}

TEST_F(ResultsFixture, ShowAllDuringTheSequenceStopsIt) {
  BuildResultsScreen();
  SetExampleRun();
  handler->StartSequence();
  Run(2.2f);  // line 2 is showing, its count-up not yet started
  ASSERT_EQ(VisibleLines(), 3);
  ASSERT_EQ(Get("TotalScore"), 1200);
  handler->ShowAll();
  EXPECT_FALSE(handler->isSequenceRunning());
  EXPECT_EQ(VisibleLines(), 6);
  EXPECT_EQ(Texts().back(), "5520");
  // Long enough for the rest of the sequence to have run, had it not been stopped.
  Run(5);
  EXPECT_EQ(Get("TotalScore"), 1200) << "no line is added once skipped";
  EXPECT_EQ(Texts()[2], "12 x 10");
}

TEST_F(ResultsFixture, StopSequenceHidesEverythingAndZeroesTheTotal) {
  BuildResultsScreen();
  SetExampleRun();
  handler->StartSequence();
  Run(1.2f);
  handler->StopSequence();
  Run(1);
  EXPECT_FALSE(handler->isSequenceRunning());
  EXPECT_EQ(VisibleLines(), 0);
  EXPECT_EQ(Texts().back(), "0");
}

TEST_F(ResultsFixture, TooFewLinesIsRefused) {
  BuildResultsScreen();
  // Leaves five elements against six texts and six counters, a mismatch the handler must notice
  // before it starts.
  handler->resultsElements.pop_back();
  handler->StartSequence();
  EXPECT_FALSE(handler->isSequenceRunning());
}

// A star state waits for the star's show animation, or moves on at once for a star not earned.
TEST_F(ResultsFixture, StarActionSendsItsEventWhenTheStarHasShown) {
  struct Case {
    int starsEarned;
    bool movedAtOnce;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.starsEarned);
    // A fresh scene for each case, so the first star and its state machine cannot affect the
    // second. The world variables belong to the engine and outlast the load.
    scene = &engine.scenes().LoadSceneNow("T");
    Set("Stars_Earned", c.starsEarned);
    scene->BeginBuild();
    GameObject& star = scene->CreateObject("Star");
    auto* element = star.AddComponent<UiElement>();
    element->startHidden = true;
    element->showDuration = 0.3f;
    star.AddComponent<BraceUI::ResultStar>()->element = element;
    auto* machine = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
    FsmState& show = machine->AddState("ShowStar");
    auto& action = show.AddAction<BraceUI::ShowResultStarAction>();
    action.starTweener = &star;
    action.onCompleteEvent = "StarShown";
    // The event sent by the action is the one way out of ShowStar, so the active state tells
    // whether it has been sent.
    show.AddTransition("StarShown", "Done");
    machine->AddState("Done");
    scene->EndBuild();
    engine.Step(FRAME);
    // One frame, 0.05 s, is less than the 0.3 s show time, so an earned star is still animating.
    // The 0.5 s run below takes it past the end.
    EXPECT_EQ(machine->activeStateName(), c.movedAtOnce ? "Done" : "ShowStar");
    EXPECT_EQ(element->isVisible(), c.starsEarned > 0);
    Run(0.5f);
    EXPECT_EQ(machine->activeStateName(), "Done");
  }
}

TEST_F(ResultsFixture, StarShowsFromItsIndex) {
  scene->BeginBuild();
  auto* star = scene->CreateObject("Star").AddComponent<BraceUI::ResultStar>();
  scene->EndBuild();
  Set("Stars_Earned", 2);
  // Indexes count from zero and a star shows when its index is below the number earned: with 2
  // earned, index 1 shows and index 2 does not.
  star->index = 1;
  EXPECT_TRUE(star->IsShow());
  star->index = 2;
  EXPECT_FALSE(star->IsShow());
  // In debug mode debugValue replaces the comparison, so the star at index 2 shows although it was
  // not earned.
  star->isDebug = true;
  star->debugValue = true;
  EXPECT_TRUE(star->IsShow());
}

}  // namespace
