// A results number: shows a world variable's value and counts up to it from a fraction of it.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"

class UiText;

namespace BraceUI {

class TweenAnimateInt;

class WorldVariableResultInt : public Component {
 public:
  std::string variableName;
  UiText* textMesh = nullptr;
  std::string prefix;
  std::string suffix;
  bool isTweenOnStart = false;
  // The count-up starts from this fraction of the value (truncated toward zero).
  float tweenStartPercent = 0;
  // The counter; this object's own when left empty.
  TweenAnimateInt* tweener = nullptr;
  // Show the start of the count-up, not the value, until the count-up runs.
  bool isTween = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Tween();
  // `callback` runs when the count-up completes. Only the callback given last stays attached.
  void Tween(std::function<void()> callback);
  void OnUpdateTweenValue(int value);

  // from = value × percent, truncated toward zero (and kept in the int range).
  static int StartValue(int value, float percent);

 private:
  int CurrentValue() const;
  void Write(int value);
  void DetachCallback();
  // The counter, or null once the object it was on has gone.
  TweenAnimateInt* LiveTweener();

  std::string buffer;
  ListenerHandle callbackHandle = 0;
  const TweenAnimateInt* watchedTweener = nullptr;
  LifeToken tweenerLife;
};

}  // namespace BraceUI
