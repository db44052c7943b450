// Bridges carrying named events between the state machines, the behaviour
// graphs and the message bus, the pause broadcast, and small framework
// utilities of the screens.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/flow/action_task.h"
#include "platform/flow/condition_task.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class BehaviourGraphHost;
class GameObject;
class StateMachineHost;
struct Message;

class FsmEventDispatcher : public Component {
 public:
  StateMachineHost* target = nullptr;
  std::string eventName;
  bool isGlobal = false;
  void SendEvent() { SendEvent(eventName); }
  void SendEvent(const std::string& e);
};

class FsmEventDispatcherTask : public ActionTask {
 public:
  bool isGlobal = false;
  StateMachineHost* target = nullptr;
  std::string eventName;
  void OnExecute() override;
};

class GraphEventDispatcher : public Component {
 public:
  BehaviourGraphHost* fsm = nullptr;
  bool isGlobal = false;
  std::string eventName;
  void SendEvent() { SendEvent(eventName); }
  void SendEvent(const std::string& eventToSend);
};

class SendGraphEvent : public StateAction {
 public:
  GameObject* fsm_ = nullptr;
  bool isGlobal = false;
  std::string eventName;
  void OnEnter() override;
};

class MessageKeyDispatcher : public Component {
 public:
  std::string messageKey;
  void SendMessage();
};

class PauseEventDispatcher : public Component {
 public:
  static constexpr const char* GAME_PAUSE = "GAME_PAUSE";
  static constexpr const char* GAME_UNPAUSE = "GAME_UNPAUSE";
  void Pause();
  void Unpause();
};

// Listens from its first start until its first disable; enabling it again does
// not listen again.
class PauseEventListener : public Component {
 public:
  Event<> OnPaused;
  Event<> OnUnPaused;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Paused(const Message&) { OnPaused.Invoke(); }
  void Unpaused(const Message&) { OnUnPaused.Invoke(); }
  void StopListening();
};

// Becomes true by events: on the eventCount-th graph event named eventName (any
// case).
class CheckEventCount : public ConditionTask {
 public:
  std::string eventName;
  int eventCount = 1;
  int currentCount = 0;
  void OnEnable() override { currentCount = 0; }
  bool Check() override { return false; }
  void OnGraphEvent(std::string_view event) override;
  std::string Description() const override;
};

class NextFrameAction : public StateAction {
 public:
  void OnUpdate() override;

 private:
  bool isNextFrame = false;
};

class LoadStringPrefsAction : public StateAction {
 public:
  std::string successEvent;
  std::string keyString;
  FsmVar<std::string> storeString;
  void OnEnter() override;
};

// Opens its web address with the desktop's opener; anything but http and https
// is refused.
class HyperlinkDispatcher : public Component {
 public:
  std::string url;
  void OpenUrl();
  static bool IsWebUrl(std::string_view url);
};
