// A file or path given on the command line that the game refuses before it plays (a broken replay, a
// record path that would overwrite the save): the message is the whole story, and pelka exits with 2.
#pragma once

#include <stdexcept>
#include <string>

class BadInputError : public std::runtime_error {
 public:
  explicit BadInputError(const std::string& message) : std::runtime_error(message) {}
};
