// Hashing and comparison for string-keyed maps that look up by std::string_view without allocating,
// exactly or ignoring ASCII case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace string_keys {

inline constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLowerAscii(c);
  return lower;
}

inline constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace string_keys

// Exact-match hash that also accepts string_view and const char* keys.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// FNV-1a over the ASCII-lowercased bytes, so "Gems" and "gems" hash alike.
struct CaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) {
      h ^= static_cast<unsigned char>(string_keys::ToLowerAscii(c));
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return string_keys::EqualsIgnoreCase(a, b); }
};
