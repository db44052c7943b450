// The scripted player: watches the track ahead the way a person watches the screen (what is drawn
// there: rocks, gaps, the rider) and acts only through the same gestures and buttons a person uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "platform/core/component.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"

class JumpController;
class Rigidbody;
class ShapeRenderer;
class SplineFollower;
class TrickHandler;
class UiElement;

enum class AutopilotMode { Play, NeverJump };

class Autopilot : public Component {
 public:
  AutopilotMode mode = AutopilotMode::Play;
  // 0..1: how precisely it times jumps and how keen it is on tricks.
  float skill = 0.9f;
  // Continues it may buy in this run while it can afford them.
  int continuesAllowed = 0;
  uint64_t seed = 1;

  // Names of the continue offer's element and buttons in the run scene.
  static constexpr const char* CONTINUE_OFFER = "ContinueOffer";
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  static constexpr const char* DECLINE_BUTTON = "NoThanksButton";

  void Start() override;
  void Update() override;

  int continuesBought() const { return bought; }

 private:
  struct Hazard {
    float left = 0, right = 0, ground = 0, height = 0;
    bool gap = false;
  };
  bool FindRider();
  bool NextHazard(float fromX, Hazard& out);
  void HandleContinueOffer();
  UiElement* ContinueOffer();
  void PlanJump();
  void PlanTrick();
  float FlightTime(Vec2 velocity, float fromY, float toY) const;
  float GroundBelow(Vec2 at) const;
  float Gravity() const;
  // The rider's body, looked up again only when it went.
  Rigidbody* RiderBody();

  JumpController* jump = nullptr;
  SplineFollower* follower = nullptr;
  TrickHandler* tricks = nullptr;
  Rigidbody* riderBody = nullptr;
  const JumpController* riderBodyOf = nullptr;
  LifeToken riderBodyLife;
  // The offer's element, found once by name and kept while it lives (it is asked for every frame).
  UiElement* offer = nullptr;
  LifeToken offerLife;
  // A search that found none, and what the scene and the registry held then.
  bool offerMissed = false;
  uint64_t missedAtObjects = 0;
  size_t missedAtElements = 0;
  std::mt19937_64 rng;
  int bought = 0;
  double offerSeenAt = -1;
  double nextDecisionAt = 0;
  float plannedError = 0;
  const void* plannedFor = nullptr;
  float jitter = 0;
  bool distracted = false;
  double nextTrickAt = 0;
};
