/*
 * Decides from a world variable whether its star is earned and, if so, shows the element. The
 * callback form also reports back when nothing will be shown, so a caller chaining stars is not
 * left waiting.
 */
#include "run/result_star.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"

namespace BraceUI {

void ResultStar::OnDestroy() { DetachCallback(); }

// The star at index 2 needs a value of at least 3. A missing variable counts as 0, which earns not
// even the first star.
bool ResultStar::IsShow() {
  WorldVariable* variable = engine().worldVariables().Find(worldVariableName);
  int value = variable ? variable->Value() : 0;
  Log::Info("Stars: {}", value);
  if (isDebug) return debugValue;
  // Same as value >= index + 1, without overflowing at the int maximum.
  return value > index;
}

void ResultStar::Show() {
  if (IsShow() && element) element->Show();
}

void ResultStar::Show(std::function<void()> callback) {
  if (!IsShow()) {
    if (callback) callback();
    return;
  }
  if (!element) {
    // Nothing will animate, so nobody would ever hear the end of it.
    Log::Warn("ResultStar {}: no element to show", index);
    if (callback) callback();
    return;
  }
  // Done even when no new callback is given, so that an earlier one does not fire at the end of
  // this show.
  DetachCallback();
  if (callback) {
    callbackHandle = element->onShowFinished.Add(std::move(callback), this);
    callbackElement = element;
    callbackElementLife = element->lifeToken();
  }
  element->Show();
}

void ResultStar::DetachCallback() {
  if (callbackHandle == 0) return;
  // The element may be destroyed before the star, so its life token is checked before the pointer
  // is used.
  if (!callbackElementLife.expired()) callbackElement->onShowFinished.Remove(callbackHandle);
  callbackHandle = 0;
  callbackElement = nullptr;
}

}  // namespace BraceUI
