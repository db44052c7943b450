// Turns swipes in the air into tricks: each swipe direction is bound to one trick controller, and
// only one trick runs at a time.
#pragma once

#include <map>
#include <vector>

#include "common/swipe_direction.h"
#include "platform/core/component.h"
#include "run/trick_data.h"

class TrickController;

class TrickHandler : public Component {
 public:
  // Set while a trick runs; the run graph clears it (bound as a blackboard variable) once it is over.
  bool isDoingTrick = false;
  bool isTrickSuccess = false;
  bool trickEnabled = false;
  std::vector<TrickController*> trickControllers;
  std::map<SwipeDirection, TrickController*> trickMapper;

  void Awake() override;

  // Connected to the input's swipe event.
  void OnDoTrick(SwipeDirection direction);
  void OnTrickSuccess();
  // The last controller whose trick is of this type, or null (with an error line).
  TrickController* GetTrickController(TrickType type) const;

 private:
  void MapTricks();
};
