// What it takes to open a blocked world: the level the blocker unlocks, the price in a currency and the
// counter (such as collected stars) that opens it instead, with the dialogs' texts.
#pragma once

#include <string>

#include "ui/notification_data.h"

class WorldVariableStore;

struct LevelLockedConfig {
  std::string levelName;
  std::string levelCompleteRequirement;
  bool isPurchasable = false;
  std::string currencyId;
  int price = 0;
  NotificationConfig purchaseNotifConfig;
  bool isUnlockable = false;
  std::string requirementId;
  int requirement = 0;
  NotificationConfig unlockedNotifConfig;

  // The messages are composite formats: {0} the requirement counter's value, {1} the requirement.
  std::string GetUnlockLevelMessage(const WorldVariableStore& variables) const;
  std::string GetPurchaseLevelMessage(const WorldVariableStore& variables) const;
  std::string GetPurchaseLevelButtonText() const { return std::to_string(price); }
  bool CanUnlockNow(const WorldVariableStore& variables) const;
  bool CanPurchase(const WorldVariableStore& variables) const;

  // "{0}" and "{1}" of `format` replaced by the two numbers; other braces stay as written.
  static std::string Format(const std::string& format, int first, int second);
};
