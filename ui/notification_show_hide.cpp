/*
 * Shows notifications by template name and, for one of the two components, remembers the latest so
 * it can be hidden again. The remembered pointer is used only while its life token holds, and a
 * serial number per show keeps an older notification's hide from clearing a newer one. Delayed
 * shows store their name and take the same path when the timer fires.
 */
#include "ui/notification_show_hide.h"

#include "platform/core/log.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/ui/notification_service.h"

namespace {

Notification* ShowRequest(Engine& engine, NotificationRequest request) {
  NotificationService* service = NotificationService::Find(engine);
  return service ? service->Show(std::move(request)) : nullptr;
}

}  // namespace

void NotificationShowHide::Show() {
  NotificationRequest r;
  r.templateName = notitificationName;
  // A count of 3 gives button_0 to button_2; zero or less gives no buttons.
  for (int32_t i = 0; i < buttonCount; ++i) {
    r.buttonNames.push_back("button_" + std::to_string(i));
    r.buttonCallbacks.push_back([i] { Log::Info("OnClickedButton_{}", i); });
  }
  LifeToken self = lifeToken();
  // Raised before the request goes out: if showing the second notification hides the first, that
  // callback compares 1 with 2 and leaves the state alone.
  uint32_t serial = ++shows;
  r.onHide = [this, self, serial] {
    // A later Show may have replaced this notification before its hide finished.
    if (self.expired() || serial != shows) return;
    current = nullptr;
    currentLife.reset();
  };
  current = ShowRequest(engine(), std::move(r));
  currentLife = current ? current->lifeToken() : LifeToken{};
}

void NotificationShowHide::Show(const std::string& name) {
  // Stays as the name for later calls that pass none.
  notitificationName = name;
  Show();
}

void NotificationShowHide::ShowWithDelay(float delay) { ShowWithDelay(notitificationName, delay); }

void NotificationShowHide::ShowWithDelay(const std::string& name, float delay) {
  // One slot for the name: a later call replaces it even while an earlier delay is running.
  delayedName = name;
  engine().timers().StartOnce(this, &NotificationShowHide::ShowDelayed, delay);
}

void NotificationShowHide::ShowDelayed() { Show(delayedName); }

void NotificationShowHide::Hide() {
  if (Notification* n = currentNotification()) n->Hide(true);
}

Notification* NotificationShowHide::currentNotification() const { return currentLife.expired() ? nullptr : current; }

void ShowNotification::Show(const std::string& prefabName) {
  NotificationRequest r;
  r.templateName = prefabName;
  r.buttonNames = {"Back"};
  ShowRequest(engine(), std::move(r));
}

void ShowNotification::Show() {
  NotificationRequest r;
  r.templateName = notificationName;
  r.buttonNames = {"Button1,Button2"};
  ShowRequest(engine(), std::move(r));
}
