// The state-machine actions and behaviour-graph tasks that show and hide
// notifications, turning their button presses into named events of the calling
// machine or graph.
#pragma once

#include <string>
#include <vector>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;
class Notification;

// Shows a notification when its state is entered. The texts are read from the variables at that
// moment; later changes to them do not reach the request.
class ShowNotificationAction : public StateAction {
 public:
  std::string prefabName;
  float lifetime = -1;
  bool addToNotificationQueue = false;
  FsmVar<std::string> title;
  FsmVar<std::string> message;
  std::string icon;
  std::vector<std::string> buttonNames;
  std::vector<FsmVar<std::string>> buttonTexts;
  // Matched to the buttons by position and sent to the machine on a press.
  std::vector<std::string> buttonEvents;
  // Left empty, hiding sends no event.
  std::string hideEvent;
  // When bound, receives the shown notification's object.
  FsmVar<GameObject*> saveNotification;
  bool finishImmediately = false;

  void OnEnter() override;
};

// Hides the notification held in the variable, then empties the variable so it does not keep an
// old object.
class HideNotificationAction : public StateAction {
 public:
  FsmVar<GameObject*> notification;
  void OnEnter() override;
};

// The graph's way to show a notification: it ends at once, and the button and hide events reach
// the graph afterwards.
class ShowNotificationTask : public ActionTask {
 public:
  std::string name;
  float lifetime = -1;
  bool addToNotificationQueue = false;
  std::vector<std::string> buttonNames;
  std::vector<std::string> buttonEvents;
  std::string hideEvent;
  std::string title;
  std::string message;
  std::string icon;
  BBParameter<Notification*> saveTo;
  void OnExecute() override;
};

// Shows texts and an icon only; it wires no events, so the graph is not told of presses or hiding.
class ShowEventDialogTask : public ActionTask {
 public:
  std::string name;
  std::string title;
  std::string message;
  std::string icon;
  BBParameter<Notification*> saveTo;
  void OnExecute() override;
};

class HideNotificationTask : public ActionTask {
 public:
  BBParameter<Notification*> notification;
  // Handed to Hide(); the state action passes true instead.
  bool hideAndDestroy = true;
  void OnExecute() override;
};
