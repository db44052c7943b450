// Showing and hiding interface elements by name from buttons, state machines
// and behaviour graphs, a container that hides itself after a quiet spell, and
// the "ELEMENT_SET" retargeting messages.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/flow/action_task.h"
#include "platform/flow/state_action.h"

class GameObject;
class UiElement;
struct Message;

class ElementShowHide : public Component {
 public:
  std::string elementName;
  void Show();
  void Hide();
  void Show(const std::string& name);
  void Hide(const std::string& name);
  void SetElementName(const std::string& name) { elementName = name; }
};

class ElementShowTask : public ActionTask {
 public:
  std::string elementName;
  void OnExecute() override;
};

class UIHideElementTask : public ActionTask {
 public:
  std::string elementName;
  void OnExecute() override;
};

// ShowElementAction and HideElementAction: the same steps with the show or the
// hide animations.
class ElementVisibilityAction : public StateAction {
 public:
  GameObject* uIElement = nullptr;
  float delay = 0;
  bool isInstantAction = false;
  std::string finishEvent;
  std::string startedEvent;
  bool realTime = false;

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

 protected:
  explicit ElementVisibilityAction(bool show) : show(show) {}

 private:
  void Execute();
  void Started();
  void Finished();
  UiElement* Element() const;

  bool show;
  double startTime = 0;
  float timer = 0;
  // Cleared only by resetting the action, not by entering its state again.
  bool isExecuted = false;
  bool waiting = false;
};

class ShowElementAction : public ElementVisibilityAction {
 public:
  ShowElementAction() : ElementVisibilityAction(true) {}
};

class HideElementAction : public ElementVisibilityAction {
 public:
  HideElementAction() : ElementVisibilityAction(false) {}
};

// Hides the element once it has been quiet for HIDE_AFTER seconds of game time since the last reset.
class HideContainer : public Component {
 public:
  static constexpr float HIDE_AFTER = 2.0f;
  std::string elementName;
  ElementShowHide* uiElementshowHide = nullptr;
  float timer = 0;
  void ResetTimer(float time) { timer = time; }
  bool quiet() const { return timer >= HIDE_AFTER; }
  void Update() override;
};

class ElementSetterDispatcher : public Component {
 public:
  static constexpr const char* ELEMENT_SET = "ELEMENT_SET";
  void SendMessage(const std::string& elementId);
};

class ElementSetterListener : public Component {
 public:
  ElementShowHide* showHide = nullptr;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnElementSet(const Message& message);
};
