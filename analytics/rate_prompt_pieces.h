// The game's side of the rate-this-app prompt: its callbacks, significant
// events, the threshold kept under "EventsUntilPrompt" and the game's own
// "IsShowRateUs" flag.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/flow/action_task.h"
#include "platform/flow/state_action.h"

class Preferences;

struct RatePromptKeys {
  static constexpr const char* EVENTS_UNTIL_PROMPT = "EventsUntilPrompt";
  static constexpr const char* IS_SHOW_RATE_US = "IsShowRateUs";
  // Any stored value but 1 reads as false.
  static bool IsShowRateUs(const Preferences& prefs);
};

class RatePromptHandler : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

class LogRateEvent : public ActionTask {
 public:
  void OnExecute() override;
};

class RateEventLogger : public Component {
 public:
  void ResetEventCount();
  void ChangeEventsUntilPromptValue(int value);
};

class EventsUntilPromptUpdater : public Component {
 public:
  void Start() override;
};

class RatePromptCanRate : public StateAction {
 public:
  std::string trueEvent = "true";
  std::string falseEvent = "false";
  void OnEnter() override;
};

class RatePromptSetIsShowRate : public StateAction {
 public:
  bool isShowRateUs = false;
  void OnEnter() override;
};

class RatePromptSendMessage : public Component {
 public:
  std::string message;
  void Send() { Send(message); }
  void Send(const std::string& command);
};

class RatePromptSendMessageAction : public StateAction {
 public:
  std::string message;
  void OnEnter() override;
};
