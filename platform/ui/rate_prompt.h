// The rate-this-app prompt, kept on this machine: a significant-event counter
// with a threshold, the callbacks a game registers, and named commands. Showing
// the prompt is left to `present` (the game shows it as one of its
// notifications); the player's answer comes back through Answer().
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

class RatePrompt : public Component {
 public:
  enum class Answer { Rate, Decline, RemindLater };

  int eventCount = 0;
  int eventsUntilPrompt = 3;

  // What the game answers and hears; unset ones answer no or do nothing.
  std::function<bool()> shouldPrompt;
  std::function<bool()> shouldOpenRatingPage;
  std::function<void()> promptedForRating;
  std::function<void(const std::string& version)> applicationUpdated;
  std::function<void(const std::string& error)> failed;
  std::function<void()> userRates;
  std::function<void()> userDeclines;
  std::function<void()> userWantsReminder;
  // Puts the prompt on screen; without it the prompt cannot be shown (reported
  // through `failed`).
  std::function<void()> present;

  // One significant event; with allowPrompt the prompt appears once the
  // threshold is reached.
  void LogSignificantEvent(bool allowPrompt);
  // Shows the prompt when the game agrees; true when it was shown.
  bool ShowPrompt();
  void Respond(Answer answer);
  // "ShowPrompt", "OpenRatingPage", "ResetEventCount", "LogSignificantEvent";
  // others are reported.
  void Command(std::string_view name);
  // The rating page was asked for (there is no store page to open on this
  // machine).
  int ratingPageRequests() const { return pageRequests; }

  static RatePrompt* Find(EngineCore& engine);
  static RatePrompt& Ensure(EngineCore& engine);

 private:
  int pageRequests = 0;
};
