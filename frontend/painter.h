// Fills shapes through SDL_RenderGeometry (triangles, gradients, polygons, circles, arcs, lines, text
// quads) in local coordinates mapped by the current transform.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "frontend/affine.h"
#include "frontend/grow_buffer.h"
#include "frontend/index_patterns.h"
#include "frontend/kept_indices.h"
#include "platform/core/math.h"

namespace frontend {

// Triangles are batched in the order asked, one renderer call per run of one texture and blend; the
// buffers are reused between frames. Big opaque areas go in runs of their own, copied rather than
// blended; untextured shapes join a texture's run through its plain white texel, so text and the
// shapes around it go in one call.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);

  SDL_Renderer* renderer() const { return sdl; }
  // SDL's software renderer, which draws some shapes its own way (bands, seams).
  bool isSoftware() const { return software; }

  // Local-to-pixel transform and alpha of what follows.
  void SetTransform(const Affine& t) { xf = t; }
  const Affine& transform() const { return xf; }
  void SetAlpha(float a) { alpha = mathf::Clamp01(a); }
  // Brightness of what follows (the world darkens at night); 1 leaves colours as they are.
  void SetLight(float l) { light = mathf::Clamp01(l); }
  float currentAlpha() const { return alpha; }

  void Clear(Color c);
  void Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Color c);
  void Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Color c0, Color c1, Color c2);
  void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color c);
  void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color c0, Color c1, Color c2, Color c3);
  // Axis-aligned in local space (corners (x0, y0) and (x1, y1)).
  void Rect(float x0, float y0, float x1, float y1, Color c);
  // Colour `c0` along y0 and `c1` along y1; nothing below `clipPixelY` on screen (what covers it
  // anyway), the bands above unchanged.
  void GradientRect(float x0, float y0, float x1, float y1, Color c0, Color c1, float clipPixelY = INFINITY);
  // A rectangle straight in pixels, through the renderer's fast fill (big areas: sky, ground).
  void FillPixels(float x0, float y0, float x1, float y1, Color c);
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color c);
  // The band between two lines of `count` points each (upper[i] across from lower[i]), as one strip
  // of triangles that share their edges.
  void Band(const Vec2* upper, const Vec2* lower, int count, Color c);
  // The quads (upper[i-1], upper[i], lower[i], lower[i-1]) in turn, the same triangles as one Quad
  // call each, as one strip sharing their edges.
  void QuadStrip(const Vec2* upper, const Vec2* lower, int count, Color c);
  // The area between a line of `count` points from left to right and the level `base` below them
  // (local units): one rectangle up to the line's lowest point, strips above it, so little of a tall
  // area is filled in slivers.
  void Skyline(const Vec2* top, int count, float base, Color c);
  // Convex outline, as a fan from the first point.
  void Polygon(const Vec2* points, int count, Color c);
  void Circle(Vec2 centre, float radius, Color c) { Ellipse(centre, radius, radius, c); }
  void Ellipse(Vec2 centre, float rx, float ry, Color c);
  // A disc with a colour at the centre fading to another at the rim (glows, halos).
  void RadialGlow(Vec2 centre, float radius, Color inner, Color outer);
  // Part of a disc or ring: from `startDeg`, `sweepDeg` degrees anticlockwise (negative: clockwise).
  void Pie(Vec2 centre, float radius, float startDeg, float sweepDeg, Color c);
  void Arc(Vec2 centre, float innerRadius, float outerRadius, float startDeg, float sweepDeg, Color c);
  void Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDeg, Color c);
  void Line(Vec2 from, Vec2 to, float width, Color c);
  void Line(Vec2 from, Vec2 to, float width, Color c0, Color c1);

  // Textured triangles (text): vertices already in pixels; alpha applies to their colours. The texture
  // blends (its own blend mode is not looked at).
  void Textured(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  // A texture with plain white at `texel` (texture coordinates): untextured shapes may share its calls.
  void SetSolidTexel(SDL_Texture* texture, SDL_FPoint texel);
  // Sends the batched triangles.
  void Flush();
  // Shapes built as for SDL's software renderer or for a graphics card, whichever renderer is behind
  // (tests, benchmarks).
  void BuildAs(bool asSoftware);
  // From now on batches are built and then dropped: the frontend's own work without a rasteriser.
  void DropBatches() { dropping = true; }

  // A run of drawing kept as it went into the batch, to be put there again unchanged while the painter
  // stands as it did when the run began (transform, alpha, light, batch).
  struct Recording {
    struct State {
      Affine xf;
      float alpha = 0, light = 0;
      SDL_Texture* batchTexture = nullptr;
      SDL_Texture* solidTexture = nullptr;
      float texelU = 0, texelV = 0;
      bool batchOpaque = false, empty = false, software = false;
      bool operator==(const State&) const = default;
    };
    State before, after;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // from the run's first vertex
    uint64_t fills = 0;
    bool valid = false;
    // Where the batch stood when recording began.
    size_t firstVertex = 0, firstIndex = 0;
    uint64_t flushesBefore = 0, fillsBefore = 0;
  };
  void StartRecording(Recording& r);
  // Keeps what was drawn since StartRecording; nothing when a batch was sent meanwhile.
  void StopRecording(Recording& r);
  // Puts a kept run into the batch; false (and nothing drawn) when the painter no longer stands as it
  // did.
  bool Replay(const Recording& r);

  // What went to the renderer since the painter was made: geometry submissions, filled rectangles and
  // triangles.
  uint64_t geometryCalls() const { return geometrySubmissions; }
  uint64_t fillCalls() const { return rectangleFills; }
  uint64_t trianglesSent() const { return triangles; }

  static constexpr int MIN_SEGMENTS = 10, MAX_SEGMENTS = 72;
  // Segments for a circle of this local radius under the current transform.
  int SegmentsFor(float radius) const {
    float px = std::fabs(radius) * xf.ScaleFactor();
    return std::clamp(static_cast<int>(px * 0.6f), MIN_SEGMENTS, MAX_SEGMENTS);
  }

 private:
  // A vertex of the current transform in an already lit and faded colour.
  int Vertex(Vec2 local, SDL_Color c) { return Pixel(xf.Apply(local), c); }
  // Starts an untextured shape covering about `pixelArea`: it goes on in the current batch where that
  // draws it the same.
  void Begin(bool opaque, float pixelArea);
  // Whether a shape's size decides how it is batched: only an opaque one that would join a see-through
  // run (past a size it gets a run of its own); otherwise its area need not be summed.
  bool SizeMatters(bool opaque) const { return opaque && !software && !batchOpaque; }
  // Pixels covered by a fan of `count` points, summed only as far as it can change the batching.
  float FanArea(const Vec2* points, int count, bool opaque) const;
  // Pixels covered by an area in local units under the current transform.
  float PixelArea(float localArea) const;
  // Appends a pixel-space vertex of the current batch.
  int Pixel(Vec2 p, SDL_Color c) {
    *vertices.Extend(1) = At(p, c, Texel());
    return static_cast<int>(vertices.size()) - 1;
  }
  // Where untextured vertices of the current batch sample their texture.
  SDL_FPoint Texel() const { return batchTexture ? solidTexel : SDL_FPoint{0, 0}; }
  static SDL_Vertex At(Vec2 p, SDL_Color c, SDL_FPoint uv) { return {{p.x, p.y}, c, uv}; }
  // Two triangles over the quad of vertices `first`..`first + 3`.
  void QuadIndices(int first) {
    if (int* to = indices.Room(IndexShape::Quad, 4, first, 6)) IndexPatterns::Quad(to, first);
  }
  // A strip's vertices, upper and lower points in pixels in turn, and its triangles.
  void StripOf(const Vec2* upper, const Vec2* lower, int count, SDL_Color c);
  // The triangles of a strip of `count` columns, each an upper and a lower vertex in turn from `first`.
  void StripIndices(int first, int count) {
    if (int* to = indices.Room(IndexShape::Strip, count, first, IndexPatterns::StripSize(count)))
      patterns.Strip(to, first, count);
  }
  // An ellipse as a triangle fan, `inner` at the centre blending to `rim` at the edge.
  void Fan(Vec2 centre, float rx, float ry, Color inner, Color rim);
  // A convex outline (every corner turning the same way), filled across where that costs less.
  void ConvexPolygon(const Vec2* points, int count, Color c);
  // Triangles across a convex outline of `count` vertices from `first` on.
  void AcrossConvex(int first, int count) {
    if (count < 3) return;
    if (int* to = indices.Room(IndexShape::Across, count, first, IndexPatterns::AcrossSize(count)))
      patterns.AcrossConvex(to, first, count);
  }
  // Lit and faded.
  SDL_Color ToSdl(Color c) const;
  Recording::State StateNow() const;
  // The points of a unit circle in this many steps (MIN_SEGMENTS to MAX_SEGMENTS), made with the
  // painter.
  const std::vector<Vec2>& UnitCircle(int segments) const { return unitCircles[static_cast<size_t>(segments)]; }
  // A rounded rectangle's corners in this many steps each, as directions from their centres, worked
  // out once.
  static constexpr int MAX_CORNER = 12;
  const std::vector<Vec2>& CornerTurns(int steps);
  // The transform keeps rectangles straight (no rotation or shear), so they can be filled directly.
  bool AxisAligned() const { return std::fabs(xf.b) < 1e-6f && std::fabs(xf.c) < 1e-6f; }

  SDL_Renderer* sdl;
  Affine xf;
  float alpha = 1;
  float light = 1;
  std::array<std::vector<Vec2>, MAX_SEGMENTS + 1> unitCircles;
  std::array<std::vector<Vec2>, MAX_CORNER + 1> cornerTurns;
  GrowBuffer<SDL_Vertex> vertices;
  KeptIndices indices;
  IndexPatterns patterns;
  SDL_Texture* batchTexture = nullptr;
  SDL_Texture* solidTexture = nullptr;  // the atlas, where untextured shapes may share its calls
  SDL_Texture* atlasTexture = nullptr;
  SDL_FPoint solidTexel{0, 0};
  bool software = false;  // gradients in flat bands, which the software renderer fills fastest
  bool dropping = false;
  bool batchOpaque = true;
  uint64_t flushes = 0;
  uint64_t geometrySubmissions = 0;
  uint64_t rectangleFills = 0;
  uint64_t triangles = 0;
};

}  // namespace frontend
