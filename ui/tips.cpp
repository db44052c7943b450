/*
 * Picks tips by weight and cycles them on two one-shot timers: ForceStart shows a tip and arms
 * EndOfDuration, which hides it and arms ForceStart again after the cooldown.
 */
#include "ui/tips.h"

#include <map>

#include "common/weighted_randomizer.h"
#include "platform/core/log.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"

const TipsElement& TipsConfig::Fetch() const {
  std::map<int, int> weights;
  for (size_t i = 0; i < tips.size(); ++i) weights[static_cast<int>(i)] = tips[i].weight;
  // Index 0 stands in when nothing is drawn, which still needs a non-empty list; Spawn checks that
  // before calling.
  return tips[static_cast<size_t>(WeightedRandomizer<int>::From(weights).TakeOne().value_or(0))];
}

std::string TipsSpawner::WithLineBreaks(const std::string& tip) {
  std::string out;
  out.reserve(tip.size());
  for (size_t i = 0; i < tip.size(); ++i) {
    // The four characters a, backslash, n, b become three; a lone backslash at the very end is
    // copied unchanged.
    if (tip[i] == '\\' && i + 1 < tip.size() && tip[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
      continue;
    }
    out.push_back(tip[i]);
  }
  return out;
}

void TipsSpawner::Awake() {
  if (startOnAwake) ForceStart();
}

void TipsSpawner::Spawn() {
  if (!config || config->tips.empty()) return;
  OnSpawned.Invoke(WithLineBreaks(config->Fetch().tip));
}

void TipsSpawner::ForceStart() {
  Log::Info("ForceStart");
  Spawn();
  if (duration == -1) return;
  engine().timers().StartOnce(this, &TipsSpawner::EndOfDuration, duration);
}

void TipsSpawner::EndOfDuration() {
  OnDespawned.Invoke();
  engine().timers().StartOnce(this, &TipsSpawner::ForceStart, cooldown);
}

void TipsSpawner::ForceEnd() {
  OnDespawned.Invoke();
  // Which timer is pending depends on whether a tip is showing or the cooldown is running, so both
  // are cancelled.
  engine().timers().Cancel(this, &TipsSpawner::EndOfDuration);
  engine().timers().Cancel(this, &TipsSpawner::ForceStart);
}

void TipsSpawner::OnDisable() {
  engine().timers().Cancel(this, &TipsSpawner::EndOfDuration);
  engine().timers().Cancel(this, &TipsSpawner::ForceStart);
}
