// Easing curves for tweens: each maps linear progress 0..1 to eased progress, 0 -> 0 and 1 -> 1.
#pragma once

#include <optional>
#include <string_view>

enum class EaseType {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

class Ease {
 public:
  static constexpr int COUNT = static_cast<int>(EaseType::InOutBounce) + 1;
  // Back overshoot; for elastic eases the same argument is the amplitude (below 1 counts as 1).
  static constexpr float DEFAULT_OVERSHOOT = 1.70158f;

  // Progress outside 0..1 is clamped first, so every ease starts exactly at 0 and ends exactly at 1.
  static float Evaluate(EaseType type, float t);
  // `period` 0 picks the usual elastic period (0.3, or 0.45 for InOut).
  static float Evaluate(EaseType type, float t, float overshootOrAmplitude, float period);

  static std::string_view Name(EaseType type);
  // Exact, case-sensitive names as written above ("OutQuad").
  static std::optional<EaseType> FromName(std::string_view name);
};
