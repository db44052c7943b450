// Keeps a background object at a fixed offset from the camera's view (sky, sun and moon, scrolling
// layers), so it stays on screen however far the rider travels.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/view/follow_camera.h"

class CameraAnchor : public Component {
 public:
  FollowCamera* camera = nullptr;
  // x, y from the camera's position; z is the depth the object keeps.
  Vec3 offset{};

  void LateUpdate() override {
    if (!camera && !searched) {
      searched = true;
      camera = gameObject().scene().FindObjectOfType<FollowCamera>(true);
    }
    if (!camera) return;
    Vec3 at = camera->position();
    transform().SetPosition({at.x + offset.x, at.y + offset.y, offset.z});
  }

 private:
  bool searched = false;
};
