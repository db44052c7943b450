// What the combo list shows for the trick just added: its name and the combo's running count and sum.
// One object is reused for every display message, so the strings keep their storage.
#pragma once

#include <string>

struct TrickDisplayData {
  std::string trickName;
  std::string currentComboCount;
  std::string currentTotalScore;
};
