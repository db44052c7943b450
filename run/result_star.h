// One star of the results screen: shown when the run earned at least index + 1 stars.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"
#include "run/result_variables.h"

class UiElement;

namespace BraceUI {

class ResultStar : public Component {
 public:
  UiElement* element = nullptr;
  // 0 for the first star.
  int index = 0;
  std::string worldVariableName = ResultVariables::STARS_EARNED;
  // With isDebug, debugValue decides instead of the variable.
  bool isDebug = false;
  bool debugValue = false;

  void OnDestroy() override;

  bool IsShow();
  void Show();
  // An unearned star calls `callback` at once; an earned one when its show animation has finished.
  // Only the callback given last stays attached.
  void Show(std::function<void()> callback);

 private:
  void DetachCallback();

  ListenerHandle callbackHandle = 0;
  UiElement* callbackElement = nullptr;
  LifeToken callbackElementLife;
};

}  // namespace BraceUI
