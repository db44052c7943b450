// The run graph's small tasks: setting the run up, handing the rider back to her path, restarting,
// switching tricks and input, slow motion, and the gem checks of the continue offer.
#pragma once

#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"
#include "platform/flow/condition_task.h"

class InputHandler;
class SplineFollower;
class TrickHandler;

// Run-graph task: asks for the first track segment ahead of the rider.
class PreGameSetup : public ActionTask {
 public:
  void OnExecute() override;
};

// Run-graph task: hands the rider back to her path follower after a landing.

class PelkaLanded : public ActionTask {
 public:
  BBParameter<SplineFollower*> splineFollower;

  void OnExecute() override;
};

// Run-graph task: restarts the run scene with a clean message bus.
class TempReset : public ActionTask {
 public:
  static constexpr const char* GAME_SCENE = "Game";

  void OnExecute() override;
};

// Run-graph task: allows or forbids tricks (they are allowed only in the air).

class EnableTricks : public ActionTask {
 public:
  BBParameter<TrickHandler*> trickHandler;
  BBParameter<bool> toggle;

  void OnExecute() override;
};

// Run-graph task: slow motion (or normal speed) with the physics step kept in proportion to game time.
class TimeScalerAction : public ActionTask {
 public:
  static constexpr float BASE_FIXED_STEP = 0.025f;

  float timeScale = 1;

  void OnExecute() override;
};

// Run-graph task: opens or closes the tap and swipe gates of the input handler.

class InputToggler : public ActionTask {
 public:
  BBParameter<InputHandler*> inputHandler;
  bool isActive = true;
  bool isActiveSwipe = true;

  void OnExecute() override;
};

// Run-graph condition: the player has the gems for the next continue.
class CheckIfSufficientGems : public ConditionTask {
 public:
  bool Check() override;
};

// Run-graph condition on the next continue's price: passes with enough gems, or (passIfEnough off)
// with too few.
class CheckEnoughGems : public ConditionTask {
 public:
  bool passIfEnough = true;

  bool Check() override;
  std::string Description() const override;
};
