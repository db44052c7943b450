/*
 * Compares a run's total with the stored best, raises the best when beaten and updates the
 * display.
 */
#include "run/best_score.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"

bool BestScore::Record(int totalScore) {
  WorldVariable* best = engine().worldVariables().Find(HIGH_SCORE);
  int previous = best ? best->Value() : 0;
  // A tie does not count: with a best of 500, 500 gives false and 501 true.
  bool beaten = totalScore > previous;
  if (beaten && best) best->SetDirect(totalScore);
  if (bestText) bestText->SetText("Best " + std::to_string(beaten ? totalScore : previous));
  if (beaten && newBestMark) newBestMark->Show();
  return beaten;
}
