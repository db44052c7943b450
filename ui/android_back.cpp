/*
 * Routes the engine's back-press event to components that subscribe while enabled. The filter
 * passes a press on only when no notification is shown, while the hider merely marks its
 * notification on the press and hides it in its next Update. The tasks at the end switch the menu
 * and gameplay handler objects on and off.
 */
#include "ui/android_back.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/notification_service.h"
#include "ui/notification_shown.h"

void AndroidBackNotificationFilter::OnEnable() {
  engine().gestures().backPressed.Add(this, &AndroidBackNotificationFilter::BackPressed);
}

void AndroidBackNotificationFilter::OnDisable() {
  engine().gestures().backPressed.Remove(this, &AndroidBackNotificationFilter::BackPressed);
}

void AndroidBackNotificationFilter::BackPressed() {
  if (!NotificationShown::isShown) OnAndroidBack.Invoke();
}

void AndroidBackNotificationHide::OnEnable() {
  engine().gestures().backPressed.Add(this, &AndroidBackNotificationHide::BackPressed);
}

void AndroidBackNotificationHide::OnDisable() {
  engine().gestures().backPressed.Remove(this, &AndroidBackNotificationHide::BackPressed);
}

Notification* AndroidBackNotificationHide::Target() const {
  // The assigned notification wins; otherwise the one on this component's own object is used.
  return notification ? notification : GetComponent<Notification>();
}

void AndroidBackNotificationHide::BackPressed() {
  // Only the notification in front goes; the ones behind it wait for their own
  // press. The hide waits for this frame's update, so every back handler sees
  // the notification still on screen.
  Notification* n = Target();
  NotificationService* service = NotificationService::Find(engine());
  // With no service or nothing on top, the notification counts as the front one. If B lies over A,
  // a press marks B alone, and A needs a second press once B is gone.
  hidePending = n && (!service || !service->Top() || service->Top() == n);
}

void AndroidBackNotificationHide::Update() {
  if (!hidePending) return;
  // Cleared before hiding, so one press asks for one hide.
  hidePending = false;
  if (Notification* n = Target()) n->Hide(isHideAndDestroy);
}

void ApplicationQuit::Quit() {
  Log::Info("Application quit");
  engine().RequestQuit();
}

namespace {

// Either handler may be left unassigned; the tasks then switch only the other.
void SetActive(GameObject* o, bool value) {
  if (o) o->SetActive(value);
}

}  // namespace

void EnableAndroidBackMain::OnExecute() {
  SetActive(androidBackMain, true);
  SetActive(androidBackGame, false);
  EndAction(true);
}

void EnableAndroidBackGame::OnExecute() {
  SetActive(androidBackMain, false);
  SetActive(androidBackGame, true);
  EndAction(true);
}

void DisableAndroidBack::OnExecute() {
  SetActive(androidBackMain, false);
  SetActive(androidBackGame, false);
  EndAction(true);
}
