// Where static shapes came, went, moved or changed layer since the probes last looked: a probe's
// cached neighbourhood is gathered again only when a change lies within its reach.
#pragma once

#include <vector>

#include <box2d/box2d.h>

class StaticChanges {
 public:
  // More changes than this between two steps (a level loading) and every neighbourhood is gathered anew.
  static constexpr size_t MAX_REGIONS = 64;

  StaticChanges() { regions.reserve(MAX_REGIONS); }

  // A static shape's box changed (where it stood before and where it stands after are noted apart).
  void Note(const b2AABB& box) {
    if (everywhere) return;
    if (regions.size() == MAX_REGIONS) {
      Everywhere();
      return;
    }
    regions.push_back(box);
  }
  // A change no box can hold: the layer matrix, a probe's own shapes.
  void Everywhere() {
    everywhere = true;
    regions.clear();
  }
  bool Touches(const b2AABB& reach) const {
    if (everywhere) return true;
    for (const b2AABB& box : regions)
      if (b2TestOverlap(box, reach)) return true;
    return false;
  }
  bool empty() const { return !everywhere && regions.empty(); }
  void Clear() {
    everywhere = false;
    regions.clear();
  }

 private:
  std::vector<b2AABB> regions;
  bool everywhere = true;  // nothing gathered yet
};
