// Small vector, colour and rotation types for a 2D world drawn with depth (x right, y up, z depth).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Provides vectors, colours and rotations as small value types, with a few scalar helpers.
// Rotations are stored as quaternions: degrees come in through AngleAxis and Euler, are combined
// by multiplication and go out through EulerAngles or EulerZ. Normalizing a near-zero vector gives
// the zero vector, and a near-zero quaternion gives the identity, so neither divides by zero.
inline constexpr float PI_F = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI_F / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI_F;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, with no tolerance, so results of different calculations may differ in the
  // last bit.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // (3, 4) gives (0.6, 0.8). A length of 1e-9 or less gives zero, so the result is not unit
    // length for every input.
    return l > 1e-9f ? *this / l : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 passes wherever a Vec3 is expected, with z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-9f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters: Cross(Up(), Forward()) is Right(), and swapping the arguments flips the
  // sign.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10 on an axis, 1.5 gives 15.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  // Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; higher bits are
  // ignored. 0xFF8000 gives (1, about 0.502, 0).
  static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};

// Unit quaternion. Euler angles are in degrees and applied z, then x, then y (the usual engine order).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about z gives z and w of about 0.707. The axis
    // may have any length except zero, which would leave no direction to turn about.
    float h = degrees * DEG2RAD * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  static Quat Euler(Vec3 e) {
    // In a product the rightmost factor acts on the vector first, so z stands last.
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
  }
  static Quat Euler(float ex, float ey, float ez) { return Euler(Vec3{ex, ey, ez}); }
  static Quat RotationZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Does the work of q * v * inverse(q) with two cross products, and holds only for a unit
    // quaternion. For 90 degrees about z and v (1, 0, 0), t is about (0, 1.414, 0); adding t * w
    // gives (1, 1, 0), and the last cross product (-1, 0, 0) leaves (0, 1, 0).
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // This is the conjugate, which equals the inverse only at unit length.
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }

  // Euler angles in degrees, each in [0, 360), matching Euler() above.
  Vec3 EulerAngles() const {
    float sinX = ClampedSinX();
    float ex, ey, ez;
    // Beyond about 89.2 degrees of x, the y and z turns share nearly one axis and cannot be told
    // apart. The combined turn goes into y and z becomes 0: Euler(90, 30, 10) comes back as about
    // (90, 20, 0), the same rotation.
    if (std::fabs(sinX) > 0.9999f) {
      ex = std::copysign(90.0f, sinX);
      ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * RAD2DEG * -1.0f;
      ez = 0;
    } else {
      ex = std::asin(sinX) * RAD2DEG;
      ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * RAD2DEG;
      ez = EulerZUnwrapped();
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
  }
  // EulerAngles().z alone, bit for bit: the 2D physics needs only the angle about z.
  float EulerZ() const { return std::fabs(ClampedSinX()) > 0.9999f ? 0.0f : WrapDegrees(EulerZUnwrapped()); }

  static Quat Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    // For nearly equal rotations the sine below is close to 0 and dividing by it loses precision,
    // so a straight blend is normalized instead.
    if (d > 0.9995f) {
      return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
          .Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    // Halfway from the identity to 90 degrees about z, th is 45 degrees and both weights are about
    // 0.541. That gives z 0.383 and w 0.924, a turn of 45 degrees.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  }

  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // A zero input, or an up parallel to forward, leaves no sideways direction, and the identity
    // is returned.
    if (r.SqrLength() < 1e-12f) return {};
    Vec3 u = Vec3::Cross(f, r);
    // The columns of this rotation matrix are right, up and forward.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is sure to be large, so s stays well away from
    // 0. Facing (0, 0, -1) with up (0, 1, 0) has trace -1 and m11 largest: s is 4 and q is (0, 1,
    // 0, 0).
    if (tr > 0) {
      float s = std::sqrt(tr + 1.0f) * 2;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
  }

 private:
  // Rounding can push the value slightly past 1, where asin would return NaN.
  float ClampedSinX() const { return std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f); }
  // Shared by EulerAngles and EulerZ so their bits agree. Both atan2 arguments carry the cosine of
  // the x angle, which vanishes near 90 degrees, so callers rule that case out first.
  float EulerZUnwrapped() const { return std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * RAD2DEG; }
  static float WrapDegrees(float a) {
    // fmod keeps the sign of its input: -390 becomes -30, then 330.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
  }
};

namespace mathf {
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero. The range may run downwards: from 20 to 10, 15 gives
// 0.5.
inline constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Rounds to the nearest integer, halves to the even neighbour.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
// Scales, rounds and scales back: 0.125 to 2 decimals becomes 12.5, then 12, then 0.12.
inline double RoundHalfEven(double v, int decimals) {
  double p = std::pow(10.0, decimals);
  return std::nearbyint(v * p) / p;
}
// Signed angle in (-180, 180] from an angle in [0, 360).
inline float SignedAngle(float degrees) {
  // Other inputs are wrapped first: 270 and -90 both give -90, while 180 stays 180.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return a > 180.0f ? a - 360.0f : a;
}
}  // namespace mathf
