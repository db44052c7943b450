/*
 * Puts the stored switch into a graph variable; a missing preference reads as 0, so the tutorial
 * runs.
 */
#include "track/tutorial_checker.h"

#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"

void TutorialChecker::OnExecute() {
  isTutorial.SetValue(engine().preferences().GetInt(TUTORIAL_KEY, 0) != 1);
  EndAction(true);
}
