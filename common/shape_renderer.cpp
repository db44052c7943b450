/*
 * Searches the loaded scenes in order and stops at the first enabled rider shape whose object is
 * not destroyed.
 */
#include "common/shape_renderer.h"

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

ShapeRenderer* FindRiderShape(const SceneManager& scenes) {
  for (const auto& scene : scenes.loadedScenes()) {
    for (ShapeRenderer* shape : scene->Enabled<ShapeRenderer>())
      if (shape->kind == ShapeKind::Rider && !shape->gameObject().isDestroyed()) return shape;
  }
  return nullptr;
}
