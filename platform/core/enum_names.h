// Text names of an enumeration's members, from a table in value order (member 0 first): the form
// used by content files, messages and pool templates.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Empty for a value outside the table.
template <class E, size_t N>
constexpr std::string_view EnumName(const std::array<std::string_view, N>& names, E value) {
  auto i = static_cast<size_t>(value);
  return i < N ? names[i] : std::string_view{};
}

// Exact, case-sensitive member name.
template <class E, size_t N>
constexpr std::optional<E> ParseEnumName(const std::array<std::string_view, N>& names, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}
