// Components that show a notification template by name from buttons and scene
// wiring.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/life_token.h"

class Notification;

// Shows one notification with numbered buttons and hides it again.
class NotificationShowHide : public Component {
 public:
  std::string notitificationName;
  int32_t buttonCount = 10;

  void Show();
  void Show(const std::string& name);
  void ShowWithDelay(float delay);
  void ShowWithDelay(const std::string& name, float delay);
  void Hide();
  Notification* currentNotification() const;

 private:
  void ShowDelayed();
  Notification* current = nullptr;
  LifeToken currentLife;
  std::string delayedName;
  uint32_t shows = 0;
};

class ShowNotification : public Component {
 public:
  std::string notificationName;
  // Shows `prefabName` with one button named "Back".
  void Show(const std::string& prefabName);
  // Shows `notificationName` with one button named "Button1,Button2".
  void Show();
  void Hide() {}
};
