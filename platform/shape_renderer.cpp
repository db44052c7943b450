/*
 * Finds the first enabled rider shape across the loaded scenes, skipping destroyed objects; null
 * when there is none.
 */
#include "platform/shape_renderer.h"

#include "platform/scene.h"
#include "platform/scene_manager.h"

ShapeRenderer* FindRiderShape(const SceneManager& scenes) {
  for (const auto& scene : scenes.loadedScenes()) {
    for (ShapeRenderer* shape : scene->Enabled<ShapeRenderer>())
      if (shape->kind == ShapeKind::Rider && !shape->gameObject().isDestroyed()) return shape;
  }
  return nullptr;
}
