/*
 * Loads JSON content files and reads typed values from them, so that a mistake is reported with
 * the file, the JSON Pointer and the problem. Load checks and reads the file and hands the text to
 * Parse, which builds one shared document. Nodes point into that document's tree and carry their
 * own path; indexing yields child nodes, and the Get and As methods check and convert. A failed
 * check throws a ContentError, so the code after it does not run. Nodes share ownership of the
 * document and can outlive the ContentFile.
 */
#include "platform/core/content.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/checked_json_parser.h"

using Json = nlohmann::ordered_json;

namespace {

// Errors about the root or the file itself have an empty path, which is left out so the text reads
// "file: problem".
std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
  if (path.empty()) return file + ": " + problem;
  return file + ": " + path + ": " + problem;
}

std::string KindOf(const std::filesystem::file_status& status) {
  switch (status.type()) {
    case std::filesystem::file_type::directory: return "a directory";
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::character: return "a character device";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::socket: return "a socket";
    default: return "not a file";
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The base is initialised before the members, so Compose reads the arguments before they are moved
// from.
ContentError::ContentError(std::string file_, std::string path_, std::string problem_)
    : std::runtime_error(Compose(file_, path_, problem_)),
      file(std::move(file_)),
      path(std::move(path_)),
      problem(std::move(problem_)) {}

// ---- ContentFile

ContentFile::ContentFile(std::shared_ptr<const ContentNode::Document> document_) : document(std::move(document_)) {}

ContentFile ContentFile::Load(const std::filesystem::path& path) {
  std::string name = path.generic_string();
  // Checked before opening: a FIFO would block the open, a device or a directory would feed the
  // parser endless or meaningless bytes.
  std::error_code error;
  // This follows symbolic links, so a link to a regular file is accepted.
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) throw ContentError(name, "", "cannot open file: " + error.message());
  if (!std::filesystem::is_regular_file(status))
    throw ContentError(name, "", "not a regular file (" + KindOf(status) + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(name, "", std::string("cannot open file: ") + std::strerror(errno));
  // One byte more than the limit is asked for, so an oversized file shows itself without reading
  // the rest; a file of exactly MAX_FILE_BYTES passes.
  std::string text(MAX_FILE_BYTES + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail bits, which is normal here; only a bad
  // stream is an error.
  if (in.bad()) throw ContentError(name, "", "cannot read file");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > MAX_FILE_BYTES) {
    throw ContentError(name, "", "file larger than " + std::to_string(MAX_FILE_BYTES / 1024) + " KiB");
  }
  return Parse(text, std::move(name));
}

ContentFile ContentFile::Parse(std::string_view text, std::string name) {
  auto document = std::make_shared<ContentNode::Document>();
  document->file = std::move(name);
  // Load has already checked this for files; the test here covers text passed in directly.
  if (text.size() > MAX_FILE_BYTES) {
    throw ContentError(document->file, "", "file larger than " + std::to_string(MAX_FILE_BYTES / 1024) + " KiB");
  }
  JsonParseFailure failure;
  std::optional<Json> root = CheckedJsonParser::Parse(text, failure);
  if (!root) throw ContentError(document->file, failure.path, failure.problem);
  document->root = std::move(*root);
  return ContentFile(std::move(document));
}

ContentNode ContentFile::Root() const { return ContentNode(document, &document->root, ""); }

const std::string& ContentFile::Name() const { return document->file; }

// ---- ContentNode

ContentNode::ContentNode(std::shared_ptr<const Document> document_, const Json* value_, std::string path_)
    : document(std::move(document_)), value(value_), path(std::move(path_)) {}

const std::string& ContentNode::File() const { return document->file; }

void ContentNode::Fail(std::string_view problem) const {
  throw ContentError(document->file, path, std::string(problem));
}

void ContentNode::FailType(std::string_view expected) const {
  Fail("expected " + std::string(expected) + ", got " + value->type_name());
}

ContentNode ContentNode::Child(std::string_view key, const Json& child) const {
  return ContentNode(document, &child, path + "/" + EscapePointerToken(key));
}

ContentNode ContentNode::Child(std::size_t index, const Json& child) const {
  return ContentNode(document, &child, path + "/" + std::to_string(index));
}

ContentNode ContentNode::operator[](std::string_view key) const {
  if (!value->is_object()) FailType("object");
  auto found = value->find(key);
  if (found == value->end()) {
    // A missing field is reported at the path it would have had: key "b" under "/a" gives "/a/b".
    // The temporary node only carries that path to Fail.
    ContentNode(document, value, path + "/" + EscapePointerToken(key)).Fail("missing field");
  }
  return Child(key, *found);
}

ContentNode ContentNode::operator[](std::size_t index) const {
  if (!value->is_array()) FailType("array");
  if (index >= value->size()) {
    ContentNode(document, value, path + "/" + std::to_string(index)).Fail("missing element");
  }
  return Child(index, (*value)[index]);
}

// An explicit null counts as absent, unlike in operator[] and Has. A value that is not an object
// still fails.
std::optional<ContentNode> ContentNode::Optional(std::string_view key) const {
  if (!value->is_object()) FailType("object");
  auto found = value->find(key);
  if (found == value->end() || found->is_null()) return std::nullopt;
  return Child(key, *found);
}

bool ContentNode::Has(std::string_view key) const { return value->is_object() && value->contains(key); }

template <>
bool ContentNode::Get<bool>() const {
  if (!value->is_boolean()) FailType("boolean");
  return value->get<bool>();
}

template <>
std::int64_t ContentNode::Get<std::int64_t>() const {
  // The parser stores non-negative integers as unsigned and negative ones as signed, and
  // is_number_integer is true for both, so the unsigned ones get their own range check.
  if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
  if (value->is_number_unsigned()) {
    auto u = value->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail("integer out of range");
    return static_cast<std::int64_t>(u);
  }
  if (!value->is_number_float()) FailType("integer");
  // Floats without a fraction are accepted: 3.0 and 1e3 read as 3 and 1000, while 2.5 fails.
  double d = value->get<double>();
  if (!std::isfinite(d) || std::trunc(d) != d) Fail("expected integer, got " + value->dump());
  // The bounds lie just inside the 64-bit limits of about 9.22e18, so the cast below cannot
  // overflow.
  if (d < -9.2e18 || d > 9.2e18) Fail("integer out of range");
  return static_cast<std::int64_t>(d);
}

template <>
int ContentNode::Get<int>() const {
  std::int64_t wide = Get<std::int64_t>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    Fail("integer out of range");
  }
  return static_cast<int>(wide);
}

template <>
double ContentNode::Get<double>() const {
  if (!value->is_number()) FailType("number");
  return value->get<double>();
}

template <>
float ContentNode::Get<float>() const {
  double d = Get<double>();
  // Checked before the cast, because converting a double outside float's range is undefined.
  if (std::fabs(d) > std::numeric_limits<float>::max()) Fail("number out of range");
  return static_cast<float>(d);
}

template <>
std::string ContentNode::Get<std::string>() const {
  if (!value->is_string()) FailType("string");
  return value->get<std::string>();
}

namespace {

template <typename T>
std::string ShortestText(T v) {
  // Whole numbers skip to_chars, which would give 1e+05 for 100000; below 1e15 they fit a long
  // long.
  if (std::trunc(v) == v && std::fabs(v) < static_cast<T>(1e15)) return std::to_string(static_cast<long long>(v));
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, v);
  return error == std::errc() ? std::string(text, end) : std::to_string(v);
}

}  // namespace

std::string ContentNode::NumberText(double v) { return ShortestText(v); }
// Kept apart from the double version so that 0.1f prints as 0.1, not with the digits of its double
// value.
std::string ContentNode::NumberText(float v) { return ShortestText(v); }

void ContentNode::FailRange(const std::string& min, const std::string& max) const {
  Fail("must be from " + min + " to " + max + ", got " + value->dump());
}

std::string ContentNode::GetName(std::size_t maxLength) const {
  std::string text = Get<std::string>();
  if (text.empty()) Fail("must not be empty");
  if (text.size() > maxLength) Fail("longer than " + std::to_string(maxLength) + " characters");
  return text;
}

// Checks the size before any child is created. A value that is not an array falls through to
// AsArray(), which reports the type.
std::vector<ContentNode> ContentNode::AsArray(std::size_t maxSize) const {
  if (value->is_array() && value->size() > maxSize) {
    Fail("more than " + std::to_string(maxSize) + " entries (" + std::to_string(value->size()) + ")");
  }
  return AsArray();
}

std::vector<ContentNode> ContentNode::AsArray() const {
  if (!value->is_array()) FailType("array");
  std::vector<ContentNode> children;
  children.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) children.push_back(Child(i, (*value)[i]));
  return children;
}

std::vector<std::pair<std::string, ContentNode>> ContentNode::AsObject() const {
  if (!value->is_object()) FailType("object");
  std::vector<std::pair<std::string, ContentNode>> members;
  members.reserve(value->size());
  for (auto it = value->begin(); it != value->end(); ++it) members.emplace_back(it.key(), Child(it.key(), it.value()));
  return members;
}

void ContentNode::CheckFields(std::initializer_list<std::string_view> allowed) const {
  if (!value->is_object()) FailType("object");
  for (auto it = value->begin(); it != value->end(); ++it) {
    const std::string& key = it.key();
    // A "comment" field is allowed in every object. The first other unknown field, in file order,
    // is reported at its own path.
    if (key == "comment" || std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    Child(key, it.value()).Fail("unknown field");
  }
}

float ContentNode::Component(std::string_view key, std::size_t index) const {
  return value->is_array() ? (*this)[index].Get<float>() : (*this)[key].Get<float>();
}

Vec2 ContentNode::AsVec2() const {
  // Extra elements are refused in an array, while extra keys in an object pass here; CheckFields
  // rejects those.
  if (value->is_array() && value->size() != 2) Fail("expected 2 numbers, got " + std::to_string(value->size()));
  if (!value->is_array() && !value->is_object()) FailType("[x, y] or {\"x\", \"y\"}");
  return {Component("x", 0), Component("y", 1)};
}

Vec2 ContentNode::AsSize(float max) const {
  Vec2 v = AsVec2();
  // Written as a negated condition so that a NaN, for which these comparisons are false, is
  // refused too.
  if (!(v.x > 0 && v.y > 0 && v.x <= max && v.y <= max)) Fail("sizes must be above 0 and at most " + NumberText(max));
  return v;
}

Vec3 ContentNode::AsVec3() const {
  if (value->is_array() && value->size() != 2 && value->size() != 3) {
    Fail("expected 2 or 3 numbers, got " + std::to_string(value->size()));
  }
  if (!value->is_array() && !value->is_object()) FailType("[x, y, z] or {\"x\", \"y\", \"z\"}");
  float z = 0;
  // z is 0 when left out. An explicit null counts as present for Has and then fails as a
  // non-number.
  if (value->is_array() ? value->size() == 3 : Has("z")) z = Component("z", 2);
  return {Component("x", 0), Component("y", 1), z};
}

Color ContentNode::AsColor() const {
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    // The length is # plus three or four pairs of digits, so i + 1 below stays inside the text.
    bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1; shaped && i < text.size(); i += 2) {
      int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) shaped = false;
      // i runs 1, 3, 5, 7 and i / 2 gives channels 0 to 3: "#ff8000" becomes 1, about 0.502 and 0,
      // and alpha keeps its 1.
      if (shaped) channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!shaped) Fail("expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  if (!value->is_array()) FailType("colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
  if (value->size() != 3 && value->size() != 4)
    Fail("expected 3 or 4 colour components, got " + std::to_string(value->size()));
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value->size(); ++i) {
    ContentNode component = (*this)[i];
    channels[i] = component.Get<float>();
    // Reported on the component's node, so the path ends in the index of the bad channel.
    if (!(channels[i] >= 0.0f && channels[i] <= 1.0f)) component.Fail("colour component out of range 0..1");
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}
