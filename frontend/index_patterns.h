// Triangle indices that depend only on a shape's vertex count (strips of columns, convex outlines
// filled across): worked out once, then written with the shape's first vertex added.
#pragma once

#include <cstddef>
#include <vector>

namespace frontend {

class IndexPatterns {
 public:
  // Outlines up to this many vertices have their pattern ready from the start (every disc does).
  static constexpr int READY_OUTLINE = 72;

  IndexPatterns();

  static size_t StripSize(int count) { return 6 * static_cast<size_t>(count - 1); }
  static size_t AcrossSize(int count) { return 3 * static_cast<size_t>(count - 2); }
  // The triangles of a strip of `count` (>= 2) columns, each an upper and a lower vertex in turn
  // from `first`, into StripSize(count) indices at `to`.
  void Strip(int* to, int first, int count);
  // From both ends of a convex outline of `count` (>= 3) vertices from `first` towards the far side
  // in turn, into AcrossSize(count) indices at `to`.
  void AcrossConvex(int* to, int first, int count);
  // A fan over `count` (>= 3) vertices from `first`, each triangle from it to two neighbours along the
  // rest: AcrossSize(count) indices.
  static void Fan(int* to, int first, int count);
  // `count` triangles from a centre vertex to each pair of the `count` rim vertices after it, round
  // to the first: 3 * count indices.
  static void Wheel(int* to, int centre, int count);
  // `count` quads of four vertices each from `first`, two triangles each: 6 * count indices.
  static void Quads(int* to, int first, int count);
  static void Quad(int* to, int first) {
    to[0] = first;
    to[1] = first + 1;
    to[2] = first + 2;
    to[3] = first;
    to[4] = first + 2;
    to[5] = first + 3;
  }

 private:
  static void MakeAcross(std::vector<int>& out, int count);
  std::vector<int> strip;                // the longest strip asked for yet; a shorter one is its start
  std::vector<std::vector<int>> across;  // by vertex count
};

}  // namespace frontend
