/*
 * Merges this step's overlapping pairs with the last step's by key and passes only the differences
 * to the tracker.
 */
#include "platform/physics/overlap_set.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"

namespace {

constexpr size_t RESERVED = 64;

}  // namespace

OverlapSet::OverlapSet() {
  current.reserve(RESERVED);
  found.reserve(RESERVED);
}

bool OverlapSet::Has(const Collider& a, const Collider& b) const {
  uint64_t key = ContactTracker::KeyOf(a, b);
  return std::any_of(found.begin(), found.end(), [key](const Overlap& o) { return o.key == key; });
}

// Duplicates are not filtered: a new pair added twice would reach Touch twice, so ask Has first.
void OverlapSet::Add(Collider& a, Collider& b) { found.push_back({ContactTracker::KeyOf(a, b), &a, &b}); }

void OverlapSet::Commit(ContactTracker& tracker) {
  // current is still sorted from its own Commit, so one pass suffices: current 2, 5 against found
  // 5, 7 ends 2, skips 5, begins 7.
  std::sort(found.begin(), found.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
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
  // found now holds the old pairs until Clear.
  current.swap(found);
}

void OverlapSet::Forget(const Collider& collider, ContactTracker& tracker) {
  for (size_t i = 0; i < current.size();) {
    if (current[i].a != &collider && current[i].b != &collider) {
      ++i;
      continue;
    }
    // Copied because erase overwrites the slot; erasing in place keeps the key order Commit needs.
    Overlap o = current[i];
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));
    tracker.Untouch(*o.a, *o.b);
  }
}
