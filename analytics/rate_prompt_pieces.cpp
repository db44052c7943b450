/*
 * Connects the game to the shared RatePrompt and to two preference keys. RatePromptHandler
 * installs the prompt's callbacks in Awake and removes them in OnDestroy; the remaining pieces
 * forward game events and flow actions to the prompt or read and write the stored values. The
 * promptedForRating callback sets IsShowRateUs to 1, which RatePromptCanRate later turns into an
 * event for its flow.
 */
#include "analytics/rate_prompt_pieces.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rate_prompt.h"

bool RatePromptKeys::IsShowRateUs(const Preferences& prefs) { return prefs.GetInt(IS_SHOW_RATE_US, 0) == 1; }

void RatePromptHandler::Awake() {
  RatePrompt& p = RatePrompt::Ensure(engine());
  Preferences* prefs = &engine().preferences();
  p.shouldPrompt = [] { return true; };
  p.shouldOpenRatingPage = [] { return true; };
  // Captures the Preferences pointer, not this handler, so the preferences must outlive the
  // callback.
  p.promptedForRating = [prefs] {
    prefs->SetInt(RatePromptKeys::IS_SHOW_RATE_US, 1);
    Log::Info("OnPromptedForRating!");
  };
  p.applicationUpdated = [](const std::string& version) {
    Log::Info("A new version is installed. Current version: {}", version);
  };
  p.failed = [](const std::string& error) { Log::Error("{}", error); };
  p.userRates = [] { Log::Info("Yeh, great, user want to rate us!"); };
  p.userDeclines = [] { Log::Info("User declined the rate prompt."); };
  p.userWantsReminder = [] { Log::Info("User wants to be reminded later."); };
}

void RatePromptHandler::OnDestroy() {
  // Find instead of Ensure, so that teardown does not create a prompt merely to clear it.
  RatePrompt* p = RatePrompt::Find(engine());
  if (!p) return;
  p->shouldPrompt = nullptr;
  p->shouldOpenRatingPage = nullptr;
  p->promptedForRating = nullptr;
  p->applicationUpdated = nullptr;
  p->failed = nullptr;
  p->userRates = nullptr;
  p->userDeclines = nullptr;
  p->userWantsReminder = nullptr;
}

void LogRateEvent::OnExecute() {
  RatePrompt::Ensure(engine()).LogSignificantEvent(true);
  EndAction(true);
}

void RateEventLogger::ResetEventCount() { RatePrompt::Ensure(engine()).eventCount = 0; }

// Sets the live threshold and stores it too, so that EventsUntilPromptUpdater::Start can restore
// it later.
void RateEventLogger::ChangeEventsUntilPromptValue(int value) {
  RatePrompt::Ensure(engine()).eventsUntilPrompt = value;
  engine().preferences().SetInt(RatePromptKeys::EVENTS_UNTIL_PROMPT, value);
}

void EventsUntilPromptUpdater::Start() {
  Preferences& prefs = engine().preferences();
  // Without a stored value the prompt keeps the threshold it already has.
  if (prefs.HasKey(RatePromptKeys::EVENTS_UNTIL_PROMPT))
    RatePrompt::Ensure(engine()).eventsUntilPrompt = prefs.GetInt(RatePromptKeys::EVENTS_UNTIL_PROMPT);
}

void RatePromptCanRate::OnEnter() {
  SendEvent(RatePromptKeys::IsShowRateUs(engine().preferences()) ? trueEvent : falseEvent);
  Finish();
}

void RatePromptSetIsShowRate::OnEnter() {
  engine().preferences().SetInt(RatePromptKeys::IS_SHOW_RATE_US, isShowRateUs ? 1 : 0);
  Finish();
}

void RatePromptSendMessage::Send(const std::string& command) { RatePrompt::Ensure(engine()).Command(command); }

void RatePromptSendMessageAction::OnEnter() {
  RatePrompt::Ensure(engine()).Command(message);
  Finish();
}
