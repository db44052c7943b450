/*
 * Turns JSON text into a tree by handling the parser's events one at a time, so that a bad
 * document is refused where it goes wrong. Parse feeds the text to a TreeBuilder, which keeps a
 * stack of open containers: values are placed into the top frame, opening pushes a frame and
 * closing pops it. The same stack yields the JSON Pointer for an error. The first failure fills
 * the caller's JsonParseFailure and returns false, which ends the parse.
 */
#include "platform/core/checked_json_parser.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

using Json = nlohmann::ordered_json;

std::string EscapePointerToken(std::string_view key) {
  std::string token;
  token.reserve(key.size());
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

namespace {

// Messages quote the token read last; a hostile file can make that token a megabyte long.
constexpr std::size_t MAX_PROBLEM_LENGTH = 160;

// Line and column (both from 1) of the byte at 1-based position `byte`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// nlohmann's message without its "[json.exception...] parse error at ...: " prefix, cut to a readable length.
std::string Problem(const nlohmann::detail::exception& error) {
  if (error.id == 406) return "number out of range";
  std::string message = error.what();
  // The bracketed prefix spells parse_error with an underscore, so this finds the words after it,
  // and then the colon that ends the position.
  std::size_t start = message.find("parse error");
  std::size_t colon = start == std::string::npos ? std::string::npos : message.find(": ", start);
  if (colon != std::string::npos) {
    message = message.substr(colon + 2);
  } else if (std::size_t bracket = message.find("] "); bracket != std::string::npos) {
    message = message.substr(bracket + 2);
  }
  if (message.size() > MAX_PROBLEM_LENGTH) message = message.substr(0, MAX_PROBLEM_LENGTH) + "...";
  return message;
}

// Builds the tree from nlohmann's SAX events, keeping the pointer of every open container.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view text_, JsonParseFailure& failure_) : text(text_), failure(failure_) {}

  Json TakeRoot() { return std::move(root); }

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(Json::number_integer_t v) { return Add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
  bool string(Json::string_t& v) { return Add(std::move(v)); }
  bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& k) {
    Frame& top = open.back();
    // The set copies the key before it is moved below. On a duplicate the key is still stored, so
    // PendingPath names the repeated member.
    if (!top.keys.insert(k).second) {
      top.key = std::move(k);
      top.hasKey = true;
      return Fail(PendingPath(), "duplicate key");
    }
    top.key = std::move(k);
    top.hasKey = true;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    auto [line, column] = LineAndColumn(text, position);
    return Fail(PendingPath(),
                "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + Problem(error));
  }

 private:
  struct Frame {
    Json* container = nullptr;
    std::string pointer;
    std::unordered_set<std::string> keys;
    std::string key;
    bool hasKey = false;
  };

  bool Fail(std::string path, std::string problem) {
    failure = {std::move(path), std::move(problem)};
    return false;
  }

  // The pointer of the value about to be read.
  std::string PendingPath() const {
    if (open.empty()) return "";
    const Frame& top = open.back();
    // An array's size is the index of its next element: after two elements the path ends in /2.
    if (top.container->is_array()) return top.pointer + "/" + std::to_string(top.container->size());
    return top.hasKey ? top.pointer + "/" + EscapePointerToken(top.key) : top.pointer;
  }

  // The returned pointer stays valid while its container is open: the parent gets no new element
  // until the child closes, so its storage does not move.
  Json* Place(Json value) {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    Frame& top = open.back();
    if (top.container->is_array()) {
      auto& array = top.container->get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    // Keys are known unique here, so the member is appended without ordered_map's linear search.
    auto& members = static_cast<Json::object_t::Container&>(top.container->get_ref<Json::object_t&>());
    members.emplace_back(top.key, std::move(value));
    // With the key cleared, a syntax error after the value is reported at the object, not at the
    // finished member.
    top.hasKey = false;
    return &members.back().second;
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    // Taken before Place, which changes the array size or clears the key that the path is built
    // from.
    std::string pointer = PendingPath();
    // The root container counts as level one, so 64 containers may be open and the 65th fails.
    if (open.size() >= CheckedJsonParser::MAX_DEPTH) {
      return Fail(pointer, "nested deeper than " + std::to_string(CheckedJsonParser::MAX_DEPTH) + " levels");
    }
    Json* placed = Place(std::move(container));
    open.push_back({placed, std::move(pointer), {}, {}, false});
    return true;
  }

  bool Close() {
    open.pop_back();
    return true;
  }

  std::string_view text;
  JsonParseFailure& failure;
  Json root;
  std::vector<Frame> open;
};

}  // namespace

std::optional<Json> CheckedJsonParser::Parse(std::string_view text, JsonParseFailure& failure) {
  TreeBuilder builder(text, failure);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.TakeRoot();
}
