// One-shot and repeating timers in game time, keyed by the callback they call: starting a timer for a
// callback that already has one replaces it, and a timer of zero or negative length is not started.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/callback_key.h"
#include "platform/core/inplace_function.h"

class Timers {
 public:
  using Callback = InplaceFunction<void()>;
  static constexpr int ENDLESS = -1;

  Timers() = default;
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Calls object->method() once, `seconds` of game time from now.
  template <class T, class C>
  requires std::derived_from<T, C>
  void StartOnce(T* object, void (C::*method)(), float seconds) {
    Start(KeyOf(object, method), Bind(object, method), seconds, seconds, 1);
  }

  // Calls object->method() every `interval` seconds, `count` times (ENDLESS or any negative: forever);
  // the first call comes one interval from now.
  template <class T, class C>
  requires std::derived_from<T, C>
  void StartRepeating(T* object, void (C::*method)(), float interval, int count) {
    Start(KeyOf(object, method), Bind(object, method), interval, interval, count);
  }

  // Seconds until the next call of that callback; 0 when none is pending.
  template <class T, class C>
  requires std::derived_from<T, C>
  float Remaining(T* object, void (C::*method)()) const { return RemainingFor(KeyOf(object, method)); }

  template <class T, class C>
  requires std::derived_from<T, C>
  bool IsRunning(T* object, void (C::*method)()) const { return Find(KeyOf(object, method)) != nullptr; }

  template <class T, class C>
  requires std::derived_from<T, C>
  void Cancel(T* object, void (C::*method)()) { CancelKey(KeyOf(object, method)); }

  // The same with an explicit key, for callables that are not member functions.
  void StartOnce(const void* owner, int id, Callback callback, float seconds) {
    Start(CallbackKey::Of(owner, id), std::move(callback), seconds, seconds, 1);
  }
  void StartRepeating(const void* owner, int id, Callback callback, float interval, int count) {
    Start(CallbackKey::Of(owner, id), std::move(callback), interval, interval, count);
  }
  float Remaining(const void* owner, int id) const { return RemainingFor(CallbackKey::Of(owner, id)); }
  bool IsRunning(const void* owner, int id) const { return Find(CallbackKey::Of(owner, id)) != nullptr; }
  void Cancel(const void* owner, int id) { CancelKey(CallbackKey::Of(owner, id)); }

  // Cancels every timer of this owner, whichever form started it.
  void CancelAll(const void* owner);
  void Clear();

  // Advances every timer by a frame of game time and fires the due ones in the order their moments
  // came (start order on ties), so a long frame replays what happened in it. Timers started during
  // this call wait for the next one.
  void Update(float gameDeltaTime);

  std::size_t Count() const;

 private:
  struct Timer {
    CallbackKey key;
    Callback callback;
    float interval = 0;
    double remaining = 0;
    int callsLeft = 0;  // negative: endless
    uint32_t generation = 0;
    uint64_t startedInUpdate = 0;
    uint64_t order = 0;
    bool active = false;
  };

  template <class T, class C>
  static CallbackKey KeyOf(T* object, void (C::*method)()) {
    return CallbackKey::Of(static_cast<const void*>(object), method);
  }
  template <class T, class C>
  static Callback Bind(T* object, void (C::*method)()) {
    C* target = object;
    return Callback([target, method] { (target->*method)(); });
  }

  void Start(const CallbackKey& key, Callback callback, float firstDelay, float interval, int count);
  const Timer* Find(const CallbackKey& key) const;
  Timer* Find(const CallbackKey& key);
  float RemainingFor(const CallbackKey& key) const;
  void CancelKey(const CallbackKey& key);
  void Release(uint32_t slot);
  void RunDue(uint32_t slot);
  int NextDue() const;

  // Slots are reused; a callback is moved out before it runs, so a growing vector never moves it.
  std::vector<Timer> slots;
  std::vector<uint32_t> freeSlots;
  uint64_t updateSerial = 0;
  uint64_t nextOrder = 0;
  bool updating = false;
};
