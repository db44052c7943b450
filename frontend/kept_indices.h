// The painter's triangle indices, kept from frame to frame: a batch laid out as the same batch was the
// frame before finds the indices of its shapes already in place and need not write them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/grow_buffer.h"

namespace frontend {

// What a run of indices is made of: with its vertex count and first vertex it gives every index.
enum class IndexShape : uint8_t { Triangle, Quad, Quads, Fan, Wheel, Strip, Across };

class KeptIndices {
 public:
  KeptIndices() : batches(1), current(&batches[0]) { current->runs.reserve(INITIAL_RUNS); }

  void reserve(size_t n) { current->indices.reserve(n); }
  bool empty() const { return current->indices.empty(); }
  size_t size() const { return current->indices.size(); }
  const int* data() const { return current->indices.data(); }

  // Room for the `size` indices of `shape` over `count` vertices from `first`; null when the same run
  // already stands there from the frame before (nothing to write).
  int* Room(IndexShape shape, int count, int first, size_t size) {
    uint64_t run = RunOf(shape, count, first);
    if (matched < matchable && current->runs[matched] == run) {
      // Everything before stood where it stands now, so this run's indices still lie in the buffer.
      ++matched;
      current->indices.Keep(size);
      return nullptr;
    }
    // Past loose indices nothing is matched or recorded any more.
    if (!matching && !recording) return current->indices.Extend(size);
    return Afresh(run, size);
  }
  // Room for indices no shape describes: written afresh, and nothing after them in this batch is kept.
  int* Loose(size_t size) {
    if (matching) StopMatching();
    recording = false;
    return current->indices.Extend(size);
  }
  // The batch is sent: what follows is the next batch.
  void EndBatch();
  // What follows is the frame's first batch.
  void StartFrame();

 private:
  // A frame's batch: its indices and the runs they were written as, in order.
  struct Batch {
    GrowBuffer<int> indices;
    std::vector<uint64_t> runs;
  };
  // A frame makes a handful; one that never starts a frame reuses them in turn.
  static constexpr size_t MAX_BATCHES = 64;
  static constexpr int MAX_COUNT = (1 << 24) - 1;
  static constexpr size_t INITIAL_INDICES = 4096, INITIAL_RUNS = 256;
  static constexpr uint64_t UNKNOWN = ~uint64_t{0};  // a run too long to be told by its key

  static uint64_t RunOf(IndexShape shape, int count, int first) {
    if (count < 0 || count > MAX_COUNT) return UNKNOWN;
    return static_cast<uint64_t>(shape) << 56 | static_cast<uint64_t>(count) << 32 | static_cast<uint32_t>(first);
  }
  int* Afresh(uint64_t run, size_t size);
  // The runs from `matched` on no longer stand where this batch writes.
  void StopMatching();
  // The batch at `next` follows, its runs ready to be matched.
  void Enter(size_t next);

  std::vector<Batch> batches;
  Batch* current;
  size_t at = 0;
  size_t matched = 0;     // runs of this batch found in place, all of them before any written afresh
  size_t matchable = 0;   // runs that may still be found: all the batch's runs until one is written afresh
  bool matching = true;   // every run so far was found in place
  bool recording = true;  // every run so far is known by its shape (no loose indices among them)
};

}  // namespace frontend
