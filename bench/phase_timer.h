// Times the frame loop's phases (as a FramePhaseObserver) and sums them per phase.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>

#include "platform/core/frame_phase_observer.h"

class PhaseTimer final : public FramePhaseObserver {
 public:
  void FrameBegan() override;
  void PhaseEnded(FramePhase phase) override;

  // Total nanoseconds spent in `phase` since the last Reset.
  double Nanoseconds(FramePhase phase) const { return totals[static_cast<std::size_t>(phase)]; }
  void Reset() { totals.fill(0); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last{};
  std::array<double, static_cast<std::size_t>(FramePhase::COUNT)> totals{};
};
