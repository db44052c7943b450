/*
 * The two tasks meet only in one stored preference: the end task writes the 1 that makes the check
 * answer false, and an unset key counts as 0.
 */
#include "track/tutorial_tasks.h"

#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"

void TutorialChecker::OnExecute() {
  isTutorial.SetValue(engine().preferences().GetInt(TUTORIAL_KEY, 0) != 1);
  EndAction(true);
}

void TutorialEnd::OnExecute() {
  engine().preferences().SetInt(TutorialChecker::TUTORIAL_KEY, 1);
  engine().preferences().Save();
  EndAction(true);
}
