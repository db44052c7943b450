// Floating-point std::to_chars and std::from_chars where the standard library has only the integer
// ones (the web toolchain's libc++). The web build includes this in every file; elsewhere it is empty.
#pragma once

#include <charconv>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

namespace charconv_support {

// The shortest %g text that reads back as the same value, as to_chars gives.
template <class T>
to_chars_result ShortestText(char* first, char* last, T value, int maxDigits) {
  char text[64];
  int length = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    T back = sizeof(T) == sizeof(float) ? static_cast<T>(strtof(text, nullptr)) : static_cast<T>(strtod(text, nullptr));
    if (back == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc()};
}

// Reads what from_chars accepts: no leading space or '+', no hexadecimal prefix.
template <class T>
from_chars_result ReadNumber(const char* first, const char* last, T& value) {
  char text[128];
  size_t length = static_cast<size_t>(last - first);
  if (length == 0 || length >= sizeof text || *first == '+' || (*first >= '\t' && *first <= ' '))
    return {first, errc::invalid_argument};
  memcpy(text, first, length);
  text[length] = '\0';
  const char* digits = text[0] == '-' ? text + 1 : text;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) length = static_cast<size_t>(digits - text) + 1;
  text[length] = '\0';
  char* end = nullptr;
  errno = 0;
  double read = sizeof(T) == sizeof(float) ? strtof(text, &end) : strtod(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - text), errc::result_out_of_range};
  value = static_cast<T>(read);
  return {first + (end - text), errc()};
}

}  // namespace charconv_support

inline to_chars_result to_chars(char* first, char* last, double value) {
  return charconv_support::ShortestText(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return charconv_support::ShortestText(first, last, value, 9);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return charconv_support::ReadNumber(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return charconv_support::ReadNumber(first, last, value);
}

}  // namespace std
#endif
