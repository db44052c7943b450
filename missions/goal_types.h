// The goal types that count one event of one source component on the tracker object, as one table:
// each names its source, the event, the counting rule and what it logs. The trick goal has its own
// shape (trick_goal.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "missions/mission_goal_data.h"
#include "missions/stat_tracker.h"
#include "platform/core/game_object.h"
#include "powerups/booster.h"
#include "powerups/floater.h"
#include "powerups/magnet_trigger.h"
#include "run/combo_tracker.h"
#include "run/distance_tracker.h"
#include "run/jump_controller.h"
#include "run/score_tracker.h"
#include "track/environment_event_tracker.h"

// What a goal type logs: its progress when it is initialised, and "Goal Finished".
enum GoalLogs : unsigned { LOGS_PROGRESS = 1, LOGS_FINISHED = 2, LOGS_BOTH = 3 };

// A goal type's name as a template argument.
template <size_t N>
struct GoalName {
  // Has to be public: a class type can serve as a template argument only when its members are
  // public. N counts the terminator, so "JumpGoal" takes 9 and text stays a valid C string.
  char text[N];
  // Implicit, so the table can write a plain literal and have N deduced from it.
  constexpr GoalName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Joins one event of a Source component to a StatTracker under one counting rule. FindSource must
// run first, then Connect subscribes and Disconnect undoes it. What differs between goals lives in
// the template arguments, so each distinct set of arguments is its own class with its own
// TypeName.
template <GoalName Name, class Source, auto SourceEvent, auto CountOperation, unsigned Logs = LOGS_PROGRESS,
          auto ToggleReporting = nullptr>
class SourceEventGoal final : public MissionGoalData {
 public:
  SourceEventGoal() = default;
  // Copies the goal data but leaves source and sourceLife empty, so a clone starts unconnected and
  // needs its own FindSource before Connect can succeed.
  SourceEventGoal(const SourceEventGoal& other) : MissionGoalData(other) {}

  // The name belongs to the template argument, which has static storage, so the pointer stays
  // valid after the goal is gone.
  const char* TypeName() const override { return Name.text; }
  std::unique_ptr<MissionGoalData> Clone() const override { return std::make_unique<SourceEventGoal>(*this); }

 protected:
  void FindSource(GameObject& go) override {
    source = go.GetComponent<Source>();
    // Taken together with the pointer, so LiveSource can tell later whether the component still
    // exists.
    sourceLife = source ? source->lifeToken() : LifeToken{};
  }

  // Returns false, with nothing subscribed or switched on, when the source is absent or gone.
  bool Connect(StatTracker& tracker) override {
    Source* s = LiveSource();
    if (!s) return false;
    // Some sources report their value only while a goal asks for it.
    if constexpr (REPORTS_ON_DEMAND) (s->*ToggleReporting)(true);
    (s->*SourceEvent).Add(&tracker, CountOperation);
    return true;
  }

  // Mirrors Connect: the same tracker and CountOperation identify the subscription to remove. A
  // source that is already gone is left alone, since touching it would use a dead pointer.
  void Disconnect(StatTracker& tracker) override {
    Source* s = LiveSource();
    if (!s) return;
    if constexpr (REPORTS_ON_DEMAND) (s->*ToggleReporting)(false);
    (s->*SourceEvent).Remove(&tracker, CountOperation);
  }

  // Logs is a bit set: LOGS_BOTH (3) passes both tests, while JumpGoal's LOGS_FINISHED (2) fails
  // the progress one, as 2 & 1 is 0.
  bool LogsGoalFinished() const override { return (Logs & LOGS_FINISHED) != 0; }
  bool LogsProgressOnInitialize() const override { return (Logs & LOGS_PROGRESS) != 0; }

 private:
  // Compared by type: a member pointer against nullptr is no constant expression for every compiler.
  static constexpr bool REPORTS_ON_DEMAND = !std::is_same_v<decltype(ToggleReporting), std::nullptr_t>;

  // The raw pointer doesn't clear itself when the component dies, so Connect and Disconnect go
  // through this check instead of reading source.
  Source* LiveSource() const { return source && !sourceLife.expired() ? source : nullptr; }

  Source* source = nullptr;
  LifeToken sourceLife;
};

namespace goal_table {
using stat_counting::EACH;
using stat_counting::ONE_SHOT;
using stat_counting::VALUE;
using Env = EnvironmentEventTracker;
}  // namespace goal_table

using JumpGoal = SourceEventGoal<"JumpGoal", JumpController, &JumpController::onLand, goal_table::EACH, LOGS_FINISHED>;
using TravelGoal =
    SourceEventGoal<"TravelGoal", DistanceTracker, &DistanceTracker::onDistanceUpdate, goal_table::VALUE>;
using CoinGoal = SourceEventGoal<"CoinGoal", ScoreTracker, &ScoreTracker::onCoinUpdate, goal_table::VALUE,
                                 LOGS_PROGRESS, &ScoreTracker::ToggleCoinTracking>;
using HighFiveGoal = SourceEventGoal<"HighFiveGoal", ScoreTracker, &ScoreTracker::onHighFiveUpdate, goal_table::VALUE,
                                     LOGS_PROGRESS, &ScoreTracker::ToggleHighFiveTracking>;
using ScoreGoal = SourceEventGoal<"ScoreGoal", ComboTracker, &ComboTracker::onScoreAdded, goal_table::VALUE, LOGS_BOTH>;
using ComboGoal =
    SourceEventGoal<"ComboGoal", ComboTracker, &ComboTracker::onScoreAdded, goal_table::ONE_SHOT, LOGS_BOTH>;
using ComboCountGoal =
    SourceEventGoal<"ComboCountGoal", ComboTracker, &ComboTracker::onComboFinish, goal_table::ONE_SHOT, LOGS_BOTH>;
using MagnetGoal = SourceEventGoal<"MagnetGoal", MagnetTrigger, &MagnetTrigger::OnMagnetStart, goal_table::EACH>;
using FloaterGoal = SourceEventGoal<"FloaterGoal", Floater, &Floater::onFloatStart, goal_table::EACH, LOGS_BOTH>;
using SpeedGoal = SourceEventGoal<"SpeedGoal", Booster, &Booster::onSpeedBoostStart, goal_table::EACH>;
using ForestPassGoal =
    SourceEventGoal<"ForestPassGoal", goal_table::Env, &goal_table::Env::onForestPass, goal_table::EACH>;
using VillagePassGoal =
    SourceEventGoal<"VillagePassGoal", goal_table::Env, &goal_table::Env::onVillagePass, goal_table::EACH>;
using GapJumpGoal = SourceEventGoal<"GapJumpGoal", goal_table::Env, &goal_table::Env::onGapJump, goal_table::EACH>;
using PlatformRideGoal =
    SourceEventGoal<"PlatformRideGoal", goal_table::Env, &goal_table::Env::onRidePlatform, goal_table::EACH>;
using SunriseGoal = SourceEventGoal<"SunriseGoal", goal_table::Env, &goal_table::Env::onSunrise, goal_table::EACH>;
using SunsetGoal = SourceEventGoal<"SunsetGoal", goal_table::Env, &goal_table::Env::onSunset, goal_table::EACH>;
using OnRockJump = SourceEventGoal<"OnRockJump", goal_table::Env, &goal_table::Env::onRockJump, goal_table::EACH>;
