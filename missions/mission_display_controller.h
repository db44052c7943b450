// One row of the mission list: the mission's text (struck through once complete, with its percentage
// for accumulated missions) and, on the mission screen, the button that skips it for gems.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"

class Blackboard;
class Mission;
class UiButton;
class UiText;

class MissionDisplayController : public Component {
 public:
  // Blackboard variable where a row stores itself before the skip is confirmed.
  static constexpr const char* CURRENT_MISSION_DISPLAY = "currentMissionDisplay";
  // A skip costs this many gems plus the mission level index.
  static constexpr int SKIP_BASE_COST = 6;
  // The world variable (and store funds) a skip is paid from.
  static constexpr const char* GEMS = "gems";

  // The menu graph's blackboard.
  Blackboard* blackboard = nullptr;
  Event<> isCompleted;
  Event<> onSkipConfirmation;
  Event<> onInsufficientFunds;
  UiText* missionText = nullptr;
  // May be absent: the row then offers no skip.
  UiButton* skipButton = nullptr;
  Mission* _mission = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Null clears the row.
  void Initialize(Mission* mission, bool canSkip);
  void OnSkipPress();
  void SkipConfirmed();

  // Gems needed to skip at the stored mission level.
  static int SkipCost(int levelIndex) { return levelIndex + SKIP_BASE_COST; }

 private:
  bool IsSkippable() const;
  void ShowSkipButton(bool show);
  UiButton* LiveSkipButton();
  void WriteText(Mission& mission);

  const UiButton* watchedButton = nullptr;
  LifeToken skipButtonLife;
  uint64_t initCount = 0;
};
