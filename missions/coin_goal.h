// Mission goal that counts the coins collected in the run ("CoinsCollected"), reported every frame while tracked.
#pragma once

#include "missions/source_event_goal.h"
#include "run/score_tracker.h"

class CoinGoal : public SourceEventGoal<CoinGoal, ScoreTracker, &ScoreTracker::onCoinUpdate, stat_counting::VALUE> {
 public:
  const char* TypeName() const override { return "CoinGoal"; }

 protected:
  // The score tracker reports the value only while a goal asks for it.
  bool Connect(StatTracker& tracker) override {
    ScoreTracker* scores = LiveSource();
    if (!scores) return false;
    scores->ToggleCoinTracking(true);
    return SourceEventGoal::Connect(tracker);
  }
  void Disconnect(StatTracker& tracker) override {
    if (ScoreTracker* scores = LiveSource()) scores->ToggleCoinTracking(false);
    SourceEventGoal::Disconnect(tracker);
  }
};
