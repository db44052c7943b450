/*
 * Keeps timers in a vector of reusable slots and fires the due ones in Update. Start fills a free
 * slot or replaces the timer with the same key. Update takes the frame's delta off the running
 * timers, then asks NextDue for the earliest due one and passes it to RunDue until none is left.
 * Callbacks may start, replace or cancel timers meanwhile, so each slot has a generation number
 * that tells RunDue whether its timer is still the same one.
 */
#include "platform/core/timers.h"

#include <algorithm>

void Timers::Start(const CallbackKey& key, Callback callback, float firstDelay, float interval, int count) {
  // Zero, negative or NaN lengths and zero calls start nothing; a running timer for the key stays.
  if (!(firstDelay > 0) || !(interval > 0) || count == 0 || !callback) return;
  Timer* timer = Find(key);
  if (timer == nullptr) {
    uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      // Growing the vector moves the timers, so a pointer from Find must not be kept across a
      // Start.
      slot = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    timer = &slots[slot];
  }
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = interval;
  timer->remaining = firstDelay;
  timer->callsLeft = count < 0 ? ENDLESS : count;
  ++timer->generation;
  // updateSerial is at least 1 during an Update, so 0 never holds a timer back.
  timer->startedInUpdate = updating ? updateSerial : 0;
  timer->order = nextOrder++;
  timer->active = true;
}

const Timers::Timer* Timers::Find(const CallbackKey& key) const {
  for (const Timer& t : slots) {
    if (t.active && t.key == key) return &t;
  }
  return nullptr;
}

Timers::Timer* Timers::Find(const CallbackKey& key) {
  for (Timer& t : slots) {
    if (t.active && t.key == key) return &t;
  }
  return nullptr;
}

float Timers::RemainingFor(const CallbackKey& key) const {
  const Timer* t = Find(key);
  if (t == nullptr) return 0;
  return static_cast<float>(std::max(t->remaining, 0.0));
}

void Timers::CancelKey(const CallbackKey& key) {
  for (uint32_t slot = 0; slot < slots.size(); ++slot) {
    if (slots[slot].active && slots[slot].key == key) {
      Release(slot);
      return;
    }
  }
}

void Timers::CancelAll(const void* owner) {
  for (uint32_t slot = 0; slot < slots.size(); ++slot) {
    if (slots[slot].active && slots[slot].key.owner == owner) Release(slot);
  }
}

void Timers::Clear() {
  for (uint32_t slot = 0; slot < slots.size(); ++slot) {
    if (slots[slot].active) Release(slot);
  }
}

void Timers::Release(uint32_t slot) {
  Timer& t = slots[slot];
  t.active = false;
  ++t.generation;
  t.callback.Reset();
  freeSlots.push_back(slot);
}

std::size_t Timers::Count() const {
  return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const Timer& t) { return t.active; }));
}

void Timers::Update(float gameDeltaTime) {
  if (!(gameDeltaTime > 0) || updating) return;
  updating = true;
  ++updateSerial;
  for (Timer& t : slots) {
    if (t.active && t.startedInUpdate != updateSerial) t.remaining -= gameDeltaTime;
  }
  // A repeating timer may be due more than once: with interval 0.04 and a 0.1 frame it goes from
  // 0.04 to -0.06, fires, reaches -0.02, fires, and rests at 0.02.
  for (int slot = NextDue(); slot >= 0; slot = NextDue()) RunDue(static_cast<uint32_t>(slot));
  updating = false;
}

int Timers::NextDue() const {
  int best = -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Timer& t = slots[i];
    if (!t.active || t.startedInUpdate == updateSerial || t.remaining > 0) continue;
    if (best < 0) {
      best = static_cast<int>(i);
      continue;
    }
    const Timer& b = slots[static_cast<std::size_t>(best)];
    // The lowest remaining time belongs to the moment that passed first.
    if (t.remaining < b.remaining || (t.remaining == b.remaining && t.order < b.order)) best = static_cast<int>(i);
  }
  return best;
}

void Timers::RunDue(uint32_t slot) {
  Timer& timer = slots[slot];
  // Moved out so that the callback may replace, cancel or start timers (this one too) while it runs.
  Callback callback = std::move(timer.callback);
  if (timer.callsLeft == 1) {
    // Freed before the call, so the callback can start the same timer again as a new one.
    Release(slot);
    callback();
    return;
  }
  if (timer.callsLeft > 0) --timer.callsLeft;
  const uint32_t generation = timer.generation;
  const double before = timer.remaining;
  timer.remaining += timer.interval;
  // An interval too small to move the clock would loop forever; drop the backlog instead.
  if (timer.remaining == before) timer.remaining = timer.interval;
  struct PutBack {
    Timers& owner;
    uint32_t slot;
    uint32_t generation;
    Callback& callback;
    ~PutBack() {
      // Looked up again by index, since the callback may have grown the vector. A cancel or
      // restart during the call changed the generation, and the old callback is then dropped.
      Timer& t = owner.slots[slot];
      if (t.active && t.generation == generation) t.callback = std::move(callback);
    }
  } putBack{*this, slot, generation, callback};
  callback();
}
