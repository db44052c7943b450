#include "frontend/index_patterns.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {

constexpr int READY_STRIP = 1024;

// Four of them from `k` on.
void WriteFour(int* to, const int* pattern, size_t k, int first) {
  using Four = int __attribute__((vector_size(16)));
  Four v;
  std::memcpy(&v, pattern + k, sizeof v);
  v += Four{first, first, first, first};
  std::memcpy(to + k, &v, sizeof v);
}

// to[k] = pattern[k] + first, four at a time where the compiler has vectors, sixteen a turn so the
// loop's own counting costs little beside the writes.
void WriteOffset(int* to, const int* pattern, size_t n, int first) {
  size_t k = 0;
  for (; k + 16 <= n; k += 16) {
    WriteFour(to, pattern, k, first);
    WriteFour(to, pattern, k + 4, first);
    WriteFour(to, pattern, k + 8, first);
    WriteFour(to, pattern, k + 12, first);
  }
  for (; k + 4 <= n; k += 4) WriteFour(to, pattern, k, first);
  if (k == n) return;
  // The last few as the last four, again over some already written (the same values).
  if (n >= 4) {
    WriteFour(to, pattern, n - 4, first);
    return;
  }
  for (; k < n; ++k) to[k] = pattern[k] + first;
}

void MakeStrip(std::vector<int>& out, int count) {
  out.clear();
  out.reserve(IndexPatterns::StripSize(count));
  for (int i = 1; i < count; ++i) {
    int prevUp = 2 * (i - 1), prevDown = prevUp + 1, up = prevUp + 2, down = prevUp + 3;
    out.insert(out.end(), {prevUp, up, down, prevUp, down, prevDown});
  }
}

}  // namespace

IndexPatterns::IndexPatterns() {
  MakeStrip(strip, READY_STRIP);
  across.resize(READY_OUTLINE + 1);
  for (int n = 3; n <= READY_OUTLINE; ++n) MakeAcross(across[static_cast<size_t>(n)], n);
}

void IndexPatterns::MakeAcross(std::vector<int>& out, int count) {
  // No sliver meets the others at one point, where a rasteriser would fill the same blocks once per
  // triangle.
  out.clear();
  out.reserve(AcrossSize(count));
  int lo = 0, hi = count - 1;
  for (bool fromLow = true; hi - lo >= 2; fromLow = !fromLow) {
    out.insert(out.end(), {lo, fromLow ? lo + 1 : hi - 1, hi});
    if (fromLow)
      ++lo;
    else
      --hi;
  }
}

void IndexPatterns::Strip(int* to, int first, int count) {
  size_t n = StripSize(count);
  // Twice the longest yet, so a growing strip is remade seldom.
  if (n > strip.size()) MakeStrip(strip, std::max(count, 2 * static_cast<int>(strip.size() / 6 + 1)));
  WriteOffset(to, strip.data(), n, first);
}

void IndexPatterns::AcrossConvex(int* to, int first, int count) {
  size_t at = static_cast<size_t>(count);
  if (at >= across.size()) across.resize(at + 1);
  std::vector<int>& pattern = across[at];
  if (pattern.empty()) MakeAcross(pattern, count);
  WriteOffset(to, pattern.data(), pattern.size(), first);
}

void IndexPatterns::Fan(int* to, int first, int count) {
  for (int i = 2; i < count; ++i, to += 3) {
    to[0] = first;
    to[1] = first + i - 1;
    to[2] = first + i;
  }
}

void IndexPatterns::Wheel(int* to, int centre, int count) {
  for (int i = 0; i < count; ++i, to += 3) {
    to[0] = centre;
    to[1] = centre + 1 + i;
    to[2] = centre + 1 + (i + 1 < count ? i + 1 : 0);
  }
}

void IndexPatterns::Quads(int* to, int first, int count) {
  for (int i = 0; i < count; ++i, to += 6, first += 4) Quad(to, first);
}

}  // namespace frontend
