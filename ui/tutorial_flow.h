// A one-time tutorial run by a behaviour graph; its completion is kept under
// the tutorial's name +
// "_COMPLETED", so the next time it wakes it is skipped.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/flow/action_task.h"

class BehaviourGraphHost;

class TutorialFlow : public Component {
 public:
  static constexpr const char* COMPLETED_SUFFIX = "_COMPLETED";
  std::string tutorialName;
  bool isOneTime = true;
  bool isActive = false;
  bool isCompleted = false;
  BehaviourGraphHost* owner = nullptr;
  Event<> OnCompleted;
  Event<> OnStarted;
  Event<> OnSkipped;

  void GoStart();
  void Complete();
  void Reset();
  std::string CompletedKey() const { return tutorialName + COMPLETED_SUFFIX; }

  void Awake() override;

 private:
  void GraphFinished(bool success);
};

class StartTutorialFlowTask : public ActionTask {
 public:
  TutorialFlow* flow = nullptr;
  void OnExecute() override;
};
