// The kinds of trick the rider can perform; mission goals ask for a trick by kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/enum_names.h"

enum class TrickType : int32_t { Selfie = 0, Wave = 1, Relax = 2, FlyingKiss = 3 };

inline constexpr std::array<std::string_view, 4> TRICK_TYPE_NAMES{"Selfie", "Wave", "Relax", "FlyingKiss"};

inline constexpr std::optional<TrickType> ParseTrickType(std::string_view name) {
  return ParseEnumName<TrickType>(TRICK_TYPE_NAMES, name);
}
