// Reading the game's JSON content files with errors that name the file and the JSON path
// (a JSON Pointer such as /pelka/defaultSpeed) of whatever is missing or wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

// what() is "<file>: <path>: <problem>", e.g. "content/pelka.json: /pelka/defaultSpeed: missing field";
// syntax errors read "<file>: <path>: line L, column C: <problem>". The path part is left out for the root.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, std::string problem);
  const std::string& File() const { return file; }
  const std::string& Path() const { return path; }
  const std::string& Problem() const { return problem; }

 private:
  std::string file;
  std::string path;
  std::string problem;
};

// A value inside a loaded content file, with its JSON Pointer. Nodes keep their file's data alive.
class ContentNode {
 public:
  // Required member: throws "missing field" when absent, "expected object, got ..." when this is no object.
  ContentNode operator[](std::string_view key) const;
  // Required element of an array.
  ContentNode operator[](std::size_t index) const;
  // Member if present and not null.
  std::optional<ContentNode> Optional(std::string_view key) const;
  bool Has(std::string_view key) const;

  // Supported: bool, int, std::int64_t, float, double, std::string. Integers must be integral numbers
  // within range (3.0 is accepted, 3.5 is not); floats accept any number.
  template <typename T>
  T Get() const;
  // The member's value, or `fallback` when the member is absent or null; a present value is type-checked.
  template <typename T>
  T GetOr(std::string_view key, T fallback) const {
    std::optional<ContentNode> member = Optional(key);
    return member ? member->Get<T>() : fallback;
  }
  std::string GetOr(std::string_view key, const char* fallback) const { return GetOr<std::string>(key, fallback); }

  // Get<T>() that must lie in [min, max]; the error names the range.
  template <typename T>
  T GetInRange(T min, T max) const {
    T v = Get<T>();
    if (!(v >= min && v <= max)) FailRange(NumberText(min), NumberText(max));
    return v;
  }
  // A string of 1 to `maxLength` bytes.
  std::string GetName(std::size_t maxLength = 64) const;

  std::vector<ContentNode> AsArray() const;
  // An array of at most `maxSize` elements: the caps keep a hostile file from costing every frame.
  std::vector<ContentNode> AsArray(std::size_t maxSize) const;
  // Members in the order the file lists them.
  std::vector<std::pair<std::string, ContentNode>> AsObject() const;
  // Fails at the first member not in `allowed`, so a misspelt field is not silently ignored
  // ("comment" is always allowed: the files explain themselves). Fails too when this is no object.
  void CheckFields(std::initializer_list<std::string_view> allowed) const;
  // [x, y] or {"x": .., "y": ..}.
  Vec2 AsVec2() const;
  // AsVec2() of a width and height, each above 0 and at most `max`.
  Vec2 AsSize(float max) const;
  // [x, y, z] or {"x", "y", "z"}; z may be left out and is then 0.
  Vec3 AsVec3() const;
  // "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with components in 0..1.
  Color AsColor() const;

  bool IsNull() const { return Value().is_null(); }
  bool IsObject() const { return Value().is_object(); }
  bool IsArray() const { return Value().is_array(); }
  bool IsString() const { return Value().is_string(); }
  bool IsNumber() const { return Value().is_number(); }
  bool IsBool() const { return Value().is_boolean(); }
  std::size_t Size() const { return Value().size(); }

  const std::string& File() const;
  const std::string& Path() const { return path; }
  const nlohmann::ordered_json& Value() const { return *value; }
  // Throws a ContentError at this node, for checks the caller makes (ranges, known names, ...).
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  friend class ContentFile;
  struct Document {
    std::string file;
    nlohmann::ordered_json root;
  };
  ContentNode(std::shared_ptr<const Document> document, const nlohmann::ordered_json* value, std::string path);
  ContentNode Child(std::string_view key, const nlohmann::ordered_json& child) const;
  ContentNode Child(std::size_t index, const nlohmann::ordered_json& child) const;
  [[noreturn]] void FailType(std::string_view expected) const;
  [[noreturn]] void FailRange(const std::string& min, const std::string& max) const;
  // The shortest text that reads back as `v` (0.001f as "0.001", not 0.0010000000474974513).
  static std::string NumberText(double v);
  static std::string NumberText(float v);
  static std::string NumberText(int v) { return std::to_string(v); }
  float Component(std::string_view key, std::size_t index) const;

  std::shared_ptr<const Document> document;
  const nlohmann::ordered_json* value;
  std::string path;
};

// A parsed content file. The name used in errors is the path as given.
class ContentFile {
 public:
  // The largest content file read; the shipped ones are a few tens of KiB.
  static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

  static ContentFile Load(const std::filesystem::path& path);
  // Parses `text` as if it were the file `name`. Duplicate keys, nesting past CheckedJsonParser::MAX_DEPTH
  // and numbers beyond a double are errors too.
  static ContentFile Parse(std::string_view text, std::string name);

  ContentNode Root() const;
  const std::string& Name() const;

 private:
  explicit ContentFile(std::shared_ptr<const ContentNode::Document> document);
  std::shared_ptr<const ContentNode::Document> document;
};

template <typename T>
T ContentNode::Get() const {
  static_assert(sizeof(T) == 0, "ContentNode::Get supports bool, int, std::int64_t, float, double and std::string");
}

template <>
bool ContentNode::Get<bool>() const;
template <>
int ContentNode::Get<int>() const;
template <>
std::int64_t ContentNode::Get<std::int64_t>() const;
template <>
float ContentNode::Get<float>() const;
template <>
double ContentNode::Get<double>() const;
template <>
std::string ContentNode::Get<std::string>() const;
