// Marks notification templates: while any marked notification is active the one
// process-wide flag says a notification is on screen (one flag, not a count).
// DontHideNotification marks templates a flow should leave alone.
#pragma once

#include "platform/core/component.h"

class NotificationShown : public Component {
 public:
  static inline bool isShown = false;
  void OnEnable() override {
    isShown = true;
    showing = true;
  }
  void OnDisable() override {
    isShown = false;
    showing = false;
  }
  // A notification already hidden says nothing more when it is destroyed: the flag may belong to the
  // next one by then.
  void OnDestroy() override {
    if (showing) isShown = false;
    showing = false;
  }

 private:
  bool showing = false;
};

class DontHideNotification : public Component {};
