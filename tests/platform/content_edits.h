// Bad-content checks: a shipped content file with one snippet replaced must be refused at a JSON path.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "tests/platform/scoped_temp_dir.h"

struct ContentEdit {
  std::string from, to, path;  // the snippet, its replacement, where the error must point
};

// For each edit, writes `file` from `contentDir` changed into a temp dir and expects `load(dir)` to
// throw a ContentError at the edit's path.
template <class Load>
void ExpectEditsRefused(const std::filesystem::path& contentDir, const std::string& file,
                        std::initializer_list<ContentEdit> edits, Load load) {
  ScopedTempDir dir;
  std::string text = ScopedTempDir::ReadBytes(contentDir / file);
  for (const ContentEdit& e : edits) {
    std::string changed = text;
    size_t at = changed.find(e.from);
    ASSERT_NE(at, std::string::npos) << e.from;
    changed.replace(at, e.from.size(), e.to);
    ScopedTempDir::WriteBytes(dir / file, changed);
    try {
      load(dir.Path());
      ADD_FAILURE() << "accepted " << e.to;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.Path(), e.path) << error.what();
    }
  }
}
