/*
 * Shows one mission in a row and runs its skip in two steps. OnSkipPress checks the gems and asks
 * for confirmation, and SkipConfirmed then finishes the mission and draws the row again. No gems
 * are taken here.
 */
#include "missions/mission_display_controller.h"

#include <cmath>
#include <string>

#include "common/pelka_constants.h"
#include "missions/mission.h"
#include "missions/mission_data.h"
#include "platform/engine/engine.h"
#include "platform/flow/blackboard.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

void MissionDisplayController::Awake() {
  if (UiButton* button = LiveSkipButton()) button->onClick.Add(this, &MissionDisplayController::OnSkipPress);
}

void MissionDisplayController::OnDestroy() {
  if (UiButton* button = LiveSkipButton()) button->onClick.Remove(this, &MissionDisplayController::OnSkipPress);
}

// The life token is taken when a button pointer is first seen, so the button must be alive at that
// moment. Later calls give null once it is destroyed, which lets OnDestroy run after the button is
// gone.
UiButton* MissionDisplayController::LiveSkipButton() {
  if (!skipButton) return nullptr;
  if (skipButton != watchedButton) {
    watchedButton = skipButton;
    skipButtonLife = skipButton->lifeToken();
  }
  return skipButtonLife.expired() ? nullptr : skipButton;
}

void MissionDisplayController::Initialize(Mission* mission, bool canSkip) {
  // Raising isCompleted may have the list filled again from inside this call.
  uint64_t init = ++initCount;
  _mission = mission;
  if (!mission) {
    if (missionText) {
      missionText->SetText("");
      missionText->strikethrough = false;
    }
    ShowSkipButton(false);
    return;
  }
  if (missionText) missionText->SetText(mission->missionData->missionDescription);
  ShowSkipButton(canSkip);
  if (mission->isCompleted) {
    if (missionText) missionText->strikethrough = true;
    isCompleted.Invoke();
    // A listener has already given the row a newer mission; going on would hide that one's button
    // and write the old text over it.
    if (init != initCount) return;
    ShowSkipButton(false);
  } else if (missionText) {
    missionText->strikethrough = false;
  }
  WriteText(*mission);
}

void MissionDisplayController::WriteText(Mission& mission) {
  if (!missionText || mission.missionData->missionType != MissionType::Accumulated) return;
  // Rounded down, so 99.7 shows as 99% and an unfinished mission does not read 100%.
  int percent = static_cast<int>(std::floor(mission.GetCompletionPercentage()));
  missionText->SetText(mission.missionData->missionDescription + " (" + std::to_string(percent) + "%)");
}

void MissionDisplayController::ShowSkipButton(bool show) {
  if (UiButton* button = LiveSkipButton()) button->gameObject().SetActive(show);
}

// At stored level 4 the cost is 4 + 6 = 10, so 10 gems are enough and 9 are not. Without a gems
// variable there is no skip.
bool MissionDisplayController::IsSkippable() const {
  WorldVariable* gems = engine().worldVariables().Find(GEMS);
  if (!gems) return false;
  return gems->Value() >= SkipCost(engine().preferences().GetInt(PelkaConstants::PREFS_LEVEL));
}

void MissionDisplayController::OnSkipPress() {
  // A completed mission has nothing left to skip.
  if (!_mission || _mission->isCompleted) return;
  if (!IsSkippable()) {
    onInsufficientFunds.Invoke();
    return;
  }
  // Stored before the event, so its listeners can already find the row to confirm.
  if (blackboard) blackboard->Set(CURRENT_MISSION_DISPLAY, this);
  onSkipConfirmation.Invoke();
}

void MissionDisplayController::SkipConfirmed() {
  Mission* mission = _mission;
  if (!mission || mission->isCompleted) return;
  mission->ForceFinishMission();
  // Strikes the text through and raises isCompleted, so a skipped mission counts towards closing
  // the list.
  Initialize(mission, false);
}
