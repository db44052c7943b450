// The shared shape of the goal types: one source component on the tracker object, one of its events,
// and the tracker operation (the counting rule) attached to it while the goal is tracked.
#pragma once

#include <memory>

#include "missions/mission_goal_data.h"
#include "missions/stat_tracker.h"
#include "platform/core/game_object.h"

template <class Derived, class Source, auto SourceEvent, auto CountOperation>
class SourceEventGoal : public MissionGoalData {
 public:
  std::unique_ptr<MissionGoalData> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  SourceEventGoal() = default;
  SourceEventGoal(const SourceEventGoal& other) : MissionGoalData(other) {}

  void FindSource(GameObject& go) override {
    source = go.GetComponent<Source>();
    sourceLife = source ? source->lifeToken() : LifeToken{};
  }

  bool Connect(StatTracker& tracker) override {
    Source* s = LiveSource();
    if (!s) return false;
    (s->*SourceEvent).Add(&tracker, CountOperation);
    return true;
  }

  void Disconnect(StatTracker& tracker) override {
    if (Source* s = LiveSource()) (s->*SourceEvent).Remove(&tracker, CountOperation);
  }

  Source* LiveSource() const { return source && !sourceLife.expired() ? source : nullptr; }

 private:
  Source* source = nullptr;
  LifeToken sourceLife;
};
