// What a notification shows: configuration for the screens' flows (only
// `message` is read by code).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct NotificationData {
  std::string prefabName;
  float lifetime = -1;
  std::string title;
  std::string message;
  std::vector<std::string> buttonTexts;
  std::string icon;
  std::function<void(const std::string&)> buttonCallback;
};

struct NotificationConfig {
  NotificationData data;
};
