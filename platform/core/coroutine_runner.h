// Resumes the coroutines of every component at the points of the frame they wait for.
#pragma once

#include <vector>

#include "platform/core/coroutine.h"

class Component;
class Time;

class CoroutineRunner {
 public:
  explicit CoroutineRunner(const Time& time) : time(time) {}
  ~CoroutineRunner();
  CoroutineRunner(const CoroutineRunner&) = delete;
  CoroutineRunner& operator=(const CoroutineRunner&) = delete;

  // Runs the coroutine at once up to its first wait, then keeps it until it ends or is stopped.
  CoroutineId Start(Component* owner, Coroutine coroutine);
  void Stop(CoroutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(CoroutineId id) const;
  size_t Count() const;

  // Called by the frame loop after Update (everything but end-of-frame waits) and at the frame's end.
  void TickUpdate();
  void TickEndOfFrame();

 private:
  struct Entry {
    CoroutineId id = 0;
    Component* owner = nullptr;
    Coroutine::Handle handle;
    bool dead = false;
  };
  void Resume(Entry& e);
  void Arm(Entry& e);
  bool Ready(const Entry& e, bool endOfFrame) const;
  void Tick(bool endOfFrame);
  void Compact();

  const Time& time;
  std::vector<Entry> entries;
  CoroutineId lastId = 0;
  int depth = 0;
};
