// Parses a content file's text into a JSON tree while refusing what nlohmann's parser lets through or
// chokes on: duplicate keys (it keeps the last), nesting deep enough to exhaust the stack, and numbers
// beyond a double. Every failure carries the JSON Pointer of where it happened.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct JsonParseFailure {
  std::string path;     // JSON Pointer of the innermost value being read ("" for the root)
  std::string problem;  // "line L, column C: ..." for syntax errors
};

// `key` as one token of a JSON Pointer ("a/b~c" -> "a~1b~0c").
std::string EscapePointerToken(std::string_view key);

class CheckedJsonParser {
 public:
  // Deeper than any content file needs, far too shallow to hurt the stack of whoever walks the tree.
  static constexpr std::size_t MAX_DEPTH = 64;

  // The parsed tree, or nullopt with `failure` set.
  static std::optional<nlohmann::ordered_json> Parse(std::string_view text, JsonParseFailure& failure);
};
