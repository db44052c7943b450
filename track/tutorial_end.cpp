/*
 * Writes 1 under the key TutorialChecker reads, so later checks answer false.
 */
#include "track/tutorial_end.h"

#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "track/tutorial_checker.h"

void TutorialEnd::OnExecute() {
  engine().preferences().SetInt(TutorialChecker::TUTORIAL_KEY, 1);
  engine().preferences().Save();
  EndAction(true);
}
