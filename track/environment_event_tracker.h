// Turns the one "env" message back into seven events, which mission goals attach to.
#pragma once

#include <functional>
#include <map>

#include "common/environment_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

struct Message;

class EnvironmentEventTracker : public Component {
 public:
  Event<> onRockJump;
  Event<> onGapJump;
  Event<> onForestPass;
  Event<> onVillagePass;
  Event<> onSunset;
  Event<> onSunrise;
  Event<> onRidePlatform;

  std::map<EnvironmentEvent, std::function<void()>> environmentTriggerMap;

  void Awake() override;
  void OnDestroy() override;

  // Data whose text is not an exact member name is ignored.
  void OnEnvironmentTrigger(const Message& message);
};
