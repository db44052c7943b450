/*
 * Counts significant events, decides when the rating prompt comes up and passes the player's
 * answer on to the registered callbacks. LogSignificantEvent and Command both lead into
 * ShowPrompt, while Respond is called separately once the answer is known.
 */
#include "platform/ui/rate_prompt.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/persistent_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

void RatePrompt::LogSignificantEvent(bool allowPrompt) {
  ++eventCount;
  // With the default threshold the third event prompts. A refused prompt leaves the count
  // standing, so the next event that allows prompting tries again.
  if (allowPrompt && eventCount >= eventsUntilPrompt) ShowPrompt();
}

bool RatePrompt::ShowPrompt() {
  if (shouldPrompt && !shouldPrompt()) return false;
  if (!present) {
    if (failed) failed("no way to show the prompt");
    return false;
  }
  // Reset before `present`, so events logged from inside it count towards the next prompt.
  eventCount = 0;
  present();
  if (promptedForRating) promptedForRating();
  return true;
}

void RatePrompt::Respond(Answer answer) {
  switch (answer) {
    case Answer::Rate:
      if (userRates) userRates();
      // Without a shouldOpenRatingPage callback the request is counted.
      if (!shouldOpenRatingPage || shouldOpenRatingPage()) ++pageRequests;
      break;
    case Answer::Decline:
      if (userDeclines) userDeclines();
      break;
    case Answer::RemindLater:
      if (userWantsReminder) userWantsReminder();
      break;
  }
}

void RatePrompt::Command(std::string_view name) {
  if (name == "ShowPrompt") {
    ShowPrompt();
  } else if (name == "OpenRatingPage") {
    ++pageRequests;
  } else if (name == "ResetEventCount") {
    eventCount = 0;
  } else if (name == "LogSignificantEvent") {
    LogSignificantEvent(true);
  } else if (failed) {
    failed("unknown command " + std::string(name));
  }
}

RatePrompt* RatePrompt::Find(EngineCore& engine) { return engine.scenes().FindObjectOfType<RatePrompt>(true); }

RatePrompt& RatePrompt::Ensure(EngineCore& engine) { return EnsurePersistent<RatePrompt>(engine, "RatePrompt"); }
