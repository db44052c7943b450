#include "run/best_score.h"

#include <string>

#include "platform/engine.h"
#include "platform/ui_element.h"
#include "platform/ui_text.h"
#include "platform/world_variable.h"
#include "platform/world_variable_store.h"

bool BestScore::Record(int totalScore) {
  WorldVariable* best = engine().worldVariables().Find(HIGH_SCORE);
  int previous = best ? best->Value() : 0;
  bool beaten = totalScore > previous;
  if (beaten && best) best->SetDirect(totalScore);
  if (bestText) bestText->SetText("Best " + std::to_string(beaten ? totalScore : previous));
  if (beaten && newBestMark) newBestMark->Show();
  return beaten;
}
