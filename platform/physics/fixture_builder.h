// Turns a collider's local shapes into Box2D fixtures on a body, checking the geometry first
// (Box2D aborts on degenerate polygons and chains), and reshapes fixtures in place when it can.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/collider.h"

class FixtureBuilder {
 public:
  // Chains longer than this (or more pieces) make the working lists grow once.
  static constexpr size_t RESERVED_POINTS = 512;
  static constexpr size_t RESERVED_PIECES = 16;

  FixtureBuilder();

  // The collider a fixture was built for.
  static Collider* OwnerOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
  }

  // Appends the collider's fixtures to `out`; degenerate pieces are skipped with a warning.
  void Create(Collider& collider, b2Body& body, std::vector<b2Fixture*>& out);
  // Updates the fixtures' geometry without ending their contacts; false when the pieces no longer
  // match the fixtures one to one (the caller rebuilds them then).
  bool Reshape(Collider& collider, const std::vector<b2Fixture*>& fixtures);

 private:
  struct Piece {
    ColliderShape::Kind kind;
    int first;
    int count;
    b2Vec2 center;
    float radius;
    bool bothSides = true;
  };

  // Places the collider's shapes in body space by its frame and keeps the valid pieces.
  void Prepare(Collider& collider);
  bool PreparePolygon(std::span<const Vec2> corners, const ColliderFrame& frame);
  bool PrepareChain(std::span<const Vec2> points, const ColliderFrame& frame, bool bothSides);
  b2FixtureDef Definition(const Collider& collider) const;
  void ChainVertices(const Piece& piece, bool reversed);
  // Which ways a chain piece is laid: forward and reversed, or reversed alone.
  static std::span<const bool> ChainSides(const Piece& piece);

  ColliderShapes local;
  std::vector<Piece> pieces;
  std::vector<b2Vec2> points;
  std::vector<b2Vec2> scratch;
  std::vector<b2Vec2> hull;
  std::vector<b2Vec2> chain;
  b2Vec2 chainPrev;
  b2Vec2 chainNext;
  bool rejected = false;
};
