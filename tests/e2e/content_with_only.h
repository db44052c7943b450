// A content folder like the game's in `dir`, with only the named segment template and no tutorial: a
// track of that one segment again and again.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

inline std::filesystem::path ContentWithOnly(const std::filesystem::path& dir, const std::string& templateName) {
  namespace fs = std::filesystem;
  fs::path content = dir / ("content-" + templateName);
  fs::create_directories(content);
  for (const auto& entry : fs::directory_iterator(fs::path(PELKA_SOURCE_DIR) / "content"))
    fs::copy_file(entry.path(), content / entry.path().filename(), fs::copy_options::overwrite_existing);
  nlohmann::json segments = nlohmann::json::parse(std::ifstream(content / "segments.json"));
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& t : segments["templates"])
    if (t["name"] == templateName) kept.push_back(t);
  segments["templates"] = kept;
  segments["tutorial"] = nlohmann::json::array();
  std::ofstream(content / "segments.json") << segments.dump();
  return content;
}
