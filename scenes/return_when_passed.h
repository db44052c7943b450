// Puts a piece of track away once the rider is far past its end: the start terrain is not pooled,
// so without this its ground and colliders would stay in the world for the whole run.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

class ReturnWhenPassed : public Component {
 public:
  // Past `endX` (world) by this much, nothing can see, touch or look back at it.
  static constexpr float MARGIN = 80;

  const Transform* rider = nullptr;
  float endX = 0;

  void Update() override {
    if (!rider || rider->position().x < endX + MARGIN) return;
    gameObject().SetActive(false);
  }
};
