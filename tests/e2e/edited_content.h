// A copy of the game's content folder with its segment file changed, for runs on other tracks.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

// Copies the shipped content into a fresh folder named after `name` and lets `edit` change the parsed
// segments file before it is written back; the caller removes the folder.
template <class Edit>
std::filesystem::path ContentWithSegmentsIn(const std::filesystem::path& dir, Edit edit) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(fs::path(PELKA_SOURCE_DIR) / "content"))
    fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
  nlohmann::json segments = nlohmann::json::parse(std::ifstream(dir / "segments.json"));
  edit(segments);
  std::ofstream(dir / "segments.json") << segments.dump();
  // The levels' segment mixes name templates that may be gone: they ride the first one left.
  if (!segments["templates"].empty()) {
    std::string first = segments["templates"][0]["name"];
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(dir / "levels.json"));
    for (auto& group : levels["groups"])
      for (auto& level : group["levels"]) {
        std::string arguments = level.value("arguments", "");
        std::size_t at = arguments.find("-segments ");
        if (at == std::string::npos) continue;
        std::size_t from = at + 10, to = arguments.find(' ', from);
        level["arguments"] = arguments.replace(from, to == std::string::npos ? std::string::npos : to - from, first);
      }
    std::ofstream(dir / "levels.json") << levels.dump();
  }
  return dir;
}

template <class Edit>
std::filesystem::path ContentWithSegments(const std::string& name, Edit edit) {
  return ContentWithSegmentsIn(
      std::filesystem::temp_directory_path() / ("pelka-content-" + name + "-" + std::to_string(::getpid())), edit);
}
