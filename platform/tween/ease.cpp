/*
 * Turns a curve type and linear progress into eased progress, and translates curve types to and
 * from their names. Evaluate settles both ends of the range itself, so the helper formulas receive
 * only values strictly between 0 and 1, and its switch then picks a formula written in place or
 * one of the helpers. Nothing here keeps state between calls. The name table is indexed by the
 * enum's numeric value, which ties its order to that of EaseType.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>

namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float HALF_PI = PI * 0.5f;
constexpr float TWO_PI = PI * 2.0f;
constexpr float BACK_IN_OUT_SCALE = 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

// Entry i must name the enumerator with value i. Inserting an enumerator before InOutBounce
// without adding its name here still compiles, but shifts every later name by one and leaves the
// last entry empty.
constexpr std::array<std::string_view, Ease::COUNT> NAMES = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

// In/Out/InOut of a power curve.
float PowIn(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float PowOut(float t, int p) { return 1.0f - std::pow(1.0f - t, static_cast<float>(p)); }
float PowInOut(float t, int p) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) * 0.5f;
}

// Four parabolas of equal steepness, joined where they reach 1. Each later branch moves t so that
// 0 lies at the bottom of its own bounce, then lifts the result by that bounce's lowest value. For
// t = 0.5 the second branch applies: t becomes about -0.045, and 0.015625 + 0.75 gives 0.765625.
float BounceOut(float t) {
  constexpr float N = 7.5625f, D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}

// The shift is chosen so that Wave(0) is -1 for every amplitude, which is what lets the three
// elastic eases meet their end values. Amplitudes below 1 are raised to 1 because asin has no real
// result above 1. The period is a divisor, so callers replace zero or negative ones first.
struct Elastic {
  float amplitude, period, shift;
  Elastic(float a, float p) : amplitude(a < 1.0f ? 1.0f : a), period(p) {
    shift = period / TWO_PI * std::asin(1.0f / amplitude);
  }
  // The oscillating tail shared by the three elastic eases, for u = t - 1 (in) or t (out).
  float Wave(float u) const { return amplitude * std::sin((u - shift) * TWO_PI / period); }
};

float ElasticIn(float t, float a, float p) {
  Elastic e(a, p > 0 ? p : ELASTIC_PERIOD);
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * e.Wave(t - 1.0f);
}
float ElasticOut(float t, float a, float p) {
  Elastic e(a, p > 0 ? p : ELASTIC_PERIOD);
  return std::pow(2.0f, -10.0f * t) * e.Wave(t) + 1.0f;
}
// u runs from -1 to 1, growing waves before the middle and fading ones after it. At u = 0 both
// forms give 0.5, since Wave(0) is -1.
float ElasticInOut(float t, float a, float p) {
  Elastic e(a, p > 0 ? p : ELASTIC_IN_OUT_PERIOD);
  float u = t * 2.0f - 1.0f;
  if (u < 0) return -0.5f * std::pow(2.0f, 10.0f * u) * e.Wave(u);
  return 0.5f * std::pow(2.0f, -10.0f * u) * e.Wave(u) + 1.0f;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot: t = 0.5 gives about
// -0.088. Users of the result must accept values outside 0..1.
float BackIn(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
// The mirror of BackIn: equal to 1 - BackIn(1 - t), so it passes 1 before settling.
float BackOut(float t, float s) {
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}
float BackInOut(float t, float s) {
  // Scaling applies to the caller's overshoot too; the default 1.70158 becomes about 2.595 in both
  // halves.
  s *= BACK_IN_OUT_SCALE;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

}  // namespace

float Ease::Evaluate(EaseType type, float t) { return Evaluate(type, t, DEFAULT_OVERSHOOT, 0); }

float Ease::Evaluate(EaseType type, float t, float overshootOrAmplitude, float period) {
  // Written as a negated comparison so that NaN also lands here and yields 0.
  if (!(t > 0)) return 0;
  // Some formulas miss the ends, so they must not be asked for them: OutExpo at 1 would give about
  // 0.999, and InExpo at 0 about 0.001.
  if (t >= 1) return 1;
  const float s = overshootOrAmplitude;
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InSine: return 1.0f - std::cos(t * HALF_PI);
    case EaseType::OutSine: return std::sin(t * HALF_PI);
    case EaseType::InOutSine: return -0.5f * (std::cos(PI * t) - 1.0f);
    case EaseType::InQuad: return PowIn(t, 2);
    case EaseType::OutQuad: return PowOut(t, 2);
    case EaseType::InOutQuad: return PowInOut(t, 2);
    case EaseType::InCubic: return PowIn(t, 3);
    case EaseType::OutCubic: return PowOut(t, 3);
    case EaseType::InOutCubic: return PowInOut(t, 3);
    case EaseType::InQuart: return PowIn(t, 4);
    case EaseType::OutQuart: return PowOut(t, 4);
    case EaseType::InOutQuart: return PowInOut(t, 4);
    case EaseType::InQuint: return PowIn(t, 5);
    case EaseType::OutQuint: return PowOut(t, 5);
    case EaseType::InOutQuint: return PowInOut(t, 5);
    case EaseType::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case EaseType::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f);
    case EaseType::InElastic: return ElasticIn(t, s, period);
    case EaseType::OutElastic: return ElasticOut(t, s, period);
    case EaseType::InOutElastic: return ElasticInOut(t, s, period);
    case EaseType::InBack: return BackIn(t, s);
    case EaseType::OutBack: return BackOut(t, s);
    case EaseType::InOutBack: return BackInOut(t, s);
    case EaseType::InBounce: return 1.0f - BounceOut(1.0f - t);
    case EaseType::OutBounce: return BounceOut(t);
    // Each half plays a full bounce at half height: t = 0.25 gives 0.5 * (1 - 0.765625), about
    // 0.117.
    case EaseType::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
  }
  // Reached only by a value outside the enumerators, which then behaves as Linear.
  return t;
}

// A value cast from an out-of-range number yields an empty view instead of reading past the table.
std::string_view Ease::Name(EaseType type) {
  int index = static_cast<int>(type);
  return index >= 0 && index < COUNT ? NAMES[static_cast<std::size_t>(index)] : std::string_view{};
}

std::optional<EaseType> Ease::FromName(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) return static_cast<EaseType>(i);
  }
  return std::nullopt;
}
