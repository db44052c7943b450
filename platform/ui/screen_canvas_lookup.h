// Finds the screen canvas above an object and remembers it, so layouts that check the canvas every
// frame do not walk up the hierarchy each time. Looked up again when the object's parent changes or
// the canvas goes.
#pragma once

#include "platform/core/life_token.h"

class GameObject;
class Transform;
class UiScreenCanvas;

class ScreenCanvasLookup {
 public:
  UiScreenCanvas* Find(const GameObject& o);

 private:
  UiScreenCanvas* canvas = nullptr;
  LifeToken canvasLife;
  const Transform* parent = nullptr;
};
