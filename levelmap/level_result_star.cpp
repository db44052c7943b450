/*
 * Shows a results star if the current level has earned it, and can report when its show animation
 * has ended.
 */
#include "levelmap/level_result_star.h"

#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_element.h"

bool LevelResultStar::IsShow() const {
  if (isDebug) return debugValue;
  const LevelMapPackage& package = engine().levelMap();
  return package.GetProperty(package.CurrentLevelName(), propertyName).value_or(false);
}

void LevelResultStar::Show() {
  if (element && IsShow()) element->Show();
}

void LevelResultStar::Show(std::function<void()> completeCallback) {
  if (!IsShow()) {
    if (completeCallback) completeCallback();
    return;
  }
  // Stored before showing: the listener reads this member when it fires, so a single listener
  // serves the latest callback.
  callback = std::move(completeCallback);
  // Attached once however often the star is shown.
  if (element && !attached) {
    element->onShowFinished.Add(
        [this] {
          if (callback) callback();
        },
        this);
    attached = true;
  }
  Show();
}

void LevelResultStar::OnDestroy() {
  // The listener captures `this`, so it must not outlive the star.
  if (element && attached) element->onShowFinished.RemoveOwner(this);
}
