// Counts the benchmark binary's heap allocations (its global operator new is replaced to do so).
#pragma once

#include <cstdint>

class AllocationCounter {
 public:
  // Allocations made through operator new since the program started.
  static uint64_t Count();
};
