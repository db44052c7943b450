/*
 * Builds CLI11 validators that return an empty string to accept a value and an error message to
 * refuse it. Number and Whole spell out their range once, then use it both in the messages and as
 * the validator's description. Both capture their limits by copy, because the returned validator
 * outlives the call.
 */
#include "app/flag_checks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace flag_checks {

namespace {

constexpr std::size_t MAX_ECHO = 24;

std::string Shown(const std::string& value) {
  // Exactly 24 characters are shown whole; 30 become the first 24 followed by "...".
  return value.size() > MAX_ECHO ? "\"" + value.substr(0, MAX_ECHO) + "...\"" : "\"" + value + "\"";
}

// Shortest text that reads back as `v`: 0.5, 1000000, not 0.500000 or 1e+06.
std::string Text(double v) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::general);
  return error == std::errc() ? std::string(text, end) : std::to_string(v);
}

}  // namespace

CLI::Validator Number(double min, double max, bool aboveMin) {
  std::string range = (aboveMin ? "above " + Text(min) + " and at most " : "from " + Text(min) + " to ") + Text(max);
  return CLI::Validator(
      [=](std::string& value) -> std::string {
        double v = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
        bool whole = end == value.data() + value.size() && !value.empty();
        // "5x" stops before the end and fails here; "1e999" is read whole but out of range, so it
        // gets the message below.
        if (error == std::errc::invalid_argument || !whole)
          return "expected a number " + range + ", got " + Shown(value);
        // from_chars accepts "inf" and "nan", so isfinite has to refuse them.
        bool inside = error == std::errc() && std::isfinite(v) && (aboveMin ? v > min : v >= min) && v <= max;
        if (!inside) return "must be a number " + range + ", got " + Shown(value);
        return "";
      },
      range);
}

CLI::Validator Whole(std::uint64_t min, std::uint64_t max) {
  std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [=](std::string& value) -> std::string {
        bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) return "expected a whole number " + range + ", got " + Shown(value);
        std::uint64_t v = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
        // A value past 64 bits, such as 99999999999999999999, sets error and leaves v at 0, so
        // error must be tested as well.
        if (error != std::errc() || v < min || v > max)
          return "must be a whole number " + range + ", got " + Shown(value);
        return "";
      },
      range);
}

CLI::Validator NonEmpty() {
  return CLI::Validator([](std::string& value) -> std::string { return value.empty() ? "must not be empty" : ""; },
                        "not empty");
}

}  // namespace flag_checks
