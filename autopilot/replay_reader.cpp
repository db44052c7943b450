/*
 * Reads recorded gestures one line at a time and rejects malformed input with the file name and
 * line number. ParseLine and its helpers know only the text, so they throw std::invalid_argument,
 * which Next turns into a BadInputError through Fail. Next also keeps the state that spans lines:
 * the line number, the last frame and the number of gestures on it. Validate drains a reader of
 * its own before play, so a fault on the last line surfaces before the first frame, and a second
 * reader then feeds the run.
 */
#include "autopilot/replay_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "autopilot/bad_input_error.h"

namespace {

// Tokens are quoted in messages; a long one is cut so the message stays one readable line.
constexpr std::size_t MAX_QUOTED = 24;

// A 30-byte token shows its first 24 bytes and "...", with control and non-ASCII bytes turned into
// '?'.
std::string Quoted(std::string_view token) {
  std::string shown(token.substr(0, MAX_QUOTED));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return "\"" + shown + (token.size() > MAX_QUOTED ? "...\"" : "\"");
}

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

// Splits a line at runs of spaces and tabs. Tokens are views into the line, so its buffer must
// outlive them.
class Tokens {
 public:
  explicit Tokens(std::string_view line_) : line(line_) {}
  std::optional<std::string_view> Next() {
    std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) {
      at = line.size();
      return std::nullopt;
    }
    // The last token has no separator after it; min turns npos into the line's end. In "12 tap"
    // the tokens span 0 to 2 and 3 to 6.
    std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    at = end;
    return line.substr(start, end - start);
  }

 private:
  std::string_view line;
  std::size_t at = 0;
};

int64_t ParseFrame(std::string_view token) {
  int64_t frame = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), frame);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 but is refused
  // because the end was not reached.
  bool whole = end == token.data() + token.size();
  if (error == std::errc::result_out_of_range) Bad("frame number above " + std::to_string(ReplayReader::MAX_FRAME));
  if (error != std::errc() || !whole) Bad("expected a whole frame number, got " + Quoted(token));
  if (frame < 0) Bad("frame number " + std::to_string(frame) + " is negative");
  if (frame > ReplayReader::MAX_FRAME) Bad("frame number above " + std::to_string(ReplayReader::MAX_FRAME));
  return frame;
}

float ParseSwipeComponent(std::optional<std::string_view> token, const char* axis) {
  if (!token) Bad("a swipe needs x and y");
  double value = 0;
  auto [end, error] = std::from_chars(token->data(), token->data() + token->size(), value);
  // from_chars also accepts "inf" and "nan", hence the isfinite test. The range is checked on the
  // double, before narrowing to float.
  if (error != std::errc() || end != token->data() + token->size() || !std::isfinite(value)) {
    Bad(std::string("swipe ") + axis + " is not a number: " + Quoted(*token));
  }
  if (std::fabs(value) > ReplayReader::MAX_SWIPE) {
    Bad(std::string("swipe ") + axis + " outside -100000..100000");
  }
  return static_cast<float>(value);
}

void ParseButton(std::optional<std::string_view> token, Gesture& g) {
  if (!token) Bad("a button needs a name");
  // Must precede std::copy below, which has no bound of its own.
  if (token->size() >= Gesture::MAX_NAME) {
    Bad("a button name has at most " + std::to_string(Gesture::MAX_NAME - 1) + " characters, got " +
        std::to_string(token->size()));
  }
  for (char c : *token)
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
      Bad("a button name is printable ASCII, got " + Quoted(*token));
  g.kind = GestureKind::Button;
  std::copy(token->begin(), token->end(), g.button.begin());
}

}  // namespace

// Gives nullopt for a blank or comment line and throws std::invalid_argument for a malformed one.
std::optional<RecordedGesture> ReplayReader::ParseLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // Taken off after the newline, so lines ending in "\r\n" parse too.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  Tokens tokens(line);
  std::optional<std::string_view> first = tokens.Next();
  // The token test comes first because front() on an empty line is undefined. Only a '#' in the
  // very first column starts a comment; after a space it is parsed as a frame number and refused.
  if (!first || line.front() == '#') return std::nullopt;
  RecordedGesture r;
  r.frame = ParseFrame(*first);
  std::optional<std::string_view> kind = tokens.Next();
  if (!kind) Bad("expected a gesture after the frame number");
  if (*kind == "tap") {
    r.gesture.kind = GestureKind::Tap;
  } else if (*kind == "swipe") {
    r.gesture.kind = GestureKind::Swipe;
    // Separate statements fix the order in which the two tokens are taken, x before y.
    r.gesture.vector.x = ParseSwipeComponent(tokens.Next(), "x");
    r.gesture.vector.y = ParseSwipeComponent(tokens.Next(), "y");
  } else if (*kind == "back") {
    r.gesture.kind = GestureKind::Back;
  } else if (*kind == "button") {
    ParseButton(tokens.Next(), r.gesture);
  } else {
    Bad("unknown gesture " + Quoted(*kind) + " (expected tap, swipe, back or button)");
  }
  if (std::optional<std::string_view> extra = tokens.Next()) Bad("unexpected " + Quoted(*extra) + " after the gesture");
  return r;
}

ReplayReader::ReplayReader(std::string file_) : file(std::move(file_)) {
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (error) throw BadInputError("cannot read the replay file " + file + ": " + error.message());
  // The run reads the file twice, first in Validate and then to play, which a pipe could not
  // serve.
  if (!std::filesystem::is_regular_file(status))
    throw BadInputError("the replay file " + file + " is not a regular file");
  std::uintmax_t size = std::filesystem::file_size(file, error);
  // If the size cannot be read, the cap still holds through the position check in Next.
  if (!error && size > MAX_FILE_BYTES) {
    throw BadInputError("the replay file " + file + " is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB");
  }
  own.open(file, std::ios::binary);
  if (!own) throw BadInputError("cannot read the replay file " + file + ": " + std::strerror(errno));
}

// Only the stream's address is kept, so the caller must keep the stream alive; the name serves
// error messages.
ReplayReader::ReplayReader(std::istream& stream, std::string name) : file(std::move(name)), in(&stream) {}

void ReplayReader::Fail(const std::string& what) const {
  throw BadInputError(file + ":" + std::to_string(lineNumber) + ": " + what);
}

std::optional<RecordedGesture> ReplayReader::Next() {
  // Room for MAX_LINE characters, a '\r' and the terminating NUL that getline adds.
  char line[MAX_LINE + 2];
  while (true) {
    // getline fails at a plain end of input, where nothing was extracted, and also when the buffer
    // fills before a newline; the eof tests tell these apart.
    if (!in->getline(line, sizeof line)) {
      if (in->bad()) Fail(std::string("read error: ") + std::strerror(errno));
      if (in->eof() && in->gcount() == 0) return std::nullopt;
      ++lineNumber;
      if (!in->eof()) Fail("line longer than " + std::to_string(MAX_LINE) + " characters");
    } else {
      ++lineNumber;
    }
    // The file may grow after its size was checked; reading stops at the cap all the same.
    if (in->tellg() > static_cast<std::streamoff>(MAX_FILE_BYTES)) Fail("the file grew past its size limit");
    // gcount counts the newline when one was read; a NUL inside the line stays in it and is refused.
    auto length = static_cast<std::size_t>(in->gcount());
    // "12 tap\n" gives a gcount of 7 and a length of 6; the same text ending the file without a
    // newline gives 6 and keeps it.
    if (length > 0 && !in->eof()) --length;
    std::optional<RecordedGesture> r;
    try {
      r = ParseLine(std::string_view(line, length));
    } catch (const std::invalid_argument& error) {
      Fail(error.what());
    }
    if (!r) {
      if (in->eof()) return std::nullopt;
      continue;
    }
    // Equal frames are allowed, but going back is not: the run loop looks only at the next pending
    // gesture and relies on ascending frames.
    if (r->frame < lastFrame) {
      Fail("frame " + std::to_string(r->frame) + " comes after frame " + std::to_string(lastFrame));
    }
    // Frames 5, 5, 6 give counts 1, 2, 1.
    onLastFrame = r->frame == lastFrame ? onLastFrame + 1 : 1;
    if (onLastFrame > MAX_GESTURES_PER_FRAME) {
      Fail("more than " + std::to_string(MAX_GESTURES_PER_FRAME) + " gestures on frame " + std::to_string(r->frame));
    }
    lastFrame = r->frame;
    return r;
  }
}

std::vector<std::pair<std::string, int>> ReplayReader::Validate(const std::string& file) {
  // The scenes have a few dozen buttons; a file naming more distinct ones names some that do not exist.
  constexpr std::size_t MAX_BUTTON_NAMES = 256;
  ReplayReader reader(file);
  std::vector<std::pair<std::string, int>> buttons;
  while (std::optional<RecordedGesture> r = reader.Next()) {
    if (r->gesture.kind != GestureKind::Button) continue;
    std::string name(r->gesture.buttonName());
    auto known = [&](const auto& entry) { return entry.first == name; };
    // Repeats are skipped before the limit is tested, so only distinct names count and each keeps
    // the line of its first use.
    if (std::find_if(buttons.begin(), buttons.end(), known) != buttons.end()) continue;
    if (buttons.size() >= MAX_BUTTON_NAMES) reader.Fail("more than 256 different buttons");
    buttons.emplace_back(std::move(name), reader.LineNumber());
  }
  return buttons;
}
