// Collider pairs found overlapping by a query of their own, step after step: what is found now and
// was not before begins a trigger contact in the tracker, what was and is no longer ends one.
#pragma once

#include <cstdint>
#include <vector>

class Collider;
class ContactTracker;

class OverlapSet {
 public:
  OverlapSet();

  // Starts this step's search.
  void Clear() { found.clear(); }
  // Whether the pair was found already this step.
  bool Has(const Collider& a, const Collider& b) const;
  void Add(Collider& a, Collider& b);
  // Reports the begins and ends since the last step to the tracker.
  void Commit(ContactTracker& tracker);
  // Ends the overlaps of a collider whose fixtures are gone or whose body changed.
  void Forget(const Collider& collider, ContactTracker& tracker);

 private:
  struct Overlap {
    uint64_t key;
    Collider* a;
    Collider* b;
  };

  std::vector<Overlap> current;
  std::vector<Overlap> found;
};
