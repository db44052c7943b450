// The back key (Esc, the phone's back button): a filter that speaks only while
// no notification is on screen, a notification's own back handling, the quit,
// and the graph tasks that choose which of the menu and gameplay handlers is
// live.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"
#include "platform/flow/action_task.h"

class GameObject;
class Notification;

class AndroidBackNotificationFilter : public Component {
 public:
  Event<> OnAndroidBack;
  // Raises OnAndroidBack at once, whatever the key and the flag.
  void Execute() { OnAndroidBack.Invoke(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void BackPressed();
};

// Placed on a notification: the back key hides it.
class AndroidBackNotificationHide : public Component {
 public:
  Notification* notification = nullptr;
  bool isHideAndDestroy = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BackPressed();
  Notification* Target() const;
  bool hidePending = false;
};

class ApplicationQuit : public Component {
 public:
  void Quit();
};

// Tasks switching the two back handlers: at most one of them reacts.
class EnableAndroidBackMain : public ActionTask {
 public:
  GameObject* androidBackMain = nullptr;
  GameObject* androidBackGame = nullptr;
  void OnExecute() override;
};

class EnableAndroidBackGame : public ActionTask {
 public:
  GameObject* androidBackMain = nullptr;
  GameObject* androidBackGame = nullptr;
  void OnExecute() override;
};

class DisableAndroidBack : public ActionTask {
 public:
  GameObject* androidBackMain = nullptr;
  GameObject* androidBackGame = nullptr;
  void OnExecute() override;
};
