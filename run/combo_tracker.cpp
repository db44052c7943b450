/*
 * Gathers tricks while active and turns them into points on request. Tricks come in as
 * GLOBAL_TRICK messages or direct calls, and each accepted one is republished as DISPLAY_TRICK
 * with the running count and total. ApplyScore and GetBoostDuration read the same list and leave
 * it as it is, so FlushComboQueue must come after them and before the next combo.
 */
#include "run/combo_tracker.h"

#include <cstdio>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

namespace {
// Enough for any jump without growing during play.
constexpr size_t EXPECTED_COMBO_LENGTH = 16;
}  // namespace

void ComboTracker::Awake() {
  combosTracked.reserve(EXPECTED_COMBO_LENGTH);
  engine().messageBus().Listen(PelkaConstants::GLOBAL_TRICK, this, &ComboTracker::AddCombo);
}

void ComboTracker::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::GLOBAL_TRICK, this, &ComboTracker::AddCombo);
}

void ComboTracker::AddCombo(const TrickData& data) {
  if (!isActive) return;
  // Just the pointer is kept, so the trick data must outlive the combo.
  combosTracked.push_back(&data);
  trickDisplayData.trickName.assign(data.trickName);
  WriteInt(trickDisplayData.currentComboCount, static_cast<int>(combosTracked.size()));
  WriteInt(trickDisplayData.currentTotalScore, TallyScore());
  // The message points at the member itself, which the next trick overwrites.
  engine().messageBus().Publish(PelkaConstants::DISPLAY_TRICK, this, MessageData::Pointer(&trickDisplayData));
}

void ComboTracker::AddCombo(const Message& message) {
  // Anything but a TrickData here is a wiring mistake; Get throws on it.
  if (const TrickData* data = message.data.Get<TrickData>()) AddCombo(*data);
}

void ComboTracker::ApplyScore() {
  WorldVariable* score = engine().worldVariables().Find(PelkaConstants::WORLD_SCORE);
  int count = static_cast<int>(combosTracked.size());
  // Tricks of 100 and 50 points on a run score of 1000 give 1000 + 150 * 2 = 1300.
  int newScore = saturating::Add(score ? score->Value() : 0, TallyScore(), count);
  if (score) score->SetIfAllowed(newScore);
  onScoreAdded.Invoke(newScore);
  onComboFinish.Invoke(count);
}

int ComboTracker::TallyScore() const {
  int total = 0;
  for (const TrickData* trick : combosTracked) total = saturating::Add(total, trick->score);
  return total;
}

float ComboTracker::GetBoostDuration() const {
  float total = 0;
  for (const TrickData* trick : combosTracked) total += trick->boostDuration;
  return total;
}

void ComboTracker::FlushComboQueue() { combosTracked.clear(); }

void ComboTracker::WriteInt(std::string& out, int value) {
  // The longest 32-bit int, -2147483648, needs 12 bytes with its terminator.
  char buffer[16];
  int length = std::snprintf(buffer, sizeof(buffer), "%d", value);
  out.assign(buffer, static_cast<size_t>(length > 0 ? length : 0));
}
