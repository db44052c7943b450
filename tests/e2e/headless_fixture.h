// Shared pieces of the end-to-end tests that run the game headless: options for a seeded run on the
// shipped content, and a fixture that keeps the game's log quiet.
#pragma once

#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

#include "autopilot/headless_run.h"
#include "platform/core/log.h"

inline HeadlessOptions Options(uint64_t seed, double seconds) {
  HeadlessOptions o;
  o.seed = seed;
  o.seconds = seconds;
  o.contentDir = std::filesystem::path(PELKA_SOURCE_DIR) / "content";
  return o;
}

class QuietHeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
};
