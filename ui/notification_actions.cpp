/*
 * Builds a notification request from the fields of a state action or graph task and hands it to
 * the engine's notification service. Presses and hides come back later as named events on the
 * calling machine or graph, through callbacks that Wire puts into the request before it is sent.
 * The tasks end with success whether or not anything was shown or hidden.
 */
#include "ui/notification_actions.h"

#include "platform/core/game_object.h"
#include "platform/core/life_token.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/notification_service.h"

namespace {

Notification* Show(Engine& engine, NotificationRequest r) {
  NotificationService* service = NotificationService::Find(engine);
  // Without a service the request is dropped and callers get null, which they must allow for.
  return service ? service->Show(std::move(r)) : nullptr;
}

// Events go to the machine or graph through a weak handle: a press may come after it is gone.
template <class Host>
std::function<void()> SendTo(Host& host, std::string event) {
  LifeToken life = host.lifeToken();
  Host* h = &host;
  // The event name is copied into the callback, which can outlive the action that supplied it.
  return [h, life, event] {
    if (!life.expired()) h->SendEvent(event);
  };
}

// What every show passes: template, texts and icon; buttons and timing come on top.
NotificationRequest Basic(const std::string& name, const std::string& title, const std::string& message,
                          const std::string& icon) {
  NotificationRequest r;
  r.templateName = name;
  r.title = title;
  r.message = message;
  r.icon = icon;
  return r;
}

// Events for the buttons in order (buttons beyond them have none) and for the hide.
template <class Host>
void Wire(NotificationRequest& r, Host& host, const std::vector<std::string>& buttonEvents,
          const std::string& hideEvent) {
  // Empty names get a callback too, because position ties an event to its button: in {"yes", "",
  // "back"}, "back" must stay third.
  for (const std::string& e : buttonEvents) r.buttonCallbacks.push_back(SendTo(host, e));
  if (!hideEvent.empty()) r.onHide = SendTo(host, hideEvent);
}

}  // namespace

void ShowNotificationAction::OnEnter() {
  NotificationRequest r = Basic(prefabName, title.value(), message.value(), icon);
  r.lifetime = lifetime;
  r.addToQueue = addToNotificationQueue;
  r.buttonNames = buttonNames;
  for (const auto& t : buttonTexts) r.buttonTexts.push_back(t.value());
  Wire(r, fsm(), buttonEvents, hideEvent);
  Notification* n = Show(engine(), std::move(r));
  // A queued request leaves the variable as it was, and so does a show that yields nothing.
  if (saveNotification.isBound() && !addToNotificationQueue && n) saveNotification.SetValue(&n->gameObject());
  // Left unfinished otherwise, so the state can wait for a button or hide event.
  if (finishImmediately) Finish();
}

void HideNotificationAction::OnEnter() {
  GameObject* o = notification.value();
  if (!o) return;
  Log::Info("HideNotification");
  NotificationService* service = NotificationService::Find(engine());
  // Looked up among the shown notifications, so an object the service does not know is left alone.
  if (Notification* n = service ? service->FindShown(o) : nullptr) n->Hide(true);
  notification.SetValue(nullptr);
  Finish();
}

void ShowNotificationTask::OnExecute() {
  NotificationRequest r = Basic(name, title, message, icon);
  r.lifetime = lifetime;
  r.addToQueue = addToNotificationQueue;
  r.buttonNames = buttonNames;
  Wire(r, host(), buttonEvents, hideEvent);
  // Stored as returned, so null replaces an older value when nothing was shown.
  saveTo.SetValue(Show(engine(), std::move(r)));
  EndAction(true);
}

void ShowEventDialogTask::OnExecute() {
  // Sets no lifetime, queueing or buttons; the request's defaults apply.
  saveTo.SetValue(Show(engine(), Basic(name, title, message, icon)));
  EndAction(true);
}

void HideNotificationTask::OnExecute() {
  NotificationService* service = NotificationService::Find(engine());
  Notification* n = notification.value();
  // The stored pointer may have outlived its notification, so the service is asked before anything
  // is called on it.
  if (n && service && service->Contains(n)) n->Hide(hideAndDestroy);
  EndAction(true);
}
