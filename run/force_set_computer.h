// On a gap fall, hands the run graph the path after the gap ("nextSpline"), where a continue
// puts the rider back.
#pragma once

#include "platform/core/component.h"

class Blackboard;
struct Message;

class ForceSetComputer : public Component {
 public:
  static constexpr const char* NEXT_SPLINE = "nextSpline";

  Blackboard* blackboard = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // "fg": its data is the object holding the onward path.
  void OnFallGap(const Message& message);
};
