/*
 * Each task does its work in one call and ends at once with EndAction(true), so the graph moves on
 * even when a bound component is null and nothing was changed. The two gem conditions share one
 * helper that compares the gem count with the price held by the ContinueManager.
 */
#include "run/run_graph_tasks.h"

#include <optional>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "run/continue_manager.h"
#include "run/input_handler.h"
#include "run/trick_handler.h"

void PreGameSetup::OnExecute() {
  engine().messageBus().Publish(PelkaConstants::SPAWN_SEGMENT);
  EndAction(true);
}

void PelkaLanded::OnExecute() {
  if (SplineFollower* follower = splineFollower.value()) follower->follow = true;
  EndAction(true);
}

void TempReset::OnExecute() {
  // The load lands at the end of the frame; the new scene's objects listen again as they wake.
  engine().scenes().LoadScene(GAME_SCENE);
  engine().messageBus().RemoveAll();
  EndAction(true);
}

void EnableTricks::OnExecute() {
  if (TrickHandler* handler = trickHandler.value()) handler->trickEnabled = toggle.value();
  EndAction(true);
}

void TimeScalerAction::OnExecute() {
  Time& time = engine().time();
  time.SetTimeScale(timeScale);
  // At a timeScale of 0.5 the step becomes 0.0125, so a real second still holds 40 physics steps.
  time.fixedDeltaTime = timeScale * BASE_FIXED_STEP;
  EndAction(true);
}

void InputToggler::OnExecute() {
  if (InputHandler* input = inputHandler.value()) {
    // The task's flags say what is open and the handler's say what is blocked, hence the negation.
    input->blockedTap = !isActive;
    input->blockedSwipe = !isActiveSwipe;
  }
  EndAction(true);
}

namespace {

// Whether the gems pay for the next continue; empty without a gem count or an offer, where both
// checks fail.
std::optional<bool> EnoughGemsToContinue(const WorldVariable* gems) {
  BraceUI::ContinueManager* manager = BraceUI::ContinueManager::Instance();
  if (!gems || !manager) return std::nullopt;
  // Having exactly the price is enough.
  return gems->Value() >= manager->GemCost();
}

}  // namespace

bool CheckIfSufficientGems::Check() {
  return EnoughGemsToContinue(engine().worldVariables().Find("gems")).value_or(false);
}

bool CheckEnoughGems::Check() {
  std::optional<bool> enough = EnoughGemsToContinue(engine().worldVariables().Find("Gems"));
  // Tested before the inversion below; otherwise an unknown answer would pass as "too few" when
  // passIfEnough is off.
  if (!enough) return false;
  return passIfEnough ? *enough : !*enough;
}

std::string CheckEnoughGems::Description() const {
  return passIfEnough ? "Enough Gems to Continue" : "Not Enough Gems to Continue";
}
