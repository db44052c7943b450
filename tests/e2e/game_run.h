// One pelka process run to its end with its output captured: for tests of how it starts and stops.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

struct GameRun {
  int status = -1;
  std::string out;
  std::string err;

  // Runs pelka with `args`, its output in `dir`; a run past `limit` is killed (status -1).
  static GameRun Start(const std::filesystem::path& dir, const std::vector<std::string>& args,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    ChildProcess child(args, dir / "out.txt", dir / "err.txt");
    GameRun r;
    r.status = child.Wait(limit);
    r.out = ChildProcess::ReadFile(dir / "out.txt");
    r.err = ChildProcess::ReadFile(dir / "err.txt");
    return r;
  }
};
