/*
 * Runs tweens from pooled records. Update picks the records moving in one frame phase and hands
 * each to Advance, which runs down the delay, captures the end points through Startup, steps the
 * position, and writes eased values through ApplyAt. Finish handles the last loop and the closing
 * callbacks. Killing only flags a record; Compact resets it and returns its slot once no update or
 * callback is in progress, so references and list positions stay valid while handlers run. Any
 * change to whether or where a record moves must go through Relane, which keeps the lanes,
 * counters and sequence spans in step.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr float TWO_PI_F = 2.0f * PI_F;
// Caps the loops skipped in one step, so a tiny loop duration cannot push the ratio past what an
// int holds.
constexpr int MAX_WRAPS = 1 << 24;

// Holds the service busy (no records freed) for as long as it lives.
struct BusyScope {
  int& busy;
  explicit BusyScope(int& b) : busy(b) { ++busy; }
  ~BusyScope() { --busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

Quat AsQuat(const float* v) { return {v[0], v[1], v[2], v[3]}; }

// The factor t may lie outside 0..1, so easing curves that overshoot carry the rotation past
// either end.
Quat SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Quat::Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) approach zero, and the division below would blow up; a
  // normalized lerp is close enough there.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(std::min(d, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

// Since q and -q are the same rotation, taking the absolute w gives the shorter angle, 0 to 180
// degrees.
float AngleDegrees(Quat q) { return 2.0f * std::acos(std::clamp(std::fabs(q.w), 0.0f, 1.0f)) * RAD2DEG; }

// q applied n times.
Quat QuatPower(Quat q, int n) {
  float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // With almost no rotation there is no usable axis, so the power is skipped.
  if (sinHalf < 1e-7f) return {};
  float angle = 2.0f * std::atan2(sinHalf, q.w) * RAD2DEG;
  return Quat::AngleAxis(angle * static_cast<float>(n), Vec3{q.x, q.y, q.z});
}

// 2 * vibrato + 1 half swings: an odd count keeps the punch from resting exactly at the midpoint.
float PunchWave(float e, int vibrato, float elasticity) {
  // Written as a negation so that NaN also gives 0. Both ends return exactly 0, which puts the
  // punched value back on its start.
  if (!(e > 0) || e >= 1) return 0;
  // With vibrato 1, elasticity 1 and e = 0.5 the sine is taken at 1.5 pi, giving -1, and the fade
  // below halves it to -0.5.
  float wave = std::sin(e * (static_cast<float>(vibrato) + 0.5f) * TWO_PI_F);
  if (wave < 0) wave *= elasticity;
  return wave * (1.0f - e);
}

int RoundToInt(float v) {
  // NaN fails this comparison too and becomes INT_MIN; both range checks come before lround so the
  // cast cannot overflow.
  if (!(v > static_cast<float>(INT_MIN))) return INT_MIN;
  if (!(v < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(std::lround(v));
}

}  // namespace

// Made up front, so starting a tween in a frame of play allocates nothing.
Tweens::Tweens() {
  records.resize(RESERVED_TWEENS);
  lanes.resize(RESERVED_TWEENS, IDLE_LANE);
  active.reserve(RESERVED_TWEENS);
  activeSequences.reserve(RESERVED_TWEENS);
  freeSlots.reserve(RESERVED_TWEENS);
  // Taken from the back: lowest slots first, as if they had been made one by one.
  for (size_t slot = RESERVED_TWEENS; slot-- > 0;) freeSlots.push_back(static_cast<uint32_t>(slot));
}

std::pair<uint32_t, Tweens::Record*> Tweens::Allocate() {
  uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(records.size());
    records.emplace_back();
    lanes.push_back(IDLE_LANE);
    // Every record may be free or active at once; growing the lists now keeps kills allocation-free.
    // They double, so a burst of new tweens does not copy them each time.
    if (records.size() > freeSlots.capacity()) freeSlots.reserve(2 * records.size());
    if (records.size() > active.capacity()) active.reserve(2 * records.size());
    if (records.size() > activeSequences.capacity()) activeSequences.reserve(2 * records.size());
  }
  Record& r = records[slot];
  r.slot = slot;
  r.inUse = true;
  // Handles made for the slot's previous user carry the old number and stop resolving from here
  // on.
  ++r.generation;
  r.sequence = nextSequence++;
  // Relane reads the slot, the flags and the sequence, so it comes after all of them are set.
  Relane(r);
  active.push_back(slot);
  activeSequences.push_back(r.sequence);
  return {slot, &r};
}

// Turns a handle into its record, or null when the handle belongs to another service, its record
// was killed, or its slot has since been reused.
Tweens::Record* Tweens::Resolve(const Tween& tween) {
  if (tween.owner != this || tween.slot >= records.size()) return nullptr;
  Record& r = records[tween.slot];
  if (!r.inUse || r.killed || r.generation != tween.generation) return nullptr;
  return &r;
}

const Tweens::Record* Tweens::Resolve(const Tween& tween) const { return const_cast<Tweens*>(this)->Resolve(tween); }

void Tweens::SetPunchShape(Tween tween, int vibrato, float elasticity) {
  Record* r = Resolve(tween);
  if (r == nullptr) return;
  r->vibrato = std::max(vibrato, 1);
  r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
}

// The kind must match the alternative held in `access`, because std::get throws otherwise. Euler
// and Punch share the Vec3 accessors.
Tweens::Value4 Tweens::Read(Record& r) {
  switch (r.kind) {
    case Kind::Float: return Pack(std::get<Access<float>>(r.access).get());
    case Kind::Int: return Pack(std::get<Access<int>>(r.access).get());
    case Kind::Vec2: return Pack(std::get<Access<Vec2>>(r.access).get());
    case Kind::Vec3:
    case Kind::Euler:
    case Kind::Punch: return Pack(std::get<Access<Vec3>>(r.access).get());
    case Kind::Color: return Pack(std::get<Access<Color>>(r.access).get());
    case Kind::Quat: return Pack(std::get<Access<Quat>>(r.access).get().Normalized());
  }
  return {};
}

void Tweens::Write(Record& r, Value4 value) {
  float* v = value.v;
  // Rounding the components of a quaternion would wreck the rotation, so snapping leaves those
  // alone.
  if (r.snapping && r.kind != Kind::Quat) {
    for (float& c : value.v) c = std::round(c);
  }
  switch (r.kind) {
    case Kind::Float: std::get<Access<float>>(r.access).set(v[0]); return;
    case Kind::Int: std::get<Access<int>>(r.access).set(RoundToInt(v[0])); return;
    case Kind::Vec2: std::get<Access<Vec2>>(r.access).set(Vec2{v[0], v[1]}); return;
    case Kind::Vec3:
    case Kind::Euler:
    case Kind::Punch: std::get<Access<Vec3>>(r.access).set(Vec3{v[0], v[1], v[2]}); return;
    case Kind::Color: std::get<Access<Color>>(r.access).set(Color{v[0], v[1], v[2], v[3]}); return;
    case Kind::Quat: std::get<Access<Quat>>(r.access).set(AsQuat(v)); return;
  }
}

int Tweens::ComponentCount(Kind kind) {
  switch (kind) {
    case Kind::Float:
    case Kind::Int: return 1;
    case Kind::Vec2: return 2;
    case Kind::Color:
    case Kind::Quat: return 4;
    case Kind::Vec3:
    case Kind::Euler:
    case Kind::Punch: return 3;
  }
  return 4;
}

bool Tweens::LinkExpired(const Record& r) const { return r.hasLink && r.link.expired(); }

// Runs on the first step after the delay, or on early completion, so the getter is read then and
// not when the tween is made. Start and end values already set by MakeFrom are kept.
void Tweens::Startup(Record& r) {
  const bool isQuat = r.kind == Kind::Quat;
  if (!r.startValuesSet) {
    r.start = Read(r);
    if (r.kind == Kind::Punch) {
      // A punch ends where it began; the punch vector stays in `target` and ApplyAt scales it by
      // the wave.
      r.end = r.start;
    } else if (isQuat) {
      Quat target = AsQuat(r.target.v).Normalized();
      r.end = Pack(r.relative ? (AsQuat(r.start.v) * target).Normalized() : target);
    } else {
      r.end = r.target;
      if (r.relative) {
        for (int i = 0; i < 4; ++i) r.end.v[i] = r.start.v[i] + r.target.v[i];
      }
    }
    r.startValuesSet = true;
  }
  float distance = 0;
  if (isQuat) {
    Quat a = AsQuat(r.start.v), b = AsQuat(r.end.v);
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};  // the shortest way round
    r.end = Pack(b);
    Quat delta = (a.Inverse() * b).Normalized();
    r.change = Pack(delta);
    distance = AngleDegrees(delta);
  } else {
    const int n = ComponentCount(r.kind);
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
      r.change.v[i] = r.end.v[i] - r.start.v[i];
      // A punch has no net change, so its distance is the length of the punch vector.
      float d = r.kind == Kind::Punch ? r.target.v[i] : r.change.v[i];
      if (i < n) sum += d * d;
    }
    distance = std::sqrt(sum);
  }
  if (r.speedBased) {
    // Here `duration` is a speed: a distance of 10 at speed 5 takes 2 seconds. A speed of 0 gives
    // a zero duration, which Advance finishes at once.
    r.loopDuration = r.duration > 0 ? distance / r.duration : 0;
  } else {
    r.loopDuration = r.duration;
  }
  // Saved before Shift moves the end points, so a restart can return to the first loop.
  r.firstStart = r.start;
  r.firstEnd = r.end;
  r.started = true;
}

// Swaps the roles: the given target becomes the start and the current value the end. With a
// current value of 5 and a relative target of 3, the tween runs from 8 to 5. The start is written
// immediately, without waiting for the first update or the delay.
void Tweens::MakeFrom(Record& r, bool relativeFrom) {
  if (LinkExpired(r)) {
    MarkKilled(r);
    return;
  }
  Value4 current = Read(r);
  Value4 from = r.target;
  if (relativeFrom) {
    if (r.kind == Kind::Quat) {
      from = Pack((AsQuat(current.v) * AsQuat(r.target.v).Normalized()).Normalized());
    } else {
      for (int i = 0; i < 4; ++i) from.v[i] = current.v[i] + r.target.v[i];
    }
  }
  if (r.kind == Kind::Quat) from = Pack(AsQuat(from.v).Normalized());
  r.start = from;
  r.end = current;
  r.relative = false;
  r.startValuesSet = true;
  Write(r, from);
}

// Moves the end points on for incremental loops: a loop from 0 to 10 shifted by 2 runs from 20 to
// 30. Other loop types and punches keep theirs.
void Tweens::Shift(Record& r, int loopsAhead) {
  if (r.loopType != LoopType::Incremental || loopsAhead <= 0 || r.kind == Kind::Punch) return;
  if (r.kind == Kind::Quat) {
    Quat delta = AsQuat(r.change.v);
    Quat start = (AsQuat(r.start.v) * QuatPower(delta, loopsAhead)).Normalized();
    r.start = Pack(start);
    // Rebuilt from the new start, so the two stay exactly one delta apart.
    r.end = Pack((start * delta).Normalized());
    return;
  }
  const float k = static_cast<float>(loopsAhead);
  for (int i = 0; i < 4; ++i) {
    r.start.v[i] += r.change.v[i] * k;
    r.end.v[i] += r.change.v[i] * k;
  }
}

// Maps linear progress through the ease and writes the result. The current start, end and change
// must already be in place, so Shift comes first when loops were passed.
void Tweens::ApplyAt(Record& r, float progress) {
  const float e = Ease::Evaluate(r.ease, progress, r.overshoot, r.period);
  Value4 out;
  if (r.kind == Kind::Punch) {
    const float k = PunchWave(e, r.vibrato, r.elasticity);
    for (int i = 0; i < 4; ++i) out.v[i] = r.start.v[i] + r.target.v[i] * k;
  } else if (e == 1) {
    out = r.end;  // exactly, so tweens land on their target
  } else if (e == 0) {
    out = r.start;
  } else if (r.kind == Kind::Quat) {
    out = Pack(SlerpUnclamped(AsQuat(r.start.v), AsQuat(r.end.v), e));
  } else {
    for (int i = 0; i < 4; ++i) out.v[i] = r.start.v[i] + r.change.v[i] * e;
  }
  Write(r, out);
}

void Tweens::ApplyFinal(Record& r) {
  const int lastLoop = r.completedLoops - 1;
  // With two yoyo loops the last has index 1 and runs backwards, so the tween rests on its start
  // value. `completedLoops` must already hold the total.
  const bool backwards = r.loopType == LoopType::Yoyo && lastLoop % 2 == 1;
  ApplyAt(r, backwards ? 0.0f : 1.0f);
}

bool Tweens::Fire(Tween::Callback& callback) {
  if (!callback) return false;
  // Moved out while it runs, so the callback may replace itself without destroying the running code.
  Tween::Callback running = std::move(callback);
  // Runs even when the callback throws. A callback assigned during the run is kept; otherwise the
  // old one goes back.
  struct PutBack {
    Tween::Callback& slot;
    Tween::Callback& running;
    ~PutBack() {
      if (!slot) slot = std::move(running);
    }
  } putBack{callback, running};
  running();
  return true;
}

void Tweens::Finish(uint32_t slot) {
  Record& r = records[slot];
  // An endless tween ends with its current loop, and a loop count of 0 is treated as 1.
  const int total = r.loops < 0 ? r.completedLoops + 1 : std::max(r.loops, 1);
  // Jumps over the loops not yet played: with 3 loops and none completed it shifts by 2, so 0 to
  // 10 ends at 30. It needs the old `completedLoops`, so it precedes the assignment.
  Shift(r, total - 1 - r.completedLoops);
  r.completedLoops = total;
  r.position = r.loopDuration;
  r.complete = true;
  Relane(r);
  BusyScope scope(busy);
  ApplyFinal(r);
  Fire(r.onUpdate);
  // A kill from the update callback suppresses the completion callback.
  if (r.killed) return;
  Fire(r.onComplete);
  // Without autoKill the finished record stays in the list at rest, ready for a restart.
  if (r.autoKill) MarkKilled(r);
}

void Tweens::Advance(uint32_t slot, float dt) {
  Record& r = records[slot];
  if (r.killed || r.paused || r.complete) return;
  if (LinkExpired(r)) {
    MarkKilled(r);
    return;
  }
  if (r.delayElapsed < r.delay) {
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay) return;
    // Time beyond the delay is not lost: with a delay of 1, 0.9 elapsed and a step of 0.3, the
    // remaining 0.2 moves the tween in this same step.
    dt = r.delayElapsed - r.delay;
    r.delayElapsed = r.delay;
  }
  if (!r.started) {
    Startup(r);
    Fire(r.onStart);
    // The start callback may have killed, completed or paused this very tween.
    if (r.killed || r.complete || r.paused) return;
  }
  // Also catches NaN, and guards the divisions by the loop duration below.
  if (!(r.loopDuration > 0)) {
    Finish(slot);
    return;
  }
  r.position += dt;
  if (r.position >= r.loopDuration) {
    const double ratio = static_cast<double>(r.position) / r.loopDuration;
    // One long step can pass several loops: position 2.5 with a 1 second loop gives 2 wraps and
    // leaves 0.5.
    const int wraps = static_cast<int>(std::clamp(std::floor(ratio), 1.0, static_cast<double>(MAX_WRAPS)));
    if (r.loops >= 0 && r.completedLoops + wraps >= r.loops) {
      Finish(slot);
      return;
    }
    Shift(r, wraps);
    r.completedLoops += wraps;
    r.position = std::clamp(r.position - static_cast<float>(wraps) * r.loopDuration, 0.0f, r.loopDuration);
    // Rounding or the wrap cap can leave the position at the loop's end, which would count as
    // another loop.
    if (r.position >= r.loopDuration) r.position = 0;
  }
  const bool backwards = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
  const float linear = r.position / r.loopDuration;
  // Odd yoyo loops feed the ease reversed progress, so they retrace the same curve back.
  ApplyAt(r, backwards ? 1.0f - linear : linear);
  Fire(r.onUpdate);
}

// Endless tweens have no end to jump to and are left as they are. Paused ones do complete, unlike
// in Advance.
void Tweens::CompleteNow(uint32_t slot) {
  Record& r = records[slot];
  if (r.killed || r.complete || r.loops < 0) return;
  if (LinkExpired(r)) {
    MarkKilled(r);
    return;
  }
  BusyScope scope(busy);
  if (!r.started) {
    // Skips whatever remains of the delay.
    r.delayElapsed = r.delay;
    Startup(r);
    Fire(r.onStart);
    if (r.killed || r.complete) return;
  }
  Finish(slot);
}

void Tweens::RestartRecord(Record& r) {
  r.complete = false;
  r.paused = false;
  Relane(r);
  r.delayElapsed = 0;
  r.position = 0;
  r.completedLoops = 0;
  // A tween that never started has no first-loop values yet; rewinding its delay is enough. One
  // that did start keeps `started` set, so onStart does not fire again.
  if (!r.started) return;
  r.start = r.firstStart;
  r.end = r.firstEnd;
  if (r.kind == Kind::Quat) {
    r.change = Pack((AsQuat(r.start.v).Inverse() * AsQuat(r.end.v)).Normalized());
  } else {
    for (int i = 0; i < 4; ++i) r.change.v[i] = r.end.v[i] - r.start.v[i];
  }
  if (LinkExpired(r)) {
    MarkKilled(r);
    return;
  }
  BusyScope scope(busy);
  ApplyAt(r, 0);
}

// May be called again on a killed record. The slot is not reusable until Compact has run.
void Tweens::MarkKilled(Record& r) {
  r.killed = true;
  Relane(r);
  needsCompact = true;
}

// Leaves the old lane before joining the new one, so the counters stay right even when nothing
// changed. Spans only grow here; Update narrows them.
void Tweens::Relane(const Record& r) {
  bool moves = r.inUse && !r.killed && !r.paused && !r.complete;
  uint8_t& lane = lanes[r.slot];
  if (lane != IDLE_LANE) --moving[lane];
  lane = moves ? static_cast<uint8_t>(r.updateType) : IDLE_LANE;
  if (lane == IDLE_LANE) return;
  ++moving[lane];
  laneSpans[lane].Widen(r.sequence);
}

std::size_t Tweens::FirstActiveFrom(uint64_t sequence) const {
  // The binary search relies on sequences being appended in ascending order and on Compact
  // preserving that order.
  auto at = std::lower_bound(activeSequences.begin(), activeSequences.end(), sequence);
  return static_cast<std::size_t>(at - activeSequences.begin());
}

void Tweens::Compact() {
  if (busy > 0 || !needsCompact) return;
  needsCompact = false;
  // The live ones move up in order, their sequences beside them.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active.size(); ++i) {
    const uint32_t slot = active[i];
    Record& r = records[slot];
    if (!r.killed) {
      active[kept] = slot;
      activeSequences[kept] = activeSequences[i];
      ++kept;
      continue;
    }
    // The generation outlives the reset, or old handles could match the slot's next user.
    const uint32_t generation = r.generation;
    std::string keptId = std::move(r.id);
    keptId.clear();
    r = Record{};
    r.slot = slot;
    r.generation = generation;
    Relane(r);
    r.id = std::move(keptId);
    freeSlots.push_back(slot);
  }
  active.resize(kept);
  activeSequences.resize(kept);
}

void Tweens::Update(float gameDeltaTime, float unscaledDeltaTime, UpdateType type) {
  // A callback that calls Update gets nothing; the outer update carries on.
  if (busy > 0) return;
  if (moving[static_cast<int>(type)] > 0) {
    BusyScope scope(busy);
    // Fixed before any callback runs, so tweens appended during the pass wait for the next one.
    const std::size_t count = active.size();
    // Only the span can hold movers; it is drawn again from those met and those that start meanwhile.
    SequenceSpan& span = laneSpans[static_cast<int>(type)];
    const SequenceSpan scanned = span;
    span = {};
    // A handler that throws leaves the rest unmet: they keep the span they had.
    struct KeepOnThrow {
      SequenceSpan& span;
      const SequenceSpan& scanned;
      bool done = false;
      ~KeepOnThrow() {
        if (done) return;
        span.Widen(scanned.first);
        span.Widen(scanned.last);
      }
    } keep{span, scanned};
    for (std::size_t i = FirstActiveFrom(scanned.first); i < count; ++i) {
      // The span can grow during the pass: if 5 to 9 was scanned and a callback restarts record
      // 20, the loop goes on to reach it.
      if (activeSequences[i] > std::max(scanned.last, span.last)) break;
      const uint32_t slot = active[i];
      // Read afresh for each record, because an earlier callback may have paused or killed this
      // one.
      if (lanes[slot] != static_cast<uint8_t>(type)) continue;
      // Done before the time check, so records held still by a zero delta remain in the span for
      // later updates.
      span.Widen(activeSequences[i]);
      const Record& r = records[slot];
      const float dt = r.independent ? unscaledDeltaTime : gameDeltaTime;
      if (!(dt > 0)) continue;
      Advance(slot, dt);
    }
    keep.done = true;
  }
  // Outside the block above, since its BusyScope would keep Compact from doing anything.
  Compact();
}

// An empty id matches nothing, otherwise every tween without an id would be hit.
int Tweens::Kill(std::string_view id, bool complete) {
  if (id.empty()) return 0;
  int killed = 0;
  // Indexed, with the size read each time, because completion callbacks may append tweens; those
  // with the same id are killed too.
  for (std::size_t i = 0; i < active.size(); ++i) {
    const uint32_t slot = active[i];
    if (records[slot].killed || records[slot].id != id) continue;
    if (complete) CompleteNow(slot);
    // Still needed after CompleteNow, which leaves endless tweens and those without autoKill
    // alive.
    MarkKilled(records[slot]);
    ++killed;
  }
  Compact();
  return killed;
}

// Counts only tweens it sets out to complete; endless and already finished ones are passed over.
int Tweens::Complete(std::string_view id) {
  if (id.empty()) return 0;
  int done = 0;
  for (std::size_t i = 0; i < active.size(); ++i) {
    const uint32_t slot = active[i];
    const Record& r = records[slot];
    if (r.killed || r.complete || r.loops < 0 || r.id != id) continue;
    CompleteNow(slot);
    ++done;
  }
  Compact();
  return done;
}

int Tweens::KillLinked(const LifeToken& token, bool complete) {
  int killed = 0;
  for (std::size_t i = 0; i < active.size(); ++i) {
    const uint32_t slot = active[i];
    const Record& r = records[slot];
    // Neither token ordering before the other means both share one owner, a test that also works
    // once the object is gone.
    if (r.killed || !r.hasLink || r.link.owner_before(token) || token.owner_before(r.link)) continue;
    if (complete) CompleteNow(slot);
    MarkKilled(records[slot]);
    ++killed;
  }
  Compact();
  return killed;
}

// Tweens started by completion callbacks along the way are reached and killed as well.
void Tweens::KillAll(bool complete) {
  for (std::size_t i = 0; i < active.size(); ++i) {
    const uint32_t slot = active[i];
    if (records[slot].killed) continue;
    if (complete) CompleteNow(slot);
    MarkKilled(records[slot]);
  }
  Compact();
}

bool Tweens::IsTweening(std::string_view id) const {
  if (id.empty()) return false;
  return std::any_of(active.begin(), active.end(), [this, id](uint32_t slot) {
    const Record& r = records[slot];
    // Paused and delayed tweens count as tweening; finished ones kept for a restart do not.
    return !r.killed && !r.complete && r.id == id;
  });
}

// Includes finished tweens that were kept, but not killed ones still waiting for Compact.
std::size_t Tweens::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(active.begin(), active.end(), [this](uint32_t slot) { return !records[slot].killed; }));
}
