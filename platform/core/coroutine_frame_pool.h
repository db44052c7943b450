// Recycles coroutine frames: a coroutine takes its frame from a free list of its size class and gives
// it back when it ends, so starting coroutines in a steady-state frame touches no heap.
#pragma once

#include <cstddef>

class CoroutineFramePool {
 public:
  // Frames are kept in classes of this many bytes; larger ones go straight to the heap.
  static constexpr std::size_t GRANULE = 64;
  static constexpr std::size_t LARGEST_POOLED = 4096;

  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;
  // Blocks waiting for reuse on this thread (tests).
  static std::size_t FreeCount();
};
