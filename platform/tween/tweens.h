// The tween service: animates values through getter/setter pairs, driven once per frame phase.
// Records are pooled, so after warm-up making, running and finishing tweens allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/inplace_function.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color> || std::is_same_v<T, Quat>;

// The value type a getter produces.
template <class G>
using TweenValueOf = std::decay_t<std::invoke_result_t<G&>>;

class Tweens {
 public:
  template <class T>
  using Getter = InplaceFunction<T()>;
  template <class T>
  using Setter = InplaceFunction<void(T)>;

  // Records for this many tweens alive at once are made up front; more make the lists grow.
  static constexpr size_t RESERVED_TWEENS = 256;

  Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Tweens the value behind getter/setter to `end` over `duration` seconds. The value type follows
  // the getter: float, int, Vec2, Vec3, Color or Quat (Quat takes the shortest way round).
  // Int tweens write the nearest integer (halves away from zero) and end exactly on `end`.
  template <class G, class S>
  requires TweenValue<TweenValueOf<G>> Tween To(G&& getter, S&& setter, std::type_identity_t<TweenValueOf<G>> end,
                                                float duration) {
    using T = TweenValueOf<G>;
    return Create(KindOf<T>(), Access<T>{Getter<T>(std::forward<G>(getter)), Setter<T>(std::forward<S>(setter))},
                  Pack(end), duration);
  }

  // Euler angles lerped as plain numbers, so turns go beyond 360 degrees: (0, 0, -180) over 180 s
  // is a steady -1 degree per second, and incremental loops keep adding.
  template <class G, class S>
  requires std::is_same_v<TweenValueOf<G>, Vec3> Tween RotateEuler(G&& getter, S&& setter, Vec3 endEuler,
                                                                   float duration) {
    return Create(Kind::Euler,
                  Access<Vec3>{Getter<Vec3>(std::forward<G>(getter)), Setter<Vec3>(std::forward<S>(setter))},
                  Pack(endEuler), duration);
  }

  // Rotation along the shortest path between the current rotation and `end`.
  template <class G, class S>
  requires std::is_same_v<TweenValueOf<G>, Quat> Tween RotateQuat(G&& getter, S&& setter, Quat end, float duration) {
    return To(std::forward<G>(getter), std::forward<S>(setter), end, duration);
  }

  // A damped oscillation around the start value towards `punch` and back, ending exactly at the start.
  // `vibrato` is the number of full oscillations (plus a last half swing that settles it);
  // `elasticity` (0..1) is how far it swings past the start, away from the punch.
  template <class G, class S>
  requires std::is_same_v<TweenValueOf<G>, Vec3> Tween Punch(G&& getter, S&& setter, Vec3 punch, float duration,
                                                             int vibrato = 10, float elasticity = 1) {
    Tween t =
        Create(Kind::Punch, Access<Vec3>{Getter<Vec3>(std::forward<G>(getter)), Setter<Vec3>(std::forward<S>(setter))},
               Pack(punch), duration);
    SetPunchShape(t, vibrato, elasticity);
    return t;
  }

  // Advances the tweens of one frame phase: scaled ones by the game delta, independent ones by the
  // unscaled delta. Tweens made during this call start moving on the next one.
  void Update(float gameDeltaTime, float unscaledDeltaTime, UpdateType type = UpdateType::Normal);

  // Kills every tween with this id (completing it first when asked); returns how many.
  int Kill(std::string_view id, bool complete = false);
  void Kill(Tween tween, bool complete = false) { tween.Kill(complete); }
  int Complete(std::string_view id);
  // Kills every tween linked to the same object as `token` (e.g. when a pooled object is put away).
  int KillLinked(const LifeToken& token, bool complete = false);
  void KillAll(bool complete = false);
  // True while a tween with this id is alive and not yet complete.
  bool IsTweening(std::string_view id) const;
  std::size_t ActiveCount() const;

 private:
  friend class Tween;

  enum class Kind : uint8_t { Float, Int, Vec2, Vec3, Color, Quat, Euler, Punch };

  struct Value4 {
    float v[4] = {0, 0, 0, 0};
  };

  template <class T>
  struct Access {
    Getter<T> get;
    Setter<T> set;
  };

  struct Record {
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint64_t sequence = 0;  // grows with every record taken
    bool inUse = false;
    bool killed = false;
    Kind kind = Kind::Float;
    std::variant<std::monostate, Access<float>, Access<int>, Access<Vec2>, Access<Vec3>, Access<Color>, Access<Quat>>
        access;
    Value4 target;                // as given: end value, relative offset, from value or punch
    Value4 start, end, change;    // of the current loop
    Value4 firstStart, firstEnd;  // of the first loop, for Restart()
    float duration = 0;           // as given (a speed when speed-based)
    float loopDuration = 0;       // seconds of one loop once started
    float delay = 0;
    float delayElapsed = 0;
    float position = 0;  // seconds into the current loop
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    EaseType ease = EaseType::OutQuad;
    float overshoot = Ease::DEFAULT_OVERSHOOT;
    float period = 0;
    int vibrato = 10;
    float elasticity = 1;
    UpdateType updateType = UpdateType::Normal;
    bool independent = false;
    bool speedBased = false;
    bool relative = false;
    bool snapping = false;
    bool autoKill = true;
    bool recyclable = false;
    bool started = false;
    bool startValuesSet = false;
    bool complete = false;
    bool paused = false;
    bool hasLink = false;
    LifeToken link;
    std::string id;  // keeps its capacity across reuse
    Tween::Callback onStart, onUpdate, onComplete;
  };

  template <class T>
  static constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, float>) return Kind::Float;
    if constexpr (std::is_same_v<T, int>) return Kind::Int;
    if constexpr (std::is_same_v<T, Vec2>) return Kind::Vec2;
    if constexpr (std::is_same_v<T, Vec3>) return Kind::Vec3;
    if constexpr (std::is_same_v<T, Color>) return Kind::Color;
    if constexpr (std::is_same_v<T, Quat>) return Kind::Quat;
  }

  static int ComponentCount(Kind kind);
  static Value4 Pack(float v) { return {{v, 0, 0, 0}}; }
  static Value4 Pack(int v) { return {{static_cast<float>(v), 0, 0, 0}}; }
  static Value4 Pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
  static Value4 Pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
  static Value4 Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static Value4 Pack(Quat q) { return {{q.x, q.y, q.z, q.w}}; }

  template <class T>
  Tween Create(Kind kind, Access<T> access, Value4 target, float duration) {
    auto [slot, record] = Allocate();
    record->kind = kind;
    record->access = std::move(access);
    record->target = target;
    record->duration = duration;
    return Tween(this, slot, record->generation);
  }

  std::pair<uint32_t, Record*> Allocate();
  Record* Resolve(const Tween& tween);
  const Record* Resolve(const Tween& tween) const;
  void SetPunchShape(Tween tween, int vibrato, float elasticity);

  Value4 Read(Record& r);
  void Write(Record& r, Value4 value);
  bool LinkExpired(const Record& r) const;
  void Startup(Record& r);
  void MakeFrom(Record& r, bool relativeFrom);
  void Advance(uint32_t slot, float dt);
  void ApplyAt(Record& r, float linearProgress);
  void ApplyFinal(Record& r);
  void Shift(Record& r, int loopsAhead);
  void Finish(uint32_t slot);
  void CompleteNow(uint32_t slot);
  void RestartRecord(Record& r);
  void MarkKilled(Record& r);
  // Notes which update a record moves in, if any, after its state changed.
  void Relane(const Record& r);
  void Compact();
  static bool Fire(Tween::Callback& callback);

  std::deque<Record> records;    // a deque: a running callback never moves when records are added
  std::vector<uint32_t> active;  // live slots in creation order, so later tweens win on shared targets
  std::vector<uint64_t> activeSequences;  // of the records in `active`, beside them (so ascending)
  std::vector<uint32_t> freeSlots;
  // By slot: the update type a record moves in, or IDLE_LANE while it is free, killed, paused or
  // complete, so an update skips the resting ones without touching their records.
  static constexpr uint8_t IDLE_LANE = 0xff;
  std::vector<uint8_t> lanes;
  // How many records move in each update type: an update with none has nothing to look at.
  int moving[3] = {0, 0, 0};
  // By update type, sequences holding every record that moves in it (and perhaps some that stopped):
  // most live records rest (finished, kept for a replay) before the few that move.
  struct SequenceSpan {
    uint64_t first = UINT64_MAX;
    uint64_t last = 0;
    void Widen(uint64_t sequence) {
      first = std::min(first, sequence);
      last = std::max(last, sequence);
    }
  };
  SequenceSpan laneSpans[3];
  uint64_t nextSequence = 0;
  // The first position in `active` whose record was taken at or after the sequence.
  std::size_t FirstActiveFrom(uint64_t sequence) const;
  int busy = 0;  // updates and callbacks in progress; killed records are freed when it is 0
  bool needsCompact = false;
};
