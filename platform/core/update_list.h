// The enabled components of one per-frame callback, in the order they were attached, so a frame
// calls only those with something to run; it may change while it is being run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

class UpdateList {
 public:
  void Add(Component* c) {
    items.insert(std::upper_bound(items.begin(), items.end(), c, Earlier), c);
    ++changes;
  }
  void Remove(Component* c) {
    auto at = std::lower_bound(items.begin(), items.end(), c, Earlier);
    if (at == items.end() || *at != c) return;
    items.erase(at);
    ++changes;
  }
  void Clear() {
    items.clear();
    ++changes;
  }
  size_t size() const { return items.size(); }
  // Every component that may join is counted here when it is attached, so enabling one never allocates.
  void Counted(bool more) {
    live = more ? live + 1 : live - 1;
    if (live > items.capacity()) items.reserve(live);
  }

  // Calls `call` on each started component attached before the run began, as each is reached:
  // one enabled during the run is called when it comes later in the order, one disabled is skipped.
  template <class F>
  void Run(uint64_t attachedBefore, F&& call) {
    for (size_t i = 0; i < items.size();) {
      Component* c = items[i];
      uint64_t order = c->attachOrder;
      if (order >= attachedBefore) return;
      uint64_t before = changes;
      if (c->started) call(*c);
      if (changes == before) {
        ++i;
        continue;
      }
      // The list moved under the call: go on after this component's place in the order.
      i = static_cast<size_t>(std::upper_bound(items.begin(), items.end(), order, After) - items.begin());
    }
  }

 private:
  static bool Earlier(const Component* a, const Component* b) { return a->attachOrder < b->attachOrder; }
  static bool After(uint64_t order, const Component* c) { return order < c->attachOrder; }

  std::vector<Component*> items;
  size_t live = 0;
  uint64_t changes = 0;
};
