#include "platform/physics/kinematic_overlaps.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/layer_collision_filter.h"

namespace {

constexpr size_t RESERVED = 64;

Collider* ColliderOf(const b2Fixture* f) { return FixtureBuilder::OwnerOf(*f); }

uint64_t KeyOf(const Collider& a, const Collider& b) {
  uint64_t lo = std::min(a.physicsId(), b.physicsId());
  uint64_t hi = std::max(a.physicsId(), b.physicsId());
  return (lo << 32) | hi;
}

}  // namespace

KinematicOverlaps::KinematicOverlaps() {
  current.reserve(RESERVED);
  found.reserve(RESERVED);
}

void KinematicOverlaps::Update(const b2World& world, const std::vector<b2Body*>& kinematicBodies,
                               LayerCollisionFilter& filter, ContactTracker& tracker) {
  found.clear();
  layerFilter = &filter;
  for (b2Body* body : kinematicBodies) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      probe = f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        probeChild = child;
        world.QueryAABB(this, f->GetAABB(child));
      }
    }
  }
  probe = nullptr;
  std::sort(found.begin(), found.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  // Begins are what is found now and was not before; ends the reverse.
  size_t i = 0, j = 0;
  while (i < found.size() || j < current.size()) {
    if (j == current.size() || (i < found.size() && found[i].key < current[j].key)) {
      tracker.Touch(*found[i].a, *found[i].b, true, {});
      ++i;
    } else if (i == found.size() || current[j].key < found[i].key) {
      tracker.Untouch(*current[j].a, *current[j].b);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  current.swap(found);
}

bool KinematicOverlaps::ReportFixture(b2Fixture* other) {
  b2Body* own = probe->GetBody();
  b2Body* theirs = other->GetBody();
  if (theirs == own || theirs->GetType() == b2_dynamicBody) return true;  // the solver handles those
  if (!probe->IsSensor() && !other->IsSensor()) return true;
  Collider* a = ColliderOf(probe);
  Collider* b = ColliderOf(other);
  if (!a || !b || a == b || !layerFilter->ShouldCollide(probe, other)) return true;
  uint64_t key = KeyOf(*a, *b);
  if (std::any_of(found.begin(), found.end(), [key](const Overlap& o) { return o.key == key; })) return true;
  const b2AABB& probeBox = probe->GetAABB(probeChild);
  for (int child = 0; child < other->GetShape()->GetChildCount(); ++child) {
    if (!b2TestOverlap(probeBox, other->GetAABB(child))) continue;
    if (!b2TestOverlap(probe->GetShape(), probeChild, other->GetShape(), child, own->GetTransform(),
                       theirs->GetTransform())) {
      continue;
    }
    found.push_back({key, a, b});
    break;
  }
  return true;
}

void KinematicOverlaps::Forget(const Collider& collider, ContactTracker& tracker) {
  for (size_t i = 0; i < current.size();) {
    if (current[i].a != &collider && current[i].b != &collider) {
      ++i;
      continue;
    }
    Overlap o = current[i];
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));
    tracker.Untouch(*o.a, *o.b);
  }
}
