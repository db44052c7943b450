// A content folder like the game's in `dir`, with only the named segment template and no tutorial: a
// track of that one segment again and again.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/edited_content.h"

inline std::filesystem::path ContentWithOnly(const std::filesystem::path& dir, const std::string& templateName) {
  return ContentWithSegmentsIn(dir / ("content-" + templateName), [&](nlohmann::json& segments) {
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& t : segments["templates"])
      if (t["name"] == templateName) kept.push_back(t);
    segments["templates"] = kept;
    segments["tutorial"] = nlohmann::json::array();
  });
}
