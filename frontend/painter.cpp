#include "frontend/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace frontend {

namespace {
constexpr size_t BATCH_LIMIT = 60000;
// Opaque shapes smaller than this (pixels) blend along in a see-through run instead of starting a run
// of their own: blending a little costs less than another call, copying a lot saves more than one.
constexpr float BIG_OPAQUE_PIXELS = 4000;
constexpr float SEAM_PIXELS = 1.5f;

// Half a line's width across it, to its left; false for a line too short to have a direction.
bool LineSide(Vec2 from, Vec2 to, float width, Vec2& side) {
  Vec2 d = to - from;
  float len = d.Length();
  if (len <= 1e-6f) return false;
  side = Vec2{-d.y, d.x} * (0.5f * width / len);
  return true;
}

// An affine map on two points at once (x0, y0, x1, y1): a x + c y + t, in the same float steps as
// Affine::Apply on each.
using Floats = float __attribute__((vector_size(16)));
struct PairMap {
  Floats a, c, t;
  PairMap(Vec2 ax, Vec2 cy, Vec2 to)
      : a{ax.x, ax.y, ax.x, ax.y}, c{cy.x, cy.y, cy.x, cy.y}, t{to.x, to.y, to.x, to.y} {}
  explicit PairMap(const Affine& f) : PairMap({f.a, f.b}, {f.c, f.d}, {f.tx, f.ty}) {}
  Floats operator()(Floats p) const {
    return a * __builtin_shufflevector(p, p, 0, 0, 2, 2) + c * __builtin_shufflevector(p, p, 1, 1, 3, 3) + t;
  }
  Floats operator()(const Vec2* two) const { return (*this)(Load(two)); }
  static Floats Load(const Vec2* two) {
    Floats p;
    std::memcpy(&p, two, sizeof p);
    return p;
  }
};

// Two mapped points into two vertices of one colour and texel.
void Place(SDL_Vertex& first, SDL_Vertex& second, Floats p, SDL_Color c, SDL_FPoint uv) {
  std::memcpy(&first.position, &p, sizeof(SDL_FPoint));
  std::memcpy(&second.position, reinterpret_cast<const char*>(&p) + sizeof(SDL_FPoint), sizeof(SDL_FPoint));
  first.color = second.color = c;
  first.tex_coord = second.tex_coord = uv;
}

// Vertices of one colour and texel written in turn, each in two writes: its position, then its colour
// and texel in one wide write that reaches into the position of the vertex after it, which must be
// written next (the last of a run goes through Place).
struct RunWriter {
  static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 && offsetof(SDL_Vertex, tex_coord) == 12);
  Floats tail;  // colour, texel u, texel v, and what the next vertex's x overwrites

  RunWriter(SDL_Color c, SDL_FPoint uv) {
    float bits;
    std::memcpy(&bits, &c, sizeof bits);
    tail = Floats{bits, uv.x, uv.y, 0};
  }
  // At the first or the second point of a mapped pair.
  void First(SDL_Vertex& v, Floats pair) const { Write(v, pair); }
  void Second(SDL_Vertex& v, Floats pair) const { Write(v, __builtin_shufflevector(pair, pair, 2, 3, 2, 3)); }

 private:
  void Write(SDL_Vertex& v, Floats xy) const {
    auto* at = reinterpret_cast<char*>(&v);
    std::memcpy(at, &xy, sizeof(SDL_FPoint));
    std::memcpy(at + offsetof(SDL_Vertex, color), &tail, sizeof tail);
  }
};

// `n` points of a unit circle in pixels, `origin` plus each point along the axes `across` and `up`.
void Ring(SDL_Vertex* v, const Vec2* circle, int n, Vec2 origin, Vec2 across, Vec2 up, SDL_Color c, SDL_FPoint uv) {
  PairMap map(across, up, origin);
  RunWriter write(c, uv);
  int i = 0;
  // Vertex by vertex in order while another follows; the last pair exactly.
  for (; i + 2 < n; i += 2) {
    Floats pair = map(circle + i);
    write.First(v[i], pair);
    write.Second(v[i + 1], pair);
  }
  for (; i + 1 < n; i += 2) Place(v[i], v[i + 1], map(circle + i), c, uv);
  if (i < n) {
    Vec2 p = across * circle[i].x + up * circle[i].y + origin;
    v[i] = {{p.x, p.y}, c, uv};
  }
}

// floor(v + 0.5) without a library call: where the sum is below 2^23 a truncation to int and a step
// down for negative fractions give the same value (the sum is never -0).
float NearestWhole(float v) {
  float t = v + 0.5f;
  if (!(std::fabs(t) < 8388608.0f)) return std::floor(t);  // already whole, or not a number
  float whole = static_cast<float>(static_cast<int>(t));
  return whole > t ? whole - 1 : whole;
}

// Indices moved onto where their vertices landed in the batch, four at a time.
void Offset(int* to, const int* from, size_t count, int by) {
  using Ints = int __attribute__((vector_size(16)));
  Ints step = {by, by, by, by};
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Ints v;
    std::memcpy(&v, from + i, sizeof v);
    v += step;
    std::memcpy(to + i, &v, sizeof v);
  }
  for (; i < count; ++i) to[i] = from[i] + by;
}

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer) : sdl(renderer) {
  vertices.reserve(8192);
  indices.reserve(16384);
  for (int n = MIN_SEGMENTS; n <= MAX_SEGMENTS; ++n) {
    std::vector<Vec2>& points = unitCircles[static_cast<size_t>(n)];
    for (int i = 0; i < n; ++i) {
      float a = 2 * PI_F * static_cast<float>(i) / static_cast<float>(n);
      points.push_back({std::cos(a), std::sin(a)});
    }
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::SetSolidTexel(SDL_Texture* texture, SDL_FPoint texel) {
  Flush();
  // The software renderer maps a texture onto a triangle texel by texel (and fails on big ones), so
  // there shapes keep runs of their own.
  atlasTexture = texture;
  solidTexture = software ? nullptr : texture;
  solidTexel = texel;
}

void Painter::BuildAs(bool asSoftware) {
  Flush();
  software = asSoftware;
  solidTexture = software ? nullptr : atlasTexture;
}

SDL_Color Painter::ToSdl(Color c) const {
  // Each channel clamped to 0..1, scaled to 255 and rounded half up as std::lround would, all four
  // at once: the same float steps as one channel at a time, without a branch.
  using Floats = float __attribute__((vector_size(16)));
  using Ints = int __attribute__((vector_size(16)));
  Floats v = Floats{c.r, c.g, c.b, c.a} * Floats{light, light, light, alpha};
  Floats one = {1, 1, 1, 1};
  Ints bits, oneBits;
  std::memcpy(&bits, &v, sizeof v);
  std::memcpy(&oneBits, &one, sizeof one);
  Ints above = v > 1, below = v < 0;
  bits = ((above & oneBits) | (~above & bits)) & ~below;
  std::memcpy(&v, &bits, sizeof v);
  Floats t = v * 255.0f;
  Ints i = __builtin_convertvector(t, Ints);
  i -= (t - __builtin_convertvector(i, Floats)) >= 0.5f;  // true is -1
  return {static_cast<Uint8>(i[0]), static_cast<Uint8>(i[1]), static_cast<Uint8>(i[2]), static_cast<Uint8>(i[3])};
}

float Painter::PixelArea(float localArea) const { return std::fabs(localArea * (xf.a * xf.d - xf.b * xf.c)); }

void Painter::Begin(bool opaque, float pixelArea) {
  // The software renderer blends slowly enough that every opaque shape is worth a run of copies.
  bool copied = opaque && (software || batchOpaque || pixelArea >= BIG_OPAQUE_PIXELS);
  bool foreignTexture = batchTexture && batchTexture != solidTexture;
  if (!indices.empty() && (copied != batchOpaque || foreignTexture || vertices.size() > BATCH_LIMIT)) Flush();
  if (indices.empty()) batchOpaque = copied;
}

void Painter::Clear(Color c) {
  Flush();
  indices.StartFrame();
  if (dropping) return;
  SDL_Color s = ToSdl({c.r, c.g, c.b, 1});
  SDL_SetRenderDrawColor(sdl, s.r, s.g, s.b, 255);
  SDL_RenderClear(sdl);
}

void Painter::Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Color c) { Triangle(p0, p1, p2, c, c, c); }

void Painter::Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Color c0, Color c1, Color c2) {
  if (alpha <= 0) return;
  SDL_Color s0 = ToSdl(c0), s1 = c1 == c0 ? s0 : ToSdl(c1), s2 = c2 == c1 ? s1 : ToSdl(c2);
  Vec2 q0 = xf.Apply(p0), q1 = xf.Apply(p1), q2 = xf.Apply(p2);
  bool opaque = s0.a == 255 && s1.a == 255 && s2.a == 255;
  Begin(opaque, SizeMatters(opaque) ? TriangleArea(q0, q1, q2) : 0);
  int i0 = Pixel(q0, s0);
  Pixel(q1, s1);
  Pixel(q2, s2);
  if (int* to = indices.Room(IndexShape::Triangle, 3, i0, 3)) IndexPatterns::Fan(to, i0, 3);
}

void Painter::Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color c) {
  if (alpha <= 0) return;
  SDL_Color s = ToSdl(c);
  Vec2 q0 = xf.Apply(p0), q1 = xf.Apply(p1), q2 = xf.Apply(p2), q3 = xf.Apply(p3);
  bool opaque = s.a == 255;
  Begin(opaque, SizeMatters(opaque) ? TriangleArea(q0, q1, q2) + TriangleArea(q0, q2, q3) : 0);
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* v = vertices.Extend(4);
  SDL_FPoint uv = Texel();
  v[0] = At(q0, s, uv);
  v[1] = At(q1, s, uv);
  v[2] = At(q2, s, uv);
  v[3] = At(q3, s, uv);
  QuadIndices(first);
}

void Painter::Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color c0, Color c1, Color c2, Color c3) {
  if (alpha <= 0) return;
  SDL_Color s0 = ToSdl(c0), s1 = c1 == c0 ? s0 : ToSdl(c1), s2 = c2 == c1 ? s1 : ToSdl(c2),
            s3 = c3 == c2 ? s2 : ToSdl(c3);
  Vec2 q0 = xf.Apply(p0), q1 = xf.Apply(p1), q2 = xf.Apply(p2), q3 = xf.Apply(p3);
  bool opaque = s0.a == 255 && s1.a == 255 && s2.a == 255 && s3.a == 255;
  Begin(opaque, SizeMatters(opaque) ? TriangleArea(q0, q1, q2) + TriangleArea(q0, q2, q3) : 0);
  int i0 = Pixel(q0, s0);
  Pixel(q1, s1);
  Pixel(q2, s2);
  Pixel(q3, s3);
  QuadIndices(i0);
}

void Painter::Rect(float x0, float y0, float x1, float y1, Color c) {
  if (!AxisAligned()) {
    Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, c);
    return;
  }
  Vec2 p0 = xf.Apply({x0, y0}), p1 = xf.Apply({x1, y1});
  FillPixels(p0.x, p0.y, p1.x, p1.y, c);
}

void Painter::GradientRect(float x0, float y0, float x1, float y1, Color c0, Color c1, float clipPixelY) {
  if (!AxisAligned() || std::fabs(xf.a) < 1e-6f) {
    Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, c0, c0, c1, c1);
    return;
  }
  Vec2 p0 = xf.Apply({x0, y0}), p1 = xf.Apply({x1, y1});
  if (!software) {
    // A graphics card interpolates in one quad what bands would cut into hundreds of thin ones.
    float top = std::min(p0.y, p1.y), bottom = std::min(std::max(p0.y, p1.y), clipPixelY);
    if (bottom <= top || p1.y == p0.y) return;
    auto at = [&](float y) { return Color::Lerp(c0, c1, (y - p0.y) / (p1.y - p0.y)); };
    Affine kept = xf;
    xf = {};
    Quad({p0.x, top}, {p1.x, top}, {p1.x, bottom}, {p0.x, bottom}, at(top), at(top), at(bottom), at(bottom));
    xf = kept;
    return;
  }
  // Straight on screen: thin bands of flat colour, which the software renderer fills far faster
  // than interpolated triangles and which look the same.
  constexpr float BAND_PIXELS = 3;
  float height = std::fabs(p1.y - p0.y);
  int bands = std::clamp(static_cast<int>(height / BAND_PIXELS), 1, 512);
  for (int i = 0; i < bands; ++i) {
    float t0 = static_cast<float>(i) / static_cast<float>(bands),
          t1 = static_cast<float>(i + 1) / static_cast<float>(bands);
    Color c = Color::Lerp(c0, c1, (t0 + t1) * 0.5f);
    float top = p0.y + (p1.y - p0.y) * t0, bottom = p0.y + (p1.y - p0.y) * t1;
    if (std::min(top, bottom) >= clipPixelY) continue;
    FillPixels(p0.x, std::min(top, clipPixelY), p1.x, std::min(bottom, clipPixelY), c);
  }
}

void Painter::FillPixels(float x0, float y0, float x1, float y1, Color c) {
  if (alpha <= 0) return;
  SDL_Color s = ToSdl(c);
  if (s.a == 0) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Whole pixels, so neighbouring fills meet without seams.
  x0 = NearestWhole(x0);
  y0 = NearestWhole(y0);
  x1 = NearestWhole(x1);
  y1 = NearestWhole(y1);
  if (x1 <= x0 || y1 <= y0) return;
  // Into the batch as a straight quad: the software renderer fills such a pair of triangles as a
  // rectangle, and every renderer takes the whole frame in a few calls.
  Begin(s.a == 255, (x1 - x0) * (y1 - y0));
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* v = vertices.Extend(4);
  SDL_FPoint uv = Texel();
  v[0] = At({x0, y0}, s, uv);
  v[1] = At({x1, y0}, s, uv);
  v[2] = At({x1, y1}, s, uv);
  v[3] = At({x0, y1}, s, uv);
  QuadIndices(first);
  ++rectangleFills;
}

void Painter::RoundedRect(float x0, float y0, float x1, float y1, float radius, Color c) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  float r = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
  if (r <= 0) {
    Rect(x0, y0, x1, y1, c);
    return;
  }
  int n = std::clamp(SegmentsFor(r) / 4, 2, MAX_CORNER);
  Vec2 pts[4 * (MAX_CORNER + 1)];
  int count = 0;
  const Vec2 centres[4] = {{x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}, {x1 - r, y0 + r}};
  const std::vector<Vec2>& turns = CornerTurns(n);
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= n; ++i, ++count) {
      Vec2 d = turns[static_cast<size_t>(count)];
      pts[count] = centres[corner] + Vec2{d.x * r, d.y * r};
    }
  }
  ConvexPolygon(pts, count, c);
}

const std::vector<Vec2>& Painter::CornerTurns(int steps) {
  std::vector<Vec2>& turns = cornerTurns[static_cast<size_t>(steps)];
  if (!turns.empty()) return turns;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      float a =
          (static_cast<float>(corner) * 90.0f + 90.0f * static_cast<float>(i) / static_cast<float>(steps)) * DEG2RAD;
      turns.push_back({std::cos(a), std::sin(a)});
    }
  }
  return turns;
}

void Painter::Band(const Vec2* upper, const Vec2* lower, int count, Color c) {
  if (count < 2 || alpha <= 0) return;
  SDL_Color sc = ToSdl(c);
  float area = 0;
  // Summed only as far as it can change how the band is batched.
  for (int i = 1; i < count && SizeMatters(sc.a == 255) && PixelArea(area) < BIG_OPAQUE_PIXELS; ++i)
    area += TriangleArea(upper[i - 1], upper[i], lower[i]) + TriangleArea(upper[i - 1], lower[i], lower[i - 1]);
  Begin(sc.a == 255, PixelArea(area));
  if (software) {
    // The software rasteriser can leave a column open between triangles that only share an edge:
    // there every piece reaches a little into its neighbours.
    int first = static_cast<int>(vertices.size());
    SDL_Vertex* v = vertices.Extend(4 * static_cast<size_t>(count - 1));
    if (int* to = indices.Room(IndexShape::Quads, count - 1, first, 6 * static_cast<size_t>(count - 1)))
      IndexPatterns::Quads(to, first, count - 1);
    SDL_FPoint uv = Texel();
    for (int i = 1; i < count; ++i, v += 4) {
      Vec2 a = xf.Apply(upper[i - 1]), b = xf.Apply(upper[i]), c = xf.Apply(lower[i]), d = xf.Apply(lower[i - 1]);
      Vec2 along = (b - a).Normalized() * SEAM_PIXELS, below = (c - d).Normalized() * SEAM_PIXELS;
      v[0] = At(a - along, sc, uv);
      v[1] = At(b + along, sc, uv);
      v[2] = At(c + below, sc, uv);
      v[3] = At(d - below, sc, uv);
    }
    return;
  }
  StripOf(upper, lower, count, sc);
}

void Painter::StripOf(const Vec2* upper, const Vec2* lower, int count, SDL_Color c) {
  // Upper and lower points in turn, each column's pair joined to the one before.
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* v = vertices.Extend(2 * static_cast<size_t>(count));
  SDL_FPoint uv = Texel();
  PairMap map(xf);
  RunWriter write(c, uv);
  int i = 0;
  // Vertex by vertex in order while another column follows; the last pair exactly.
  for (; i + 2 < count; i += 2, v += 4) {
    Floats up = map(upper + i), down = map(lower + i);
    write.First(v[0], up);
    write.First(v[1], down);
    write.Second(v[2], up);
    write.Second(v[3], down);
  }
  if (i + 1 < count) {
    Place(v[0], v[2], map(upper + i), c, uv);
    Place(v[1], v[3], map(lower + i), c, uv);
    i += 2;
  }
  if (i < count) {
    v[0] = At(xf.Apply(upper[i]), c, uv);
    v[1] = At(xf.Apply(lower[i]), c, uv);
  }
  StripIndices(first, count);
}

void Painter::QuadStrip(const Vec2* upper, const Vec2* lower, int count, Color c) {
  if (count < 2 || alpha <= 0) return;
  SDL_Color sc = ToSdl(c);
  bool opaque = sc.a == 255;
  // Batched as the quads one by one would be: the same while none of them is big enough for a run
  // of its own.
  for (int i = 1; i < count && SizeMatters(opaque); ++i) {
    Vec2 q0 = xf.Apply(upper[i - 1]), q1 = xf.Apply(upper[i]), q2 = xf.Apply(lower[i]), q3 = xf.Apply(lower[i - 1]);
    if (TriangleArea(q0, q1, q2) + TriangleArea(q0, q2, q3) < BIG_OPAQUE_PIXELS) continue;
    for (int k = 1; k < count; ++k) Quad(upper[k - 1], upper[k], lower[k], lower[k - 1], c);
    return;
  }
  Begin(opaque, 0);
  StripOf(upper, lower, count, sc);
}

void Painter::Skyline(const Vec2* top, int count, float base, Color c) {
  if (count < 2 || alpha <= 0) return;
  float low = top[0].y;
  for (int i = 1; i < count; ++i) low = std::min(low, top[i].y);
  SDL_Color sc = ToSdl(c);
  bool opaque = sc.a == 255;
  float area = 0;
  if (SizeMatters(opaque)) {
    float high = top[0].y;
    for (int i = 1; i < count; ++i) high = std::max(high, top[i].y);
    area = PixelArea((top[count - 1].x - top[0].x) * (high - std::min(base, low)));
  }
  Begin(opaque, area);
  if (base < low) {
    int first = Vertex({top[0].x, base}, sc);
    Vertex({top[count - 1].x, base}, sc);
    Vertex({top[count - 1].x, low}, sc);
    Vertex({top[0].x, low}, sc);
    QuadIndices(first);
  }
  // The strips share their edges, as separate quads on the same points would.
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* v = vertices.Extend(2 * static_cast<size_t>(count));
  SDL_FPoint uv = Texel();
  PairMap map(xf);
  Floats lows = {low, low, low, low};
  RunWriter write(sc, uv);
  int i = 0;
  // Vertex by vertex in order while another column follows; the last pair exactly.
  for (; i + 2 < count; i += 2, v += 4) {
    Floats tops = PairMap::Load(top + i);
    Floats up = map(tops), down = map(__builtin_shufflevector(tops, lows, 0, 4, 2, 6));
    write.First(v[0], up);
    write.First(v[1], down);
    write.Second(v[2], up);
    write.Second(v[3], down);
  }
  if (i + 1 < count) {
    Floats tops = PairMap::Load(top + i);
    Place(v[0], v[2], map(tops), sc, uv);
    Place(v[1], v[3], map(__builtin_shufflevector(tops, lows, 0, 4, 2, 6)), sc, uv);
    i += 2;
  }
  if (i < count) {
    v[0] = At(xf.Apply(top[i]), sc, uv);
    v[1] = At(xf.Apply({top[i].x, low}), sc, uv);
  }
  StripIndices(first, count);
}

void Painter::Polygon(const Vec2* points, int count, Color c) {
  if (count < 3 || alpha <= 0) return;
  SDL_Color sc = ToSdl(c);
  Begin(sc.a == 255, FanArea(points, count, sc.a == 255));
  int first = static_cast<int>(vertices.size());
  for (int i = 0; i < count; ++i) Vertex(points[i], sc);
  if (int* to = indices.Room(IndexShape::Fan, count, first, IndexPatterns::AcrossSize(count)))
    IndexPatterns::Fan(to, first, count);
}

void Painter::ConvexPolygon(const Vec2* points, int count, Color c) {
  if (software) {
    Polygon(points, count, c);
    return;
  }
  if (count < 3 || alpha <= 0) return;
  SDL_Color sc = ToSdl(c);
  Begin(sc.a == 255, FanArea(points, count, sc.a == 255));
  int first = static_cast<int>(vertices.size());
  for (int i = 0; i < count; ++i) Vertex(points[i], sc);
  AcrossConvex(first, count);
}

float Painter::FanArea(const Vec2* points, int count, bool opaque) const {
  float area = 0;
  for (int i = 2; i < count && SizeMatters(opaque) && PixelArea(area) < BIG_OPAQUE_PIXELS; ++i)
    area += TriangleArea(points[0], points[i - 1], points[i]);
  return PixelArea(area);
}

void Painter::Ellipse(Vec2 centre, float rx, float ry, Color c) { Fan(centre, rx, ry, c, c); }


void Painter::RadialGlow(Vec2 centre, float radius, Color inner, Color outer) {
  Fan(centre, radius, radius, inner, outer);
}

void Painter::Fan(Vec2 centre, float rx, float ry, Color inner, Color rim) {
  if (alpha <= 0 || rx <= 0 || ry <= 0) return;
  SDL_Color in = ToSdl(inner), out = rim == inner ? in : ToSdl(rim);
  Begin(in.a == 255 && out.a == 255, PixelArea(PI_F * rx * ry));
  int n = SegmentsFor(std::max(rx, ry));
  const std::vector<Vec2>& circle = UnitCircle(n);
  bool flat = std::memcmp(&in, &out, sizeof in) == 0;
  // The rim in pixels: the centre's pixel plus the circle's point along the transformed axes.
  Vec2 origin = xf.Apply(centre), across = xf.ApplyVector({rx, 0}), up = xf.ApplyVector({0, ry});
  SDL_FPoint uv = Texel();
  // One colour on a graphics card: the rim alone, in wide triangles across it (the same pixels as a
  // fan); otherwise a fan from the centre.
  bool acrossRim = flat && !software;
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* v = vertices.Extend(static_cast<size_t>(n) + (acrossRim ? 0 : 1));
  if (!acrossRim) *v++ = At(origin, in, uv);
  Ring(v, circle.data(), n, origin, across, up, out, uv);
  if (acrossRim)
    AcrossConvex(first, n);
  else if (int* to = indices.Room(IndexShape::Wheel, n, first, 3 * static_cast<size_t>(n)))
    IndexPatterns::Wheel(to, first, n);
}

void Painter::Pie(Vec2 centre, float radius, float startDeg, float sweepDeg, Color c) {
  if (alpha <= 0 || radius <= 0 || sweepDeg == 0) return;
  SDL_Color sc = ToSdl(c);
  Begin(sc.a == 255, PixelArea(PI_F * radius * radius * std::fabs(sweepDeg) / 360.0f));
  int n = std::max(2, static_cast<int>(static_cast<float>(SegmentsFor(radius)) * std::fabs(sweepDeg) / 360.0f));
  int mid = Vertex(centre, sc);
  for (int i = 0; i <= n; ++i) {
    float a = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(n)) * DEG2RAD;
    Vertex(centre + Vec2{std::cos(a) * radius, std::sin(a) * radius}, sc);
  }
  if (int* to = indices.Room(IndexShape::Fan, n + 2, mid, IndexPatterns::AcrossSize(n + 2)))
    IndexPatterns::Fan(to, mid, n + 2);
}

void Painter::Arc(Vec2 centre, float innerRadius, float outerRadius, float startDeg, float sweepDeg, Color c) {
  if (alpha <= 0 || outerRadius <= innerRadius || sweepDeg == 0) return;
  SDL_Color sc = ToSdl(c);
  float ring = PI_F * (outerRadius * outerRadius - innerRadius * innerRadius) * std::fabs(sweepDeg) / 360.0f;
  Begin(sc.a == 255, PixelArea(ring));
  int n = std::max(2, static_cast<int>(static_cast<float>(SegmentsFor(outerRadius)) * std::fabs(sweepDeg) / 360.0f));
  int prevIn = -1, prevOut = -1;
  for (int i = 0; i <= n; ++i) {
    float a = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(n)) * DEG2RAD;
    Vec2 dir{std::cos(a), std::sin(a)};
    int in = Vertex(centre + dir * innerRadius, sc);
    int out = Vertex(centre + dir * outerRadius, sc);
    if (prevIn >= 0) {
      int* to = indices.Loose(6);
      to[0] = prevIn;
      to[1] = prevOut;
      to[2] = out;
      to[3] = prevIn;
      to[4] = out;
      to[5] = in;
    }
    prevIn = in;
    prevOut = out;
  }
}

void Painter::Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDeg, Color c) {
  if (alpha <= 0 || points < 2) return;
  SDL_Color sc = ToSdl(c);
  Begin(sc.a == 255, PixelArea(PI_F * outerRadius * innerRadius));
  int mid = Vertex(centre, sc);
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outerRadius : innerRadius;
    float a = (90.0f + rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * DEG2RAD;
    Vertex(centre + Vec2{std::cos(a) * r, std::sin(a) * r}, sc);
  }
  if (int* to = indices.Room(IndexShape::Wheel, 2 * points, mid, 6 * static_cast<size_t>(points)))
    IndexPatterns::Wheel(to, mid, 2 * points);
}

void Painter::Line(Vec2 from, Vec2 to, float width, Color c) {
  Vec2 n;
  if (LineSide(from, to, width, n)) Quad(from + n, to + n, to - n, from - n, c);
}

void Painter::Line(Vec2 from, Vec2 to, float width, Color c0, Color c1) {
  Vec2 n;
  if (LineSide(from, to, width, n)) Quad(from + n, to + n, to - n, from - n, c0, c1, c1, c0);
}

void Painter::Textured(SDL_Texture* texture, const SDL_Vertex* verts, int vertexCount, const int* idx, int indexCount) {
  if (vertexCount <= 0 || alpha <= 0 || !texture) return;
  if (!indices.empty()) {
    // The untextured shapes before it can take the texture's white instead of a call of their own.
    bool joins = batchTexture == texture || (!batchTexture && !batchOpaque && texture == solidTexture);
    if (!joins || vertices.size() > BATCH_LIMIT) Flush();
  }
  if (batchTexture != texture) {
    for (SDL_Vertex& v : vertices) v.tex_coord = solidTexel;
    batchTexture = texture;
    batchOpaque = false;
  }
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* out = vertices.Extend(static_cast<size_t>(vertexCount));
  std::copy(verts, verts + vertexCount, out);
  if (alpha < 1)
    for (int i = 0; i < vertexCount; ++i)
      out[i].color.a = static_cast<Uint8>(static_cast<float>(out[i].color.a) * alpha);
  Offset(indices.Loose(static_cast<size_t>(indexCount)), idx, static_cast<size_t>(indexCount), first);
}

Painter::Recording::State Painter::StateNow() const {
  return {xf,           alpha,         light,         batchTexture, solidTexture,
          solidTexel.x, solidTexel.y, batchOpaque, indices.empty(), software};
}

void Painter::StartRecording(Recording& r) {
  r.valid = false;
  r.before = StateNow();
  r.firstVertex = vertices.size();
  r.firstIndex = indices.size();
  r.flushesBefore = flushes;
  r.fillsBefore = rectangleFills;
}

void Painter::StopRecording(Recording& r) {
  r.after = StateNow();
  // A batch sent meanwhile, or a transform changed on the way, cannot be put back as one run.
  if (flushes != r.flushesBefore || !(r.after.xf == r.before.xf) || r.after.alpha != r.before.alpha) return;
  size_t count = vertices.size() - r.firstVertex, indexCount = indices.size() - r.firstIndex;
  // Room to spare, so a label that grows a digit at a time does not allocate every time.
  if (r.vertices.capacity() < count) r.vertices.reserve(std::max<size_t>(2 * count, 64));
  if (r.indices.capacity() < indexCount) r.indices.reserve(std::max<size_t>(2 * indexCount, 96));
  r.vertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(r.firstVertex), vertices.end());
  r.indices.resize(indexCount);
  Offset(r.indices.data(), indices.data() + r.firstIndex, r.indices.size(), -static_cast<int>(r.firstVertex));
  r.fills = rectangleFills - r.fillsBefore;
  r.valid = true;
}

bool Painter::Replay(const Recording& r) {
  // The same start takes the same batching steps, so no batch is sent on the way (while it fits).
  if (!r.valid || !(StateNow() == r.before) || vertices.size() + r.vertices.size() > BATCH_LIMIT) return false;
  // A run that brought the batch its texture moved the untextured vertices before it onto the white.
  if (r.after.batchTexture != batchTexture)
    for (SDL_Vertex& v : vertices) v.tex_coord = solidTexel;
  int first = static_cast<int>(vertices.size());
  SDL_Vertex* out = vertices.Extend(r.vertices.size());
  std::copy(r.vertices.begin(), r.vertices.end(), out);
  // Put back as loose indices: the runs it was drawn as are not told apart.
  Offset(indices.Loose(r.indices.size()), r.indices.data(), r.indices.size(), first);
  batchTexture = r.after.batchTexture;
  batchOpaque = r.after.batchOpaque;
  rectangleFills += r.fills;
  return true;
}

void Painter::Flush() {
  ++flushes;
  if (!indices.empty()) {
    if (!dropping) {
      SDL_SetRenderDrawBlendMode(sdl, batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    ++geometrySubmissions;
    triangles += indices.size() / 3;
  }
  vertices.clear();
  indices.EndBatch();
  batchTexture = nullptr;
  batchOpaque = true;
}

}  // namespace frontend
