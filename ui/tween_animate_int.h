// Counts an integer toward a target with a configured tween (count-up texts listen to onUpdate).
#pragma once

#include "platform/core/event.h"
#include "ui/tween_component.h"

namespace BraceUI {

class TweenAnimateInt : public TweenComponent {
 public:
  // The animated value; the tween reads and writes it.
  int variable = 0;
  int to = 0;
  bool setRelative = false;

  Event<> onStart;
  Event<> onComplete;
  // The integer after each step of the tween.
  Event<int> onUpdate;

  void DoPlay(int fromValue, int toValue);
  void DoPlay();
};

}  // namespace BraceUI
