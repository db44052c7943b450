// How a mission's goal progress is kept between runs.
#pragma once

#include <cstdint>

enum class MissionType : int32_t {
  // Progress carries over from run to run.
  Accumulated = 0,
  // Progress starts from 0 in every run.
  Single = 1,
  // Behaves exactly as Single.
  OneTime = 2,
};
