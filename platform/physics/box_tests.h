// Small axis-aligned box tests the overlap caches share.
#pragma once

#include <box2d/box2d.h>

namespace box_tests {

// Whether `box` lies wholly within `outer`.
inline bool Inside(const b2AABB& box, const b2AABB& outer) {
  return box.lowerBound.x >= outer.lowerBound.x && box.lowerBound.y >= outer.lowerBound.y &&
         box.upperBound.x <= outer.upperBound.x && box.upperBound.y <= outer.upperBound.y;
}

inline bool Holds(const b2AABB& box, const b2Vec2& p) {
  return p.x >= box.lowerBound.x && p.y >= box.lowerBound.y && p.x <= box.upperBound.x && p.y <= box.upperBound.y;
}

inline b2AABB Grown(const b2AABB& box, float margin) {
  b2AABB out;
  out.lowerBound = box.lowerBound - b2Vec2(margin, margin);
  out.upperBound = box.upperBound + b2Vec2(margin, margin);
  return out;
}

}  // namespace box_tests
