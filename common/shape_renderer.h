// Describes how the frontend draws an object: a generated shape of a kind, size and colour, in sorting
// order. The game writes these; the frontend (and the autopilot, which "looks at the screen") reads them.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

enum class ShapeKind : uint8_t {
  None,
  Rider,
  Shadow,
  SpeedLines,
  Rock,
  Gap,
  Coin,
  CoinBag,
  MysteryBox,
  PickupMagnet,
  PickupFloat,
  PickupSpeed,
  Biker,
  Tree,
  House,
  Platform,
  Particle,
  Sun,
  Moon,
  Cloud,
  HillLayer,
  MountainLayer,
  Flag,
};

class SceneManager;

class ShapeRenderer : public Component {
 public:
  static constexpr IndexedKind SCENE_INDEX = IndexedKind::Shape;

  ShapeKind kind = ShapeKind::None;
  // World units; the shape stands on its object's origin unless centred.
  Vec2 size{1, 1};
  bool centred = false;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  // Picks a look among several of the same kind (rock 1..4, tree shapes).
  int variant = 0;
};

// The first active shape drawn as the rider in the loaded scenes, or null; read from the scenes' indexes.
ShapeRenderer* FindRiderShape(const SceneManager& scenes);
