/*
 * Answers whether a blocked world's price or requirement is met and fills in the dialog texts,
 * reading the counters from the variable store on each call and changing nothing.
 */
#include "levelmap/level_locked_config.h"

#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

namespace {

// A missing counter reads as 0, so a misnamed currency never opens a world.
int ValueOf(const WorldVariableStore& variables, const std::string& name) {
  const WorldVariable* v = variables.Has(name) ? variables.Find(name) : nullptr;
  return v ? v->Value() : 0;
}

}  // namespace

// Makes one pass over the format, so inserted numbers are not scanned again: "{0}/{1} stars" with
// 12 and 20 gives "12/20 stars". Skipping 2 plus the loop's own step passes the three characters
// of a placeholder.
std::string LevelLockedConfig::Format(const std::string& format, int first, int second) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += std::to_string(first);
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += std::to_string(second);
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string LevelLockedConfig::GetUnlockLevelMessage(const WorldVariableStore& variables) const {
  return Format(unlockedNotifConfig.data.message, ValueOf(variables, requirementId), requirement);
}

std::string LevelLockedConfig::GetPurchaseLevelMessage(const WorldVariableStore& variables) const {
  return Format(purchaseNotifConfig.data.message, ValueOf(variables, requirementId), requirement);
}

bool LevelLockedConfig::CanUnlockNow(const WorldVariableStore& variables) const {
  return ValueOf(variables, requirementId) >= requirement;
}

// Compares the numbers only, without looking at `isPurchasable`; a price of 0 passes even when the
// counter is missing.
bool LevelLockedConfig::CanPurchase(const WorldVariableStore& variables) const {
  return ValueOf(variables, currencyId) >= price;
}
