/*
 * Turns the parsed sky settings into scene objects in three steps. BuildRig puts a physical sun
 * and moon on a pivot, with a trigger box at the place where each phase begins. BuildAmbience then
 * gives the handler the sun, those trigger objects and the palettes, and BuildView makes the
 * visible sun, moon and layers that go with the camera. The Rig passed between the steps holds
 * plain pointers to scene objects, so BuildRig has to run first.
 */
#include "scenes/sky_builder.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/camera_anchor.h"
#include "scenes/game_scene_parts.h"
#include "scenes/orbit_view.h"
#include "scenes/shape_parts.h"
#include "scenes/sky_content.h"
#include "track/ambient_handler.h"
#include "track/material_parallax.h"
#include "track/sun_moon_mover.h"
#include "track/time_trigger.h"

namespace {

using shape_parts::Look;

// SkyLayer's default sorting order is -20, but sky.json may give a layer anything from -10000 to
// 10000, so a layer can be sorted on either side of the sun and moon.
constexpr int SUN_SORTING = -50;

GameObject& Node(Scene& scene, const std::string& name, GameObject* parent, Vec3 local) {
  GameObject& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(local);
  return o;
}

struct Rig {
  GameObject* pivot = nullptr;
  GameObject* sun = nullptr;
  GameObject* moon = nullptr;
  std::vector<GameObject*> points;
};

// The rig sits still in the world: the time triggers take their own positions once when they start.
Rig BuildRig(Scene& scene, const SkyContent& sky) {
  Rig rig;
  GameObject& root = Node(scene, "Sky", nullptr, {sky.centre.x, sky.centre.y, 0});
  rig.pivot = &Node(scene, "SunMoonPivot", &root, {});
  rig.pivot->AddComponent<SunMoonMover>();
  // The sun starts exactly on Day's point, so it is already inside that phase's trigger when the
  // scene begins.
  Vec2 start = sky.PointOf(TimeEvent::Day);
  rig.sun = &Node(scene, "Sun", rig.pivot, {start.x, start.y, 0});
  rig.sun->SetTag(TimeTrigger::SUN_TAG);
  auto* body = rig.sun->AddComponent<Rigidbody>();
  // A kinematic body without gravity is not moved by forces, so the sun keeps to the circle the
  // pivot carries it round.
  body->SetKinematic(true);
  body->SetGravityScale(0);
  rig.sun->AddComponent<CircleCollider>(sky.sunRadius)->SetTrigger(true);
  // The moon sits opposite the sun: a sun at (10, 5) puts it at (-10, -5). It gets no collider, so
  // only the sun can set off the time triggers.
  rig.moon = &Node(scene, "Moon", rig.pivot, {-start.x, -start.y, 0});
  for (int i = 0; i < TIME_EVENT_COUNT; ++i) {
    auto phase = static_cast<TimeEvent>(i);
    Vec2 at = sky.PointOf(phase);
    GameObject& point = Node(scene, "TimePoint" + std::string(TimeEventName(phase)), &root, {at.x, at.y, 0});
    point.AddComponent<BoxCollider>(sky.triggerSize)->SetTrigger(true);
    point.AddComponent<TimeTrigger>()->timeToTrigger = phase;
    // The loop runs in TimeEvent order, so points[i] is the trigger object of phase i.
    rig.points.push_back(&point);
  }
  return rig;
}

AmbientHandler* BuildAmbience(Scene& scene, const SkyContent& sky, const Rig& rig, GameObject* parent) {
  auto* ambience = Node(scene, "Ambience", parent, {}).AddComponent<AmbientHandler>();
  ambience->sun = rig.sun;
  ambience->timePoints = rig.points;
  ambience->dawnAmbientColors = sky.dawn;
  ambience->dayAmbientColors = sky.day;
  ambience->duskAmbientColors = sky.dusk;
  ambience->duskToNight1AmbientColors = sky.duskToNight1;
  ambience->duskToNight2AmbientColors = sky.duskToNight2;
  ambience->nightAmbientColors = sky.night;
  return ambience;
}

void BuildView(GameSceneParts& parts, const SkyContent& sky, const Rig& rig) {
  Scene& scene = *parts.scene;
  GameObject& view = Node(scene, "SkyView", parts.world, {});
  auto* anchor = view.AddComponent<CameraAnchor>();
  anchor->camera = parts.camera;
  anchor->offset = {sky.viewOffset.x, sky.viewOffset.y, sky.viewDepth};
  auto body = [&](const char* name, GameObject* source, ShapeKind kind, Vec2 size, Color color) {
    GameObject& o = Node(scene, name, &view, {});
    auto* orbit = o.AddComponent<OrbitView>();
    // The visible body has no orbit of its own; it is given the rig body's transform and the
    // pivot's, so the rig stays the one source of the sun's and moon's motion.
    orbit->body = &source->transform();
    orbit->centre = &rig.pivot->transform();
    orbit->scale = sky.viewScale;
    Look(o, kind, size, color, SUN_SORTING);
  };
  body("SunView", rig.sun, ShapeKind::Sun, sky.sunSize, {1, 0.92f, 0.55f, 1});
  body("MoonView", rig.moon, ShapeKind::Moon, sky.moonSize, {0.92f, 0.94f, 1, 1});
  for (const SkyLayer& layer : sky.layers) {
    GameObject& o = Node(scene, layer.name, parts.world, {});
    auto* layerAnchor = o.AddComponent<CameraAnchor>();
    layerAnchor->camera = parts.camera;
    layerAnchor->offset = {layer.position.x, layer.position.y, layer.depth};
    auto* parallax = o.AddComponent<MaterialParallax>();
    parallax->speed = layer.speed;
    parallax->splineFollower = parts.follower;
    Look(o, layer.kind, layer.size, layer.color, layer.sortingOrder);
  }
}

}  // namespace

AmbientHandler* BuildSky(GameSceneParts& parts, const SkyContent& sky) {
  Rig rig = BuildRig(*parts.scene, sky);
  AmbientHandler* ambience = BuildAmbience(*parts.scene, sky, rig, parts.world);
  BuildView(parts, sky, rig);
  return ambience;
}
