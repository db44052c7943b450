/*
 * Runs world variables together with the components, actions and conditions that read or write
 * them, in a real engine with an empty scene. A change starts at the variable, a dispatcher turns
 * it into a bus message, and listeners, recorders or texts pick it up from there. Other tests go
 * the opposite way, from setters, flow actions or store funds into a variable. Variables belong to
 * the engine's store and outlive a scene load, so loops use fresh names or look up the existing
 * variable.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "platform/ui/ui_text.h"
#include "ui/tween_animate_int.h"
#include "worldvars/world_var_setter.h"
#include "worldvars/world_variable_data.h"
#include "worldvars/world_variable_dispatcher.h"
#include "worldvars/world_variable_fund_link.h"
#include "worldvars/world_variable_listener_int.h"
#include "worldvars/world_variable_result_int.h"
#include "worldvars/world_variable_tasks.h"

namespace {

constexpr float FRAME = 1 / 20.f;
using Change = std::pair<int, int>;  // (new, old)

// Supplies the engine, the scene and the list of recorded changes. The helpers work on the current
// scene pointer, so a test that loads the scene again must assign the new one to it.
class BindingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
  }

  // By default a variable accepts changes in both directions but no negatives, so tests that need
  // a value below zero to be kept must pass allowNegative.
  WorldVariable* AddVariable(const char* name, int start, WorldVariableChangeMode mode = WorldVariableChangeMode::Any,
                             bool allowNegative = false) {
    return engine.worldVariables().Add(
        {.name = name, .start = start, .changeMode = mode, .allowNegative = allowNegative});
  }

  // The name and the start flag are filled in before EndBuild(), so the dispatcher is configured
  // by the time the build is closed.
  BraceUI::WorldVariableDispatcher* AddDispatcher(const char* variableName, bool onStart = false) {
    scene->BeginBuild();
    auto* dispatcher = scene->CreateObject("Dispatcher").AddComponent<BraceUI::WorldVariableDispatcher>();
    dispatcher->variableName = variableName;
    dispatcher->isDispatchOnStart = onStart;
    scene->EndBuild();
    return dispatcher;
  }

  // Records every change message of this type.
  void Record(const char* type) {
    // The payload is read as an int change without a check, so this suits int variables; the float
    // test registers its own listener. Pairs are stored new value first, the reverse of the
    // listener component's onUpdated arguments.
    engine.messageBus().Listen(type, nullptr, [this](const Message& m) {
      const auto* data = m.data.Get<BraceUI::WorldVariableData<int>>();
      changes.push_back({data->newValue, data->oldValue});
    });
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) engine.Step(FRAME);
  }

  Engine engine;
  Scene* scene = nullptr;
  std::vector<Change> changes;
};

TEST_F(BindingFixture, NamesIgnoreCaseAndTheMessageIsUpperCased) {
  WorldVariable* gems = AddVariable("Gems", 1);
  AddDispatcher("gems");
  Record("WORLD_VARIABLE_CHANGED_GEMS");
  EXPECT_EQ(engine.worldVariables().Find("gems"), gems);
  engine.worldVariables().Find("gems")->SetDirect(3);
  gems->SetDirect(3);  // the same value is still reported
  // The first set goes from 1 to 3. The second changes nothing, yet is reported with 3 as both new
  // and old value.
  std::vector<Change> expected{{3, 1}, {3, 3}};
  EXPECT_EQ(changes, expected);
}

TEST_F(BindingFixture, SetsFollowTheVariableRules) {
  struct Case {
    const char* name;
    WorldVariableChangeMode mode;
    int start;
    int set;
    // The value asked for, which may differ from the one stored: -4 is stored as 0, and the
    // message carries that 0, not the -4.
    bool direct;
    int stored;
    // Expected messages as (new, old). An empty list means the set was refused silently: 3 on a
    // variable that may only rise from 7 leaves 7 and sends nothing.
    std::vector<Change> reported;
  };
  const Case cases[] = {
      {"same value", WorldVariableChangeMode::Any, 5, 5, true, 5, {{5, 5}}},
      {"only increase, lower", WorldVariableChangeMode::OnlyIncrease, 7, 3, false, 7, {}},
      {"only increase, higher", WorldVariableChangeMode::OnlyIncrease, 7, 9, false, 9, {{9, 7}}},
      {"negative not allowed", WorldVariableChangeMode::Any, 2, -4, true, 0, {{0, 2}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Variables, dispatchers and recorders from earlier cases stay alive through the loop. A new
    // name for each case, V0, V1 and so on, keeps their messages apart.
    std::string name = "V" + std::to_string(n++);
    WorldVariable* variable = AddVariable(name.c_str(), c.start, c.mode);
    AddDispatcher(name.c_str());
    changes.clear();
    Record(BraceUI::WorldVariableDispatcher::MessageTypeFor(name).c_str());
    if (c.direct) {
      variable->SetDirect(c.set);
    } else {
      // The rule about only increasing is tested through the setter component, which finds its
      // variable by name; the other cases write to the variable directly.
      scene->BeginBuild();
      auto* setter = scene->CreateObject("Setter").AddComponent<WorldVarSetter>();
      setter->worldVarName = name;
      scene->EndBuild();
      setter->SetWorldVariable(c.set);
    }
    EXPECT_EQ(variable->Value(), c.stored);
    EXPECT_EQ(changes, c.reported);
  }
}

TEST_F(BindingFixture, DispatchOnStartWaitsForTheStore) {
  // Kept between scenes, so finishing the load itself assigns nothing.
  engine.worldVariables().Add(
      {.name = "Coins", .start = 40, .persistence = WorldVariablePersistence::KeepFromPrevious});
  Record("WORLD_VARIABLE_CHANGED_COINS");
  // Puts the store into its loading state before the dispatcher exists, so its start falls inside
  // the load.
  engine.worldVariables().BeginLoad();
  AddDispatcher("Coins", true);
  engine.Step(FRAME);
  // A second step shows that the dispatcher goes on waiting and does not merely start one frame
  // late.
  engine.Step(FRAME);
  EXPECT_TRUE(changes.empty());
  engine.worldVariables().Initialise();
  engine.Step(FRAME);
  // Nothing was changed, so the start message carries the current value as both new and old.
  EXPECT_EQ(changes, (std::vector<Change>{{40, 40}}));
}

// Unlike int changes, a float change is published under the variable's own name, with no prefix
// and no upper-casing. The general change name travels as the sender instead.
TEST_F(BindingFixture, FloatChangesGoOutUnderTheConfiguredName) {
  WorldVariable* speed = AddVariable("Speed", 0);
  AddDispatcher("Speed");
  std::vector<float> seen;
  const void* sender = nullptr;
  engine.messageBus().Listen("Speed", nullptr, [&](const Message& m) {
    seen.push_back(m.data.Get<BraceUI::WorldVariableData<float>>()->newValue);
    sender = m.sender;
  });
  speed->SetFloat(2.5f);
  EXPECT_EQ(seen, std::vector<float>{2.5f});
  // The cast is valid because the sender of a float message is a C string, not a component. It is
  // read after publishing has returned, so the string must outlive the call.
  EXPECT_STREQ(static_cast<const char*>(sender), "WORLD_VARIABLE_CHANGED");
}

TEST_F(BindingFixture, ListenerTextFollowsUnlessTweened) {
  for (bool isTween : {false, true}) {
    SCOPED_TRACE(isTween);
    // The second pass needs a fresh scene, or the first pass's dispatcher and text would still be
    // around. The variable survives the load, which is why it is looked up before being added.
    scene = &engine.scenes().LoadSceneNow("T");
    WorldVariable* coins =
        engine.worldVariables().Has("Coins") ? engine.worldVariables().Find("Coins") : AddVariable("Coins", 0);
    // Set before the listener is built, so this change is not among those raised; it only fixes
    // the text expected first, "x10".
    coins->SetDirect(10);
    scene->BeginBuild();
    GameObject& o = scene->CreateObject("CoinText");
    auto* text = o.AddComponent<UiText>();
    auto* listener = o.AddComponent<BraceUI::WorldVariableListenerInt>();
    listener->variableName = "coins";
    listener->prefix = "x";
    listener->isTween = isTween;
    scene->CreateObject("Dispatcher").AddComponent<BraceUI::WorldVariableDispatcher>()->variableName = "Coins";
    scene->EndBuild();
    std::vector<Change> raised;  // (old, new)
    listener->onUpdated.Add([&](int oldValue, int newValue) { raised.push_back({oldValue, newValue}); });
    engine.Step(FRAME);
    EXPECT_EQ(text->text(), "x10");
    coins->SetDirect(25);
    EXPECT_EQ(raised, (std::vector<Change>{{10, 25}}));
    // The event is raised in both modes, but with isTween the new number is not written to the
    // text at once.
    EXPECT_EQ(text->text(), isTween ? "x10" : "x25");
    if (!isTween) {
      // The same value again still mends a text someone else wrote, and shows a changed prefix.
      text->SetText("?");
      coins->SetDirect(25);
      EXPECT_EQ(text->text(), "x25");
      listener->prefix = "+";
      coins->SetDirect(25);
      EXPECT_EQ(text->text(), "+25");
    }
    o.SetActive(false);
    coins->SetDirect(30);
    // Without tweening there were three sets to 25, and each raised an event, the two repeats
    // included. With tweening there was one. The set to 30 adds nothing in either mode.
    EXPECT_EQ(raised.size(), isTween ? 1u : 3u) << "a disabled listener hears nothing";
  }
}

TEST_F(BindingFixture, ResultIntStartsFromItsFractionAndCountsUp) {
  struct Case {
    int value;
    std::string first;
    std::string last;
  };
  // With a start fraction of 0.5, 250 begins at 125, and 5 begins at 2.5, which is shown as 2. The
  // last text must be the exact value, whatever the start was rounded to.
  const Case cases[] = {{250, "<125>", "<250>"}, {5, "<2>", "<5>"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string name = "R" + std::to_string(n++);
    AddVariable(name.c_str(), c.value);
    scene->BeginBuild();
    GameObject& o = scene->CreateObject(name);
    auto* text = o.AddComponent<UiText>();
    auto* counter = o.AddComponent<BraceUI::TweenAnimateInt>();
    counter->duration = 0.5f;
    auto* result = o.AddComponent<BraceUI::WorldVariableResultInt>();
    result->variableName = name;
    result->prefix = "<";
    result->suffix = ">";
    result->isTween = true;
    result->tweenStartPercent = 0.5f;
    scene->EndBuild();
    // Checked before any step: the starting text is already in place when the build closes, so the
    // full result does not flash up before the count.
    EXPECT_EQ(text->text(), c.first);
    int completions = 0;
    result->Tween([&] { ++completions; });
    // Asking again with the same callback must not subscribe to the counter a second time, or one
    // count-up would be reported and written twice.
    result->Tween([&] { ++completions; });
    EXPECT_EQ(counter->onComplete.Count(), 1u) << "the callback is attached once";
    EXPECT_EQ(counter->onUpdate.Count(), 1u);
    std::vector<std::string> shown;
    // Twenty steps make 1 s, twice the 0.5 s duration, which leaves time for both requests to
    // complete.
    for (int i = 0; i < 20; ++i) {
      engine.Step(FRAME);
      shown.push_back(text->text());
    }
    EXPECT_EQ(shown.back(), c.last);
    EXPECT_EQ(completions, 2) << "each Tween() plays its own count-up";
  }
}

// The action starts the count-up on the result object and holds its state until the count
// completes; the event then drives the transition to "Done".
TEST_F(BindingFixture, TweenResultActionSendsItsEventWhenCountedUp) {
  AddVariable("TotalScore", 80);
  scene->BeginBuild();
  GameObject& counter = scene->CreateObject("Total");
  counter.AddComponent<UiText>();
  counter.AddComponent<BraceUI::TweenAnimateInt>()->duration = 0.3f;
  counter.AddComponent<BraceUI::WorldVariableResultInt>()->variableName = "TotalScore";
  auto* machine = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
  FsmState& count = machine->AddState("Count");
  auto& action = count.AddAction<BraceUI::TweenResultVariableAction>();
  // Takes the object, not a component; the text, the counter and the result all sit on it.
  action.resultVariableTweener = &counter;
  action.onCompleteEvent = "Counted";
  count.AddTransition("Counted", "Done");
  machine->AddState("Done");
  scene->EndBuild();
  engine.Step(FRAME);
  // After the first step the machine is still in "Count", so the event is not sent on entry. The
  // 0.5 s run then outlasts the 0.3 s count.
  EXPECT_EQ(machine->activeStateName(), "Count");
  Run(0.5f);
  EXPECT_EQ(machine->activeStateName(), "Done");
  EXPECT_EQ(counter.GetComponent<UiText>()->text(), "80");
}

TEST_F(BindingFixture, SubtractActionSetsDirectly) {
  WorldVariable* gems = AddVariable("Gems", 3);
  scene->BeginBuild();
  auto* machine = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
  auto& action = machine->AddState("Pay").AddAction<VariableIntSubtract>();
  action.worldVariableName = std::string("gems");
  // Despite its name, newValue is the amount taken away: 3 - 7 gives -4, which is stored as 0
  // because this variable does not allow negatives.
  action.newValue = 7;
  scene->EndBuild();
  engine.Step(FRAME);
  EXPECT_EQ(gems->Value(), 0) << "below zero is kept at zero";
  EXPECT_TRUE(action.finished());
  action.ResetDefaults();
  EXPECT_EQ(action.newValue.value(), 0);
  EXPECT_EQ(action.worldVariableName.value(), "");
}

TEST_F(BindingFixture, CheckWorldVariableIsTrueOnlyAboveZero) {
  // Negatives are allowed here so that -3 is really stored. Otherwise it would become 0, and the
  // negative case would only repeat the zero case.
  WorldVariable* lives = AddVariable("Lives", 0, WorldVariableChangeMode::Any, true);
  scene->BeginBuild();
  auto* host = scene->CreateObject("Graph").AddComponent<BehaviourGraphHost>();
  scene->EndBuild();
  CheckWorldVariable check;
  // No graph runs this condition, so it is attached to a host by hand before Check() is called.
  check.AttachTo(*host);
  check.worldVarName = std::string("Lives");
  for (auto [value, expected] : {std::pair{0, false}, std::pair{-3, false}, std::pair{1, true}}) {
    lives->SetDirect(value);
    EXPECT_EQ(check.Check(), expected) << value;
  }
}

// An empty list still ends the graph with success and leaves the values alone. With names given,
// the variables go to 0, not back to their start values of 4 and 9.
TEST_F(BindingFixture, ResetActionSucceedsAndResetsInOrder) {
  WorldVariable* a = AddVariable("A", 4);
  WorldVariable* b = AddVariable("B", 9);
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    scene = &engine.scenes().LoadSceneNow("T");  // back to 4 and 9
    scene->BeginBuild();
    auto* host = scene->CreateObject("Graph").AddComponent<BehaviourGraphHost>();
    ResetWorldVariablesAction* action = nullptr;
    // Hands the new action out through the pointer, which must be set before the list below is
    // filled; that happens before the build closes.
    host->SetGraph(GraphBuilder::ActionInto(action));
    // "b" finds the variable "B", as names ignore case here too.
    if (!empty) action->worldVariableToReset = {"A", "b"};
    scene->EndBuild();
    std::vector<bool> results;
    host->onGraphFinished.Add([&](bool success) { results.push_back(success); });
    engine.Step(FRAME);
    // Exactly one result is expected, so the graph must finish once, within the single step.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(a->Value(), empty ? 4 : 0);
    EXPECT_EQ(b->Value(), empty ? 9 : 0);
  }
}

TEST_F(BindingFixture, FundLinkCopiesTheStoreFunds) {
  WorldVariable* coins = AddVariable("Coins", 0);
  // Currency and variable names are written in different case on the two sides on purpose: both
  // lookups must ignore case.
  engine.store().SetFunds("coins", 120);
  scene->BeginBuild();
  auto* link = scene->CreateObject("Link").AddComponent<BraceUI::WorldVariableFundLink>();
  link->currency = "Coins";
  link->worldVariable = "coins";
  link->syncAtStart = true;
  scene->EndBuild();
  engine.Step(FRAME);
  EXPECT_EQ(coins->Value(), 120);

  // While the store is loading the copy waits, then takes the funds as they are by then.
  engine.worldVariables().BeginLoad();
  engine.store().SetFunds("Coins", 300);
  // The update arrives during the load and is remembered, not dropped: the copy happens after
  // Initialise() without another update being sent.
  engine.store().dataUpdated.Invoke();
  engine.Step(FRAME);
  EXPECT_EQ(coins->Value(), 120);
  engine.store().SetFunds("Coins", 310);
  engine.worldVariables().Initialise();
  engine.Step(FRAME);
  // 310, not the 300 held when the update was raised: the funds are read at the time of the copy.
  EXPECT_EQ(coins->Value(), 310);

  // A purchase copies the balance and adds nothing to it, so with the funds still at 310 the
  // variable does not move.
  link->OnPurchaseSucceeded("coin_pack_1");
  EXPECT_EQ(coins->Value(), 310);
  link->gameObject().SetActive(false);
  engine.store().SetFunds("Coins", 5);
  engine.store().dataUpdated.Invoke();
  EXPECT_EQ(coins->Value(), 310) << "a disabled link does not follow the store";
}

}  // namespace

namespace {

// A real purchase is copied at once, even while the store is loading and data updates wait.
TEST_F(BindingFixture, FundLinkHearsRealPurchasesAtOnce) {
  WorldVariable* coins = AddVariable("Coins", 0);
  scene->BeginBuild();
  auto* link = scene->CreateObject("Link").AddComponent<BraceUI::WorldVariableFundLink>();
  link->currency = "coins";
  link->worldVariable = "Coins";
  scene->EndBuild();
  // Lets the link start before the load begins and the purchase is raised. syncAtStart is left
  // unset, so the copy under test comes from the purchase.
  engine.Step(FRAME);
  engine.worldVariables().BeginLoad();
  engine.store().SetFunds("coins", 1000);
  // Changing the funds alone does not reach the variable; the link acts on the store's events.
  EXPECT_EQ(coins->Value(), 0);
  engine.store().purchaseSucceeded.Invoke("coins_pack_1000");
  // The whole balance is taken over, although the product id differs from the currency name.
  EXPECT_EQ(coins->Value(), 1000);
  engine.worldVariables().Initialise();
}

}  // namespace
