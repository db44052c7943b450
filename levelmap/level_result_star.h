// One star of a level's results: shown when the current level has earned it (its star property).
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"

class UiElement;

class LevelResultStar : public Component {
 public:
  std::string propertyName;  // e.g. "star_2"
  UiElement* element = nullptr;
  bool isDebug = false;
  bool debugValue = false;

  bool IsShow() const;
  void Show();
  // `completeCallback` runs once the star's show animation ends, or at once when it is not shown.
  // It stays attached to the element afterwards.
  void Show(std::function<void()> completeCallback);
  void OnDestroy() override;

 private:
  std::function<void()> callback;
  bool attached = false;
};
