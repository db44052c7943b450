// A fresh directory under the system temp dir for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScopedTempDir {
 public:
  ScopedTempDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string. On failure it returns null
    // and path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "pelka-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~ScopedTempDir() {
    std::error_code ec;
    // The error_code form does not throw, which a destructor must not do.
    std::filesystem::remove_all(path, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

  // Reads without newline translation; a file that cannot be opened gives an empty string.
  static std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path;
};
