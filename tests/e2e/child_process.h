// The pelka executable run as a child process, its output in files, so that a test can kill it at any
// moment or read how it ended.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class ChildProcess {
 public:
  // Exit status reported for a child ended by a signal: 128 + the signal, as a shell reports it.
  static constexpr int SIGNAL_BASE = 128;

  // `launcher` (a program and its arguments) runs the game when given, e.g. to run it as another user.
  ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err,
               const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> all = launcher;
    all.push_back(PELKA_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~ChildProcess() {
    if (Running()) Kill();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid > 0; }
  // The exit status once it has ended (and been reaped).
  const std::optional<int>& status() const { return exitStatus; }

  // False once it has ended on its own; reaps it then.
  bool Running() {
    if (!started() || exitStatus) return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid) return true;
    Record(raw);
    return false;
  }

  // Freezes it where it is (it keeps its files and locks) and lets it go on again.
  void Pause() {
    if (Running()) ::kill(pid, SIGSTOP);
  }
  void Resume() {
    if (Running()) ::kill(pid, SIGCONT);
  }

  void Kill() {
    if (!Running()) return;
    ::kill(pid, SIGKILL);
    int raw = 0;
    if (waitpid(pid, &raw, 0) == pid) Record(raw);
  }

  // Waits at most `limit` for it to end; a child that overruns is killed. Returns the exit status.
  int Wait(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Kill();
    return exitStatus.value_or(-1);
  }

  // Sleeps up to `duration`, returning early when the child ends. True if it is still running.
  bool RunFor(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    while (Running()) {
      auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return true;
      std::this_thread::sleep_for(
          std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(2)));
    }
    return false;
  }

  // The lines of `log` that contain `what`.
  static std::vector<std::string> LinesWith(const std::string& log, const std::string& what) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      std::string line = log.substr(start, end - start);
      if (line.find(what) != std::string::npos) lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  void Record(int raw) { exitStatus = WIFSIGNALED(raw) ? SIGNAL_BASE + WTERMSIG(raw) : WEXITSTATUS(raw); }

  pid_t pid = -1;
  std::optional<int> exitStatus;
};
