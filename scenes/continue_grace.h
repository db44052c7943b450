// A moment of invulnerability after a continue: the rider comes back where she crashed, often still
// touching what hit her, and must not crash again before she can react.
#pragma once

#include "platform/core/component.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "run/health.h"

class ContinueGrace : public Component {
 public:
  static constexpr float SECONDS = 2.0f;
  Health* health = nullptr;

  void Begin() {
    if (!health) return;
    health->ToggleInvulnerable(true);
    engine().timers().StartOnce(this, &ContinueGrace::End, SECONDS);
  }
  void End() {
    if (health) health->ToggleInvulnerable(false);
  }
};
