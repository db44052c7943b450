#include "frontend/kept_indices.h"

namespace frontend {

int* KeptIndices::Afresh(uint64_t run, size_t size) {
  StopMatching();
  if (run == UNKNOWN) recording = false;
  if (recording) current->runs.push_back(run);
  return current->indices.Extend(size);
}

void KeptIndices::StopMatching() {
  if (!matching) return;
  current->runs.resize(matched);
  matching = false;
  matchable = 0;
}

void KeptIndices::EndBatch() {
  if (empty()) {
    Enter(at);
    return;
  }
  StopMatching();
  current->indices.clear();
  Enter(at + 1 < MAX_BATCHES ? at + 1 : 0);
}

void KeptIndices::StartFrame() {
  EndBatch();
  Enter(0);
}

void KeptIndices::Enter(size_t next) {
  at = next;
  if (at == batches.size()) {
    // The room a frame's batch mostly needs, taken when the batch first comes rather than over frames.
    batches.emplace_back();
    batches.back().indices.reserve(INITIAL_INDICES);
    batches.back().runs.reserve(INITIAL_RUNS);
  }
  current = &batches[at];
  matched = 0;
  matchable = current->runs.size();
  matching = recording = true;
}

}  // namespace frontend
