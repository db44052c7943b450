/*
 * Runs the rating offer in the settings and carries out the answers given to the rating prompt.
 * Each time the settings panel starts to show, it sends "Check" to a small state machine, which
 * then shows or hides the row. Pressing the row moves the machine through "Rate", which opens the
 * page and clears the flag, and on to "Hidden". The prompt's answers bypass that machine and go
 * straight to the prompt and the event logger.
 */
#include "scenes/rate_flow.h"

#include <limits>

#include "analytics/rate_prompt_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/rate_prompt.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "scenes/ui_parts.h"
#include "ui/element_show_hide.h"
#include "ui/event_bridges.h"

namespace rate_flow {

namespace {

constexpr float ROW_WIDTH = 760;
constexpr float ROW_HEIGHT = 110;
// A threshold no count of runs reaches.
constexpr int NEVER_AGAIN = std::numeric_limits<int>::max();

// The state must have been added already, as the result of FindState is used unchecked.
template <class A>
void Instant(StateMachineHost& fsm, const char* state, GameObject& row) {
  auto& a = fsm.FindState(state)->AddAction<A>();
  a.uIElement = &row;
  a.isInstantAction = true;
}

// The logger is looked up at the press: the prompt may be up on a screen of a scene without one.
void Answer(Engine& engine, RatePrompt::Answer answer) {
  if (RatePrompt* prompt = RatePrompt::Find(engine)) prompt->Respond(answer);
  auto* logger = engine.scenes().FindObjectOfType<RateEventLogger>();
  if (!logger) return;
  // Later clears only the count and leaves the threshold, so with a threshold of 5 it takes 5 more
  // events. The other two answers raise the threshold out of reach.
  if (answer == RatePrompt::Answer::RemindLater)
    logger->ResetEventCount();
  else
    logger->ChangeEventsUntilPromptValue(NEVER_AGAIN);
}

}  // namespace

StateMachineHost& AddSettingsRow(GameObject& rows) {
  GameObject& row = ui_parts::Node(rows, BUTTON, {0, 0});
  ui_parts::Image(row, {ROW_WIDTH, ROW_HEIGHT}, {1, 0.85f, 0.3f, 0.16f});
  auto* element = row.AddComponent<UiElement>();
  element->elementName = BUTTON;
  element->startHidden = true;
  ui_parts::Text(ui_parts::Node(row, std::string(BUTTON) + "Label", {-340, 0}), 44, TextAlign::Left,
                 {1, 0.92f, 0.6f, 1})
      .SetText("Rate Pelka");

  GameObject& o = rows.scene().CreateObject(FLOW);
  auto* fsm = o.AddComponent<StateMachineHost>();
  fsm->fsmName = FLOW;
  // Has no actions or transitions of its own, so the row stays hidden until the first "Check".
  fsm->AddState("Idle");
  fsm->AddState("Check").AddAction<RatePromptCanRate>();
  fsm->FindState("Check")->AddTransition("true", "Offer").AddTransition("false", "Hidden");
  fsm->AddState("Offer");
  Instant<ShowElementAction>(*fsm, "Offer", row);
  fsm->FindState("Offer")->AddTransition("Rate", "Rate");
  fsm->AddState("Hidden");
  Instant<HideElementAction>(*fsm, "Hidden", row);
  FsmState& rate = fsm->AddState("Rate");
  rate.AddAction<RatePromptSendMessageAction>().message = "OpenRatingPage";
  rate.AddAction<RatePromptSetIsShowRate>().isShowRateUs = false;
  rate.AddTransition(std::string(StateMachineHost::FINISHED), "Hidden");
  // Global, so that reopening the panel checks again from "Offer" or "Hidden" as well as from
  // "Idle".
  fsm->AddGlobalTransition("Check", "Check");
  fsm->SetStartState("Idle");

  auto* dispatcher = row.AddComponent<FsmEventDispatcher>();
  dispatcher->target = fsm;
  auto* button = row.AddComponent<UiButton>();
  button->size = {ROW_WIDTH, ROW_HEIGHT};
  // Only "Offer" has a transition for "Rate", so a second press after the machine has moved on
  // opens nothing.
  button->onClick.Add([dispatcher] { dispatcher->SendEvent("Rate"); }, dispatcher);
  GameObject* panel = rows.parent();
  // Without a parent that has a UiElement nothing sends "Check" from here, and the row stays
  // hidden.
  if (auto* shown = panel ? panel->GetComponent<UiElement>() : nullptr)
    shown->onShowStarted.Add([dispatcher] { dispatcher->SendEvent("Check"); }, dispatcher);
  return *fsm;
}

std::vector<std::function<void()>> PromptAnswers(Engine& engine) {
  // The callbacks keep a plain pointer, so the engine must outlive them.
  Engine* e = &engine;
  return {[e] { Answer(*e, RatePrompt::Answer::Rate); }, [e] { Answer(*e, RatePrompt::Answer::RemindLater); },
          [e] { Answer(*e, RatePrompt::Answer::Decline); }};
}

}  // namespace rate_flow
