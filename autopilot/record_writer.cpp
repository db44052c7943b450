/*
 * Writes gestures as text lines, in the form ReplayReader parses, to a temporary file that only
 * Finish moves onto the requested path. The constructor picks the target, Write appends, and
 * Finish must run for the record to be kept: destroying the writer earlier deletes the temporary
 * file. A non-empty `temporary` marks a file still to be renamed or removed.
 */
#include "autopilot/record_writer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "autopilot/bad_input_error.h"

namespace fs = std::filesystem;

namespace {

// A bare name has no parent path, so "run.txt" gives "." and "out/run.txt" gives "out".
fs::path DirectoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

}  // namespace

bool RecordWriter::SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  bool aThere = fs::exists(a, error), bThere = fs::exists(b, error);
  if (aThere && bThere) return fs::equivalent(a, b, error);
  if (aThere != bThere || a.filename() != b.filename()) return false;
  return fs::equivalent(DirectoryOf(a), DirectoryOf(b), error);
}

RecordWriter::RecordWriter(std::string path_, const std::vector<fs::path>& protectedFiles) : path(std::move(path_)) {
  // This comes before any open, because opening with "w" could truncate a protected file.
  for (const fs::path& file : protectedFiles)
    if (SameFile(path, file)) throw BadInputError("refusing to record onto " + file.string() + " (" + path + ")");
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) throw BadInputError("the record file " + path + " is a directory");
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    out = std::fopen(path.c_str(), "w");
    if (!out) Failed("cannot write the record file", errno);
  } else {
    // The temporary file shares the target's directory, which keeps the final rename within one
    // filesystem.
    temporary = path + ".tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
      int why = errno;
      // No file was created, so Failed must find no name to remove.
      temporary.clear();
      Failed("cannot write the record file", why);
    }
    fchmod(fd, 0644);  // mkstemp's 0600 would make the record private
    out = fdopen(fd, "w");
    if (!out) {
      // close can change errno, so the reason is saved first.
      int why = errno;
      close(fd);
      Failed("cannot write the record file", why);
    }
  }
  std::fputs("# pelka input: frame gesture [x y | name]\n", out);
}

RecordWriter::~RecordWriter() {
  if (out) std::fclose(out);
  if (!temporary.empty()) std::remove(temporary.c_str());
}

// Cleans up by itself because a constructor that throws never reaches the destructor.
void RecordWriter::Failed(const std::string& what, int error) {
  if (out) std::fclose(out);
  out = nullptr;
  if (!temporary.empty()) std::remove(temporary.c_str());
  temporary.clear();
  throw std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

std::string RecordWriter::Line(int64_t frame, const Gesture& g) {
  std::string line = std::to_string(frame);
  char vector[64];
  switch (g.kind) {
    case GestureKind::Tap: return line + " tap\n";
    case GestureKind::Swipe:
      // Nine significant digits bring a float back exactly when it is parsed.
      std::snprintf(vector, sizeof vector, " swipe %.9g %.9g\n", static_cast<double>(g.vector.x),
                    static_cast<double>(g.vector.y));
      return line + vector;
    case GestureKind::Back: return line + " back\n";
    case GestureKind::Button: return line + " button " + std::string(g.buttonName()) + "\n";
    // Typing happens on the menus' forms, never in a run: it is not part of a run's record.
    case GestureKind::Text:
    case GestureKind::Erase: return {};
  }
  return line + "\n";
}

void RecordWriter::Write(int64_t frame, const Gesture& g) {
  if (!out) return;
  std::string line = Line(frame, g);
  if (line.empty()) return;
  // A failed write goes unreported here; the stream keeps its error flag for Finish to test.
  std::fwrite(line.data(), 1, line.size(), out);
}

void RecordWriter::Finish() {
  if (!out) return;
  if (std::fflush(out) != 0 || std::ferror(out)) Failed("cannot write the record file", errno ? errno : EIO);
  // Only the temporary file is synced, as pipes and many devices refuse fsync.
  if (!temporary.empty() && fsync(fileno(out)) != 0) Failed("cannot write the record file", errno);
  std::FILE* file = out;
  // Cleared before fclose, which ends the stream even when it fails; otherwise Failed would close
  // it twice.
  out = nullptr;
  if (std::fclose(file) != 0) Failed("cannot write the record file", errno);
  if (temporary.empty()) return;
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Failed("cannot put the record file in place at", errno);
  temporary.clear();
}
