/*
 * Drives coroutines through a list of entries: Start and Tick hand one to Resume, which runs it to
 * its next wait. Arm then stamps that wait with the current frame and clock, and Ready tests it on
 * later ticks. Stopping only marks entries dead; their frames are destroyed in Compact, which
 * waits until depth is back to 0 so that no running coroutine loses its frame.
 */
#include "platform/core/coroutine_runner.h"

#include <algorithm>

#include "platform/core/time.h"

CoroutineRunner::~CoroutineRunner() {
  for (auto& e : entries)
    if (e.handle) e.handle.destroy();
}

CoroutineId CoroutineRunner::Start(Component* owner, Coroutine coroutine) {
  if (!coroutine.valid()) return 0;
  Entry e;
  e.id = ++lastId;
  e.owner = owner;
  e.handle = coroutine.Release();
  entries.push_back(e);
  // Index may move if the coroutine starts others; find it again by id.
  Resume(entries.back());
  return e.id;
}

void CoroutineRunner::Resume(Entry& entry) {
  // Copied first, because the entry reference dangles if the coroutine starts another and the
  // vector grows.
  CoroutineId id = entry.id;
  Coroutine::Handle h = entry.handle;
  h.promise().wait = {};
  ++depth;
  h.resume();
  --depth;
  auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& x) { return x.id == id; });
  if (it == entries.end()) return;
  if (h.done()) {
    // Taken out before Compact, which may destroy the frame holding the promise.
    std::exception_ptr error = h.promise().error;
    it->dead = true;
    if (depth == 0) Compact();
    if (error) std::rethrow_exception(error);
    return;
  }
  Arm(*it);
}

void CoroutineRunner::Arm(Entry& e) {
  WaitState& w = e.handle.promise().wait;
  w.frame = time.frameCount();
  // Until here the field holds a duration: Wait(2) armed at game time 10 gets the deadline 12.
  if (w.kind == WaitKind::GameSeconds) w.until = time.time() + w.until;
  if (w.kind == WaitKind::RealSeconds) w.until = time.unscaledTime() + w.until;
}

bool CoroutineRunner::Ready(const Entry& e, bool endOfFrame) const {
  const WaitState& w = e.handle.promise().wait;
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return time.frameCount() > w.frame;
    // The tolerance keeps a rounding error in the clock from delaying the wait by a frame.
    case WaitKind::GameSeconds: return time.time() >= w.until - 1e-9;
    case WaitKind::RealSeconds: return time.unscaledTime() >= w.until - 1e-9;
    case WaitKind::Until: return !w.predicate || w.predicate();
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void CoroutineRunner::Tick(bool endOfFrame) {
  // Fixed before the loop, so coroutines started during this pass are not visited; Start has
  // already run them to their first wait.
  size_t count = entries.size();
  ++depth;
  for (size_t i = 0; i < count && i < entries.size(); ++i) {
    if (entries[i].dead || !Ready(entries[i], endOfFrame)) continue;
    Resume(entries[i]);
  }
  if (--depth == 0) Compact();
}

void CoroutineRunner::TickUpdate() { Tick(false); }
void CoroutineRunner::TickEndOfFrame() { Tick(true); }

void CoroutineRunner::Stop(CoroutineId id) {
  for (auto& e : entries)
    if (e.id == id) e.dead = true;
  if (depth == 0) Compact();
}

void CoroutineRunner::StopAll(const Component* owner) {
  for (auto& e : entries)
    if (e.owner == owner) e.dead = true;
  if (depth == 0) Compact();
}

bool CoroutineRunner::IsRunning(CoroutineId id) const {
  return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
}

size_t CoroutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.dead; }));
}

void CoroutineRunner::Compact() {
  for (auto& e : entries)
    if (e.dead && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(entries, [](const Entry& e) { return e.dead; });
}
