// Shows a world variable's value as text (prefix + value + suffix) and follows its change messages.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

class UiText;
struct Message;

namespace BraceUI {

class WorldVariableListenerInt : public Component {
 public:
  UiText* textMesh = nullptr;
  std::string prefix;
  std::string suffix;
  std::string variableName;
  // The scene animates the text itself from onUpdated; the text is then left alone here.
  bool isTween = false;
  // (old value, new value)
  Event<int, int> onUpdated;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdateText(int value);
  void OnVariableChanged(const Message& message);

 private:
  void StopListening();
  // The text already reads prefix + value + suffix, written here.
  bool IsShown(int value) const;

  std::string messageType;
  std::string buffer;
  bool listening = false;
  // What the text was last given, so a frame's repeat of the same value writes nothing.
  UiText* shownOn = nullptr;
  int shownValue = 0;
  std::string shownPrefix;
  std::string shownSuffix;
};

}  // namespace BraceUI
