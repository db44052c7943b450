// Writes a run's gestures to a record file. A regular file is written under a temporary name beside
// it and renamed over it at the end, so a failed run never leaves half a record or clobbers the old
// one; a device or FIFO (/dev/stdout, a pipe) is written as it is.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/gestures.h"

class RecordWriter {
 public:
  // Throws BadInputError when `path` is a directory or the same file as one of `protectedFiles`
  // (compared as files, so another spelling or a hard link is caught too; a file not there yet by
  // its directory and name), and std::runtime_error when it cannot be created.
  RecordWriter(std::string path, const std::vector<std::filesystem::path>& protectedFiles);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void Write(int64_t frame, const Gesture& g);
  // Flushes and puts the record in place; throws std::runtime_error naming the file and the reason.
  void Finish();

  // The file as the replay reader reads it, line by line.
  static std::string Line(int64_t frame, const Gesture& g);
  static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

 private:
  [[noreturn]] void Failed(const std::string& what, int error);

  std::string path;
  std::string temporary;  // empty when writing `path` itself
  std::FILE* out = nullptr;
};
