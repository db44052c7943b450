// The rider and everything she carries.
#include <string>

#include "common/pelka_layers.h"
#include "common/shape_renderer.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/killable.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/view/animator.h"
#include "powerups/booster.h"
#include "run/accelerator.h"
#include "run/camera_offset_receiver.h"
#include "run/collision_handler.h"
#include "run/combo_tracker.h"
#include "run/distance_tracker.h"
#include "run/elevated_ground_handler.h"
#include "run/health.h"
#include "run/input_handler.h"
#include "run/jump_controller.h"
#include "run/path_end_leaver.h"
#include "run/path_percentage_evaluator.h"
#include "run/pelka_animator_controller.h"
#include "run/reparenter.h"
#include "run/score_tracker.h"
#include "run/shadow_jumper.h"
#include "run/spline_helper.h"
#include "run/trick_controller.h"
#include "run/trick_handler.h"
#include "scenes/follow_target.h"
#include "scenes/game_content.h"
#include "scenes/game_scene_parts.h"
#include "shop/skin_changer.h"

namespace game_scene {

namespace {

constexpr float RIDER_RADIUS = 0.5f;
constexpr Vec2 RIDER_COLLIDER_OFFSET{0, 0.62f};

GameObject& Child(GameObject& parent, const char* name, Vec3 local) {
  GameObject& o = parent.scene().CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  return o;
}

// A sensor that rides along with the rider on its own body, so its contacts are its own. It is placed
// every step, so it is a probe: moving it costs the broad phase nothing.
GameObject& Sensor(GameSceneParts& p, const char* name, const char* layer, Vec2 size, Vec3 offset) {
  GameObject& o = p.scene->CreateObject(name, p.world);
  o.SetLayer(PelkaLayers::NameToLayer(layer));
  auto* body = o.AddComponent<Rigidbody>();
  body->SetProbe(true);
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  o.AddComponent<BoxCollider>(size)->SetTrigger(true);
  auto* follow = o.AddComponent<FollowTarget>();
  follow->target = &p.rider->transform();
  follow->offset = offset;
  o.transform().SetPosition(p.rider->transform().position() + offset);
  return o;
}

void AddTricks(GameSceneParts& p) {
  for (const TrickData& data : p.content->tricks) {
    GameObject& holder = Child(*p.rider, ("Trick" + data.trickName).c_str(), {});
    auto* controller = holder.AddComponent<TrickController>();
    controller->trickData = &data;
    controller->OnTrickStart.Add(p.animator, &PelkaAnimatorController::DoTrick);
    controller->onTrickFinished.Add(p.combo,
                                    static_cast<void (ComboTracker::*)(const TrickData&)>(&ComboTracker::AddCombo));
    // The run graph's part: a finished trick is a success and frees the handler for the next one.
    TrickHandler* handler = p.tricks;
    controller->onTrickFinished.Add([handler](const TrickData&) {
      handler->OnTrickSuccess();
      handler->isDoingTrick = false;
    });
    p.tricks->trickControllers.push_back(controller);
  }
}

}  // namespace

void BuildRider(GameSceneParts& p) {
  const GameContent& c = *p.content;
  GameObject& rider = p.scene->CreateObject("Pelka", p.world);
  p.rider = &rider;
  rider.SetLayer(PelkaLayers::NameToLayer("Pelka"));
  rider.SetTag("Player");
  SplineComputer* path = p.initialPath;
  rider.transform().SetPosition(path->EvaluatePosition(0.12));

  auto* look = rider.AddComponent<ShapeRenderer>();
  look->kind = ShapeKind::Rider;
  look->size = {1.4f, 2.0f};
  look->sortingOrder = 10;
  // She wears the costume chosen in the shop.
  rider.AddComponent<SkinChanger>()->figure = look;
  rider.AddComponent<Animator>();
  p.animator = rider.AddComponent<PelkaAnimatorController>();

  p.body = rider.AddComponent<Rigidbody>();
  p.body->SetFreezeRotation(true);
  p.body->SetKinematic(true);
  rider.AddComponent<CircleCollider>(RIDER_RADIUS, RIDER_COLLIDER_OFFSET);

  p.follower = rider.AddComponent<SplineFollower>();
  p.follower->SetSpline(path);
  p.follower->SetPercent(0.12);
  p.follower->followSpeed = 0;
  p.follower->follow = false;

  p.accelerator = rider.AddComponent<Accelerator>();
  p.accelerator->pelkaData = &c.pelka;
  p.accelerator->splineFollower = p.follower;
  p.splineHelper = rider.AddComponent<SplineHelper>();
  p.jump = rider.AddComponent<JumpController>();
  p.jump->pelkaData = &c.pelka;
  auto* pathEnds = rider.AddComponent<PathPercentageEvaluator>();
  p.booster = rider.AddComponent<Booster>();
  p.booster->maxSpeed = c.boostMaxSpeed;
  p.booster->accelerationSpeed = c.boostAccelerationTime;
  auto* killable = rider.AddComponent<Killable>();
  // Any damage ends the run through Health; the hit points only keep the rider from being despawned.
  killable->hitPoints = 1000000;
  killable->attackPoints = 1;
  p.health = rider.AddComponent<Health>();
  p.combo = rider.AddComponent<ComboTracker>();
  p.tricks = rider.AddComponent<TrickHandler>();
  p.distance = rider.AddComponent<DistanceTracker>();
  rider.AddComponent<ScoreTracker>();
  p.input = rider.AddComponent<InputHandler>();
  auto* leaver = rider.AddComponent<PathEndLeaver>();
  leaver->splineFollower = p.follower;
  leaver->body = p.body;
  leaver->jump = p.jump;
  pathEnds->onReachDeadEnd.Add(leaver, &PathEndLeaver::LeavePath);
  AddTricks(p);

  GameObject& shadow = Child(rider, "Shadow", {0, 0.02f, 0.2f});
  shadow.AddComponent<ShadowJumper>();
  auto* shadowLook = shadow.AddComponent<ShapeRenderer>();
  shadowLook->kind = ShapeKind::Shadow;
  shadowLook->size = {1.6f, 0.3f};
  shadowLook->centred = true;
  shadowLook->sortingOrder = 4;
  GameObject& lines = Child(rider, "SpeedLines", {-1.6f, 1.0f, 0.1f});
  auto* linesLook = lines.AddComponent<ShapeRenderer>();
  linesLook->kind = ShapeKind::SpeedLines;
  linesLook->size = {2.4f, 1.4f};
  linesLook->centred = true;
  linesLook->sortingOrder = 9;
  p.speedLines = &lines;
  p.landingDust = &Child(rider, "LandingDust", {0, 0, 0.1f});
  // Notes her getting onto and off the track's ground in the log.
  rider.AddComponent<CollisionHandler>()->layerName = "Segment";
  rider.AddComponent<ElevatedGroundHandler>()->playerTransform = &rider.transform();
  GameObject& cameraOffset = Child(rider, "CameraOffset", {0, 2, 0});
  cameraOffset.AddComponent<Reparenter>();
  cameraOffset.AddComponent<CameraOffsetReceiver>();

  // What the rider's presence reaches: spawners well ahead, environment volumes where she is.
  Sensor(p, "Activator", "Activator", {8, 40}, {46, 0, 0});
  Sensor(p, "EnvironmentSensor", "Environment", {0.8f, 1.2f}, {0, 0.6f, 0});

  // Rider configuration: input to jump and tricks, jump to shadow and animation.
  JumpController* jump = p.jump;
  p.input->onTap.Add([jump] { jump->Jump(); });
  p.input->onSwipe.Add(p.tricks, &TrickHandler::OnDoTrick);
  // Tricks are allowed only in the air, from the jump until she lands or is brought down by a crash.
  auto* shadowJumper = shadow.GetComponent<ShadowJumper>();
  PelkaAnimatorController* animator = p.animator;
  TrickHandler* tricks = p.tricks;
  p.jump->onJump.Add([shadowJumper, animator, tricks] {
    shadowJumper->OnPlayerJump(true);
    animator->ToggleAirborne(true);
    tricks->trickEnabled = true;
  });
  p.jump->onLand.Add([shadowJumper, animator, tricks] {
    shadowJumper->OnPlayerJump(false);
    animator->ToggleAirborne(false);
    animator->Land();
    tricks->trickEnabled = false;
  });
  p.jump->onReturnedToGround.Add([shadowJumper, animator, tricks] {
    shadowJumper->OnPlayerJump(false);
    animator->ToggleAirborne(false);
    tricks->trickEnabled = false;
  });
  p.booster->onSpeedBoostStart.Add([animator] { animator->ToggleBoosting(true); });
  p.booster->onSpeedBoostEnd.Add([animator] { animator->ToggleBoosting(false); });
}

}  // namespace game_scene
