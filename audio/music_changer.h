// Switches the music by firing sound events when the time of day changes and when a powerup starts
// or ends.
#pragma once

#include <string_view>

#include "common/time_event.h"
#include "platform/core/component.h"

struct Message;

class MusicChanger : public Component {
 public:
  TimeEvent currentTime = TimeEvent::Dawn;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OnTimeChanged(const Message& message);
  void OnPowerupActivated(const Message& message);
  void OnPowerupDeactivated(const Message& message);

  // The music event a time of day starts; empty when the music playing carries on.
  static std::string_view EventForTimeChange(TimeEvent time);
  // The music event that returns to the time of day after a powerup.
  static std::string_view EventForTimeOfDay(TimeEvent time);

 private:
  void Fire(std::string_view soundEvent);
};
