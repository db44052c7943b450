/*
 * Passes named events to state machines, behaviour graphs and the message bus from component
 * calls, graph tasks and state actions. The machine and graph dispatchers share one rule: a global
 * event is broadcast, any other goes to the assigned target and is dropped when there is none.
 * Beside them stand a listener for the pause messages, an event-counting condition, a one-frame
 * wait, a preference reader and a link opener that starts a separate process.
 */
#include "ui/event_bridges.h"

#include <algorithm>
#include <cctype>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/string_keys.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/preferences.h"

namespace {

// Global: every running machine gets it, and the target is not looked at.
void SendFsm(Engine& engine, bool isGlobal, StateMachineHost* target, const std::string& e) {
  if (isGlobal)
    StateMachineHost::Broadcast(engine, e);
  else if (target)
    target->SendEvent(e);
}

}  // namespace

void FsmEventDispatcher::SendEvent(const std::string& e) { SendFsm(engine(), isGlobal, target, e); }

void FsmEventDispatcherTask::OnExecute() {
  SendFsm(engine(), isGlobal, target, eventName);
  EndAction(true);
}

void GraphEventDispatcher::SendEvent(const std::string& eventToSend) {
  if (isGlobal)
    BehaviourGraphHost::BroadcastEvent(engine(), eventToSend);
  else if (fsm)
    fsm->SendEvent(eventToSend);
}

void SendGraphEvent::OnEnter() {
  if (isGlobal) {
    BehaviourGraphHost::BroadcastEvent(engine(), eventName);
    Finish();
    return;
  }
  // The graph host is looked up on the object at each entry, and the event is dropped when the
  // object or its host is absent.
  if (auto* graph = fsm_ ? fsm_->GetComponent<BehaviourGraphHost>() : nullptr) graph->SendEvent(eventName);
}

void MessageKeyDispatcher::SendMessage() { engine().messageBus().Publish(messageKey); }

void PauseEventDispatcher::Pause() { engine().messageBus().Publish(GAME_PAUSE); }

void PauseEventDispatcher::Unpause() { engine().messageBus().Publish(GAME_UNPAUSE); }

void PauseEventListener::Start() {
  engine().messageBus().Listen(PauseEventDispatcher::GAME_PAUSE, this, &PauseEventListener::Paused);
  engine().messageBus().Listen(PauseEventDispatcher::GAME_UNPAUSE, this, &PauseEventListener::Unpaused);
}

void PauseEventListener::OnDisable() { StopListening(); }

void PauseEventListener::OnDestroy() { StopListening(); }

// Reached from both disable and destroy, so it can run twice for one listener. The key and method
// pairs must match those in Start, or a subscription would stay behind.
void PauseEventListener::StopListening() {
  engine().messageBus().StopListening(PauseEventDispatcher::GAME_PAUSE, this, &PauseEventListener::Paused);
  engine().messageBus().StopListening(PauseEventDispatcher::GAME_UNPAUSE, this, &PauseEventListener::Unpaused);
}

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // The character goes in as unsigned char because toupper is undefined for negative values other
  // than EOF, which plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

void CheckEventCount::OnGraphEvent(std::string_view event) {
  if (!string_keys::EqualsIgnoreCase(event, eventName)) return;
  // Tests for equality, so it reports once per enabling: with eventCount 3 the third match reports
  // and the fourth does not, until OnEnable sets the count back to 0.
  if (++currentCount == eventCount) ReportTrue();
}

std::string CheckEventCount::Description() const { return "[" + eventName + "] x " + std::to_string(eventCount); }

void NextFrameAction::OnUpdate() {
  // The first update only sets the flag and the following one finishes.
  if (isNextFrame) {
    Finish();
    return;
  }
  isNextFrame = true;
}

void LoadStringPrefsAction::OnEnter() {
  std::string value = engine().preferences().GetString(keyString, "");
  if (value.empty()) Log::Info("Prefs entry does not exist {}", value);
  storeString.SetValue(value);
  SendEvent(successEvent);
}

bool HyperlinkDispatcher::IsWebUrl(std::string_view u) {
  // Holds upper case despite its name, which makes the scheme test ignore case. Eight characters
  // are enough for the longer scheme, and substr accepts a shorter address.
  std::string lower = Upper(u.substr(0, 8));
  // The size test below also demands something after the scheme: a bare http scheme is 7
  // characters and fails "greater than 7", while one more character passes.
  bool web = lower.starts_with("HTTP://") || lower.starts_with("HTTPS://");
  // Anything that could pass for an option or another argument to the opener is
  // no address of ours.
  return web && u.find_first_of(" \t\r\n\"'`") == std::string_view::npos &&
         u.size() > (lower.starts_with("HTTPS://") ? 8u : 7u);
}

void HyperlinkDispatcher::OpenUrl() {
  if (!IsWebUrl(url)) {
    Log::Warn("Refused to open a link that is not an http or https address: {}", url);
    return;
  }
  // Straight to the opener, no shell: the address is one argument and nothing
  // in it is interpreted.
  pid_t child = fork();
  if (child < 0) {
    Log::Warn("Could not start the link opener for {}", url);
    return;
  }
  if (child == 0) {
    // A second fork lets the opener outlive us without leaving a zombie behind.
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      // Reached only when execlp fails, since on success it does not return. _exit skips the exit
      // handlers and stream flushing that belong to the parent's copied state.
      _exit(127);
    }
    // The middle process leaves at once, so the opener is orphaned and the system reaps it later.
    _exit(0);
  }
  int status = 0;
  // Collects the middle process, which exits right after its fork, so this does not wait for the
  // opener.
  waitpid(child, &status, 0);
  Log::Info("Opening {}", url);
}
