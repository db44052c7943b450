#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "common/pelka_layers.h"
#include "common/shape_renderer.h"
#include "platform/core/random_draws.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "run/continue_manager.h"
#include "run/jump_controller.h"
#include "run/pelka_data.h"
#include "run/trick_controller.h"
#include "run/trick_data.h"
#include "run/trick_handler.h"

namespace {
constexpr float LOOK_AHEAD = 40;
constexpr float SWIPE_LENGTH = 120;
constexpr float TRICK_MARGIN = 0.12f;

// Rocks and gaps must be jumped; a biker is jumped for the high five.
bool IsHazard(const ShapeRenderer& s) {
  return s.kind == ShapeKind::Rock || s.kind == ShapeKind::Gap || s.kind == ShapeKind::Biker;
}

}  // namespace

void Autopilot::Start() { rng.seed(seed * 0x9E3779B97F4A7C15ull + 17); }

bool Autopilot::FindRider() {
  if (jump && !jump->isDestroyed()) return true;
  ShapeRenderer* rider = FindRiderShape(engine().scenes());
  jump = rider ? rider->GetComponent<JumpController>() : nullptr;
  if (!jump) return false;
  follower = jump->GetComponent<SplineFollower>();
  tricks = jump->GetComponent<TrickHandler>();
  return true;
}

Rigidbody* Autopilot::RiderBody() {
  // Components are only appended, so the first body stays the first while it lives.
  if (riderBody && riderBodyOf == jump && !riderBodyLife.expired() && !riderBody->isDestroyed()) return riderBody;
  riderBody = jump->GetComponent<Rigidbody>();
  riderBodyOf = jump;
  riderBodyLife = riderBody ? riderBody->lifeToken() : LifeToken{};
  return riderBody;
}

float Autopilot::Gravity() const { return std::max(1.0f, -engine().physics().gravity().y); }

float Autopilot::GroundBelow(Vec2 at) const {
  auto hit = engine().physics().Raycast({at.x, at.y + 10}, {0, -1}, 80,
                                        PhysicsLayers::Mask(PelkaLayers::NameToLayer("Segment")));
  return hit ? hit->point.y : at.y - 50;
}

// Seconds until a body leaving `fromY` with `velocity` comes down to `toY`.
float Autopilot::FlightTime(Vec2 velocity, float fromY, float toY) const {
  float g = Gravity();
  float disc = velocity.y * velocity.y + 2 * g * (fromY - toY);
  if (disc < 0) return 0;
  return (velocity.y + std::sqrt(disc)) / g;
}

// What is on the track now: the scenes list their active shapes, so nothing is searched for.
bool Autopilot::NextHazard(float fromX, Hazard& out) {
  bool found = false;
  for (const auto& scene : engine().scenes().loadedScenes()) {
    for (const ShapeRenderer* s : scene->Enabled<ShapeRenderer>()) {
      if (!IsHazard(*s)) continue;
      Vec3 p = s->transform().position();
      Hazard h;
      h.gap = s->kind == ShapeKind::Gap;
      h.left = h.gap ? p.x : p.x - s->size.x / 2;
      h.right = h.gap ? p.x + s->size.x : p.x + s->size.x / 2;
      h.ground = p.y;
      h.height = h.gap ? 0 : s->size.y;
      if (h.right < fromX || h.left > fromX + LOOK_AHEAD) continue;
      if (!found || h.left < out.left) {
        out = h;
        found = true;
      }
    }
  }
  return found;
}

UiElement* Autopilot::ContinueOffer() {
  // Elements are only appended to the registry, so a living first match stays the first match.
  if (offer && !offerLife.expired() && offer->elementName == CONTINUE_OFFER) return offer;
  // The offer is built on objects of its own: while no object came or went and no element was
  // added or removed, a search that found none still finds none.
  UiElementRegistry& registry = engine().uiElements();
  uint64_t objects = gameObject().scene().objectsVersion();
  size_t elements = registry.all().size();
  if (offerMissed && objects == missedAtObjects && elements == missedAtElements) return nullptr;
  offer = registry.Find(CONTINUE_OFFER);
  offerLife = offer ? offer->lifeToken() : LifeToken{};
  offerMissed = offer == nullptr;
  missedAtObjects = objects;
  missedAtElements = elements;
  return offer;
}

void Autopilot::HandleContinueOffer() {
  UiElement* shown = ContinueOffer();
  if (!shown || !shown->gameObject().activeInHierarchy()) {
    offerSeenAt = -1;
    return;
  }
  double now = engine().time().unscaledTime();
  // A person takes a moment to read the offer.
  if (offerSeenAt < 0) offerSeenAt = now;
  if (now - offerSeenAt < 0.6) return;
  if (now < nextDecisionAt) return;
  nextDecisionAt = now + 1.0;
  int gems = 0;
  if (WorldVariable* v = engine().worldVariables().Find("Gems")) gems = v->Value();
  auto* manager = BraceUI::ContinueManager::Instance();
  int cost = manager ? manager->GemCost() : 1 << 30;
  if (bought < continuesAllowed && gems >= cost) {
    ++bought;
    engine().gestures().QueueButton(CONTINUE_BUTTON);
    return;
  }
  engine().gestures().QueueButton(DECLINE_BUTTON);
}

void Autopilot::PlanJump() {
  Vec3 pos = jump->transform().position();
  Hazard h;
  if (!NextHazard(pos.x, h)) return;
  if (plannedFor != nullptr && h.left != plannedError) plannedFor = nullptr;
  float speed = follower ? follower->followSpeed : 10;
  float strength = jump->pelkaData ? jump->pelkaData->jumpStrength : 14;
  Vec3 up = jump->transform().up(), right = jump->transform().right();
  Vec2 v{right.x * speed + up.x * strength, right.y * speed + up.y * strength};
  if (v.x <= 0.1f) return;
  float flight = v.x * FlightTime(v, pos.y, h.gap ? h.ground : h.ground);
  float centre = (h.left + h.right) / 2;
  float takeoff = centre - flight / 2;
  // A gap must be left from the path, before its edge; a short flight goes as late as it safely can.
  if (h.gap) takeoff = std::min(takeoff, h.left - 0.35f);
  // Skill: a steadier hand misses the ideal point by less.
  float spread = (1 - skill) * 4.0f;
  if (plannedFor == nullptr) {
    plannedError = h.left;
    plannedFor = this;
    jitter = (random_draws::Unit(rng) * 2 - 1) * spread;
    // An unskilled rider sometimes does not react at all.
    distracted = random_draws::Unit(rng) < (1 - skill) * 0.12f;
  }
  if (distracted) return;
  float dt = engine().time().deltaTime();
  // The tap lands on the next frame: look one frame ahead.
  float nextX = pos.x + v.x * dt;
  if (nextX + 0.01f >= takeoff + jitter || nextX >= h.left - 0.15f) {
    engine().gestures().QueueTap();
    plannedFor = nullptr;
  }
}

void Autopilot::PlanTrick() {
  if (!tricks || tricks->isDoingTrick || tricks->trickControllers.empty()) return;
  Rigidbody* body = RiderBody();
  if (!body) return;
  Vec3 pos = jump->transform().position();
  float left = FlightTime(body->velocity(), pos.y, GroundBelow(pos.xy()));
  // Tricks a person would try: one that finishes before the wheels touch down.
  size_t pick = static_cast<size_t>(random_draws::Unit(rng) * static_cast<float>(tricks->trickControllers.size()));
  pick = std::min(pick, tricks->trickControllers.size() - 1);
  const TrickController* c = tricks->trickControllers[pick];
  if (!c->trickData || left < c->trickData->time + TRICK_MARGIN + (1 - skill) * 0.3f) return;
  if (random_draws::Unit(rng) > 0.25f + 0.6f * skill) return;
  Vec2 swipe{};
  switch (c->trickData->inputMapping) {
    case SwipeDirection::Up: swipe = {0, SWIPE_LENGTH}; break;
    case SwipeDirection::Down: swipe = {0, -SWIPE_LENGTH}; break;
    case SwipeDirection::Left: swipe = {-SWIPE_LENGTH, 10}; break;
    case SwipeDirection::Right: swipe = {SWIPE_LENGTH, 10}; break;
    case SwipeDirection::None: return;
  }
  engine().gestures().QueueSwipe(swipe);
  // One gesture at a time: wait for the trick to register before thinking again.
  nextTrickAt = engine().time().time() + 0.1;
}

void Autopilot::Update() {
  HandleContinueOffer();
  if (mode == AutopilotMode::NeverJump || !FindRider()) return;
  if (engine().time().timeScale() <= 0) return;
  // A crashed rider stands still (or falls): nothing to play until she rides again.
  if (!follower || (follower->followSpeed <= 0.5f && !follower->follow)) return;
  if (!jump->isAirborne) {
    if (follower->follow && follower->followSpeed > 0.5f) PlanJump();
    return;
  }
  if (engine().time().time() >= nextTrickAt) PlanTrick();
}
