/*
 * Charges each phase the time since the previous mark, so FrameBegan must come first.
 */
#include "bench/phase_timer.h"

void PhaseTimer::FrameBegan() { last = Clock::now(); }

void PhaseTimer::PhaseEnded(FramePhase phase) {
  Clock::time_point now = Clock::now();
  totals[static_cast<std::size_t>(phase)] += std::chrono::duration<double, std::nano>(now - last).count();
  last = now;
}
