/*
 * Assembles the things found on the track from shapes, colliders and behaviour components.
 * RegisterTrackLifeTemplates hands the pool one builder per template name, and each builder fills
 * in the root object it is given. The other public functions work straight on a segment or marker:
 * they add environment volumes, scenery or a biker as child objects. BuildBiker serves both
 * routes, the pooled biker and the one fixed to a marker.
 */
#include "scenes/track_life_templates.h"

#include <algorithm>

#include "common/environment_event.h"
#include "common/pelka_layers.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/pool/killable.h"
#include "platform/pool/object_pool.h"
#include "platform/spline/spline_follower.h"
#include "powerups/magnet.h"
#include "powerups/power_up_killable_listener.h"
#include "powerups/radar.h"
#include "run/rotator.h"
#include "run/spline_cache_projection.h"
#include "run/spline_computer_setter.h"
#include "scenes/coin_pickup.h"
#include "scenes/high_five_trigger.h"
#include "scenes/shape_parts.h"
#include "scenes/track_life_content.h"
#include "scenes/track_templates.h"
#include "scenes/village_lamp.h"
#include "track/environment_trigger.h"
#include "track/game_element_spawner.h"
#include "track/mystery_box_killable_listener.h"
#include "track/on_render_trigger.h"
#include "track/particle_effect.h"
#include "track/particle_player.h"
#include "track/particle_player_killable_listener.h"

namespace {

using shape_parts::Look;

// The sorting orders rise from scenery (2) through deck (3) and pickups (6) to effects (12), so a
// burst is drawn over the pickup it belongs to.
constexpr int PICKUP_SORTING = 6;
constexpr float PICKUP_TURN_SPEED = 120;  // degrees per second
constexpr int EFFECT_SORTING = 12;
constexpr int SCENERY_SORTING = 2;
constexpr int DECK_SORTING = 3;
constexpr float SCENERY_DEPTH = 1.5f;
constexpr float TREE_SPACING = 3.5f;
constexpr float HOUSE_SPACING = 11;
constexpr float DECK_PIECE = 4;
constexpr float DECK_THICKNESS = 0.6f;
// Trees and houses keep this far from both ends of a segment; the deck ignores it and runs the
// full length.
constexpr float SCENERY_MARGIN = 2;

// Touched by the rider: collected (1 hit point) and harmless to her (0 attack points).
void AddPickupBody(GameObject& root, const PickupLook& look) {
  root.AddComponent<CircleCollider>(look.radius)->SetTrigger(true);
  auto* killable = root.AddComponent<Killable>();
  killable->hitPoints = 1;
  killable->attackPoints = 0;
}

// The pickup's effect plays where it was put out (its spawner), since the pickup itself is put away.
ParticlePlayer* AddPickupEffect(GameObject& root, const std::string& effect) {
  // The null result tells BuildMysteryBox that there is no player yet to share with the glow.
  if (effect.empty()) return nullptr;
  auto* player = root.AddComponent<ParticlePlayer>();
  auto* listener = root.AddComponent<ParticlePlayerKillableListener>();
  // The name is captured by value because the callback runs long after the parameter's reference
  // may have gone. The player can be held by pointer, as it sits on the same object as the
  // listener.
  listener->onCollision.Add([player, effect] { player->PlayParticle(effect); });
  return player;
}

// The radar's detector would let the rider's killable reach the collectible's through the
// detector's object; a harmless, unbreakable killable of its own stops that, so only touching the
// collectible itself collects it.
void AddRadar(GameObject& root, float radius) {
  GameObject& radarObject = root.scene().CreateObject("Radar", &root);
  auto* detector = radarObject.AddComponent<CircleCollider>(radius);
  detector->SetTrigger(true);
  // The detector starts switched off, so a coin notices nothing at a distance until it is enabled.
  detector->SetEnabled(false);
  auto* shield = radarObject.AddComponent<Killable>();
  shield->isInvincible = true;
  shield->attackPoints = 0;
  auto* radar = radarObject.AddComponent<Radar>();
  radar->detector = detector;
  // The magnet sits on the root and moves the root, so the whole collectible travels and its radar
  // child goes along.
  auto* magnet = root.AddComponent<Magnet>();
  magnet->objToMove = &root.transform();
  magnet->radar = radar;
  // Radar and magnet point at each other, so this link has to wait until both exist.
  radar->magnet = magnet;
}

// A coin ends up with two trigger circles: its own for the touch that collects it (0.45 by
// default) and the much wider one on the radar child (6 by default).
void BuildCoin(GameObject& root, const PickupLook& look, ShapeKind kind, float radarRadius) {
  Look(root, kind, look.size, look.color, PICKUP_SORTING, true);
  AddPickupBody(root, look);
  root.AddComponent<CoinPickup>()->value = look.value;
  AddPickupEffect(root, look.effect);
  AddRadar(root, radarRadius);
}

// Pickups turn about the upright axis, so they catch the eye ahead (the collider is round, the
// turn only shows).
void AddTurn(GameObject& root) {
  auto* turn = root.AddComponent<Rotator>();
  turn->axis = Rotator::Axis::Y;
  turn->speed = PICKUP_TURN_SPEED;
}

// Magnet, Float and Speed differ here only in shape; size, colour, radius and effect come from the
// one shared pickup look.
void BuildPowerupPickup(GameObject& root, const PickupLook& look, ShapeKind kind) {
  Look(root, kind, look.size, look.color, PICKUP_SORTING, true);
  AddTurn(root);
  AddPickupBody(root, look);
  root.AddComponent<PowerUpKillableListener>();
  AddPickupEffect(root, look.effect);
}

void BuildMysteryBox(GameObject& root, const TrackLifeContent& c) {
  Look(root, ShapeKind::MysteryBox, c.mysteryBox.size, c.mysteryBox.color, PICKUP_SORTING, true);
  AddTurn(root);
  AddPickupBody(root, c.mysteryBox);
  root.AddComponent<MysteryBoxKillableListener>();
  ParticlePlayer* player = AddPickupEffect(root, c.mysteryBox.effect);
  if (c.mysteryBoxGlow.empty()) return;
  // One ParticlePlayer serves both the burst and the glow; it is added here only when the box has
  // no burst effect.
  if (!player) player = root.AddComponent<ParticlePlayer>();
  auto* glow = root.AddComponent<OnRenderTrigger>();
  glow->particlePlayer = player;
  glow->particleName = c.mysteryBoxGlow;
  glow->delay = c.mysteryBoxGlowDelay;
}

// A biker riding a path; passing over her while airborne is a high five.
SplineFollower& BuildBiker(GameObject& root, Vec2 size, Vec2 highFiveArea) {
  Look(root, ShapeKind::Biker, size, {1, 1, 1, 1}, PICKUP_SORTING, false);
  auto* follower = root.AddComponent<SplineFollower>();
  follower->follow = true;
  // Following is on but the speed is 0, so she stays at her place on the path until a speed is
  // set.
  follower->followSpeed = 0;
  // Raising the box by half its height puts its lower edge at her origin: an area 7 high covers 0
  // to 7 above it.
  root.AddComponent<BoxCollider>(highFiveArea, Vec2{0, highFiveArea.y / 2})->SetTrigger(true);
  root.AddComponent<HighFiveTrigger>();
  return *follower;
}

void BuildEffect(GameObject& root, const EffectLook& look) {
  root.AddComponent<ParticleEffect>()->lifetime = look.lifetime;
  Look(root, ShapeKind::Particle, look.size, look.color, EFFECT_SORTING, true);
}

template <class F>
void Register(ObjectPool& pool, const char* name, F build) {
  pool.RegisterTemplate(name, ObjectPool::RootBuilder(std::move(build)));
}

float GroundAt(const std::vector<Vec2>& points, float x) { return track_templates::PathHeight(points, x); }

// A row of standing scenery (trees, houses) cycling through three variants.
struct SceneryRow {
  const char* name;
  ShapeKind kind;
  float spacing;
  // sizes[v] and colors[v] describe the same variant, so the two arrays must be kept in step.
  Vec2 sizes[3];
  Color colors[3];
};

constexpr SceneryRow TREES = {"Tree",
                              ShapeKind::Tree,
                              TREE_SPACING,
                              {{1.8f, 3.6f}, {2.4f, 4.4f}, {1.5f, 3.0f}},
                              {{0.16f, 0.45f, 0.22f, 1}, {0.12f, 0.38f, 0.2f, 1}, {0.22f, 0.52f, 0.25f, 1}}};
constexpr SceneryRow HOUSES = {"House",
                               ShapeKind::House,
                               HOUSE_SPACING,
                               {{4.2f, 3.4f}, {3.2f, 4.2f}, {5.0f, 3.0f}},
                               {{0.86f, 0.7f, 0.52f, 1}, {0.78f, 0.52f, 0.42f, 1}, {0.9f, 0.84f, 0.7f, 1}}};

// Positions are local to the segment and `to` is included. With ground from x = 0 to 30 the
// margins leave 2 to 28, so houses stand at 2, 13 and 24. A segment too short for both margins has
// from above to and gets nothing.
void AddRow(GameObject& root, const SceneryRow& row, const std::vector<Vec2>& ground, float from, float to) {
  int i = 0;
  for (float x = from; x <= to; x += row.spacing, ++i) {
    GameObject& piece = root.scene().CreateObject(row.name, &root);
    // Sunk by 0.1 so that the foot of a piece does not show a gap above the ground line.
    piece.transform().SetLocalPosition({x, GroundAt(ground, x) - 0.1f, SCENERY_DEPTH});
    // The variant follows from the position in the row, so a segment looks the same each time it
    // is built.
    int v = i % 3;
    Look(piece, row.kind, row.sizes[v], row.colors[v], SCENERY_SORTING, false).variant = v;
    if (row.kind != ShapeKind::House) continue;
    village_lamp::AddLantern(piece, row.sizes[v]);
    // Only the first house of a row carries the sign.
    if (i == 0) village_lamp::AddSign(piece, row.sizes[v]);
  }
}

// Deck pieces just under the path, so she rides on planks.
void AddDeck(GameObject& root, const std::vector<Vec2>& ground, float from, float to) {
  for (float x = from; x < to; x += DECK_PIECE) {
    // The middle of the last piece is held at the end of the path, so the height is never looked
    // up beyond it. For a deck from 0 to 9 the middles are 2, 6 and 9, not 10.
    float mid = std::min(x + DECK_PIECE / 2, to);
    GameObject& piece = root.scene().CreateObject("Deck", &root);
    piece.transform().SetLocalPosition({mid, GroundAt(ground, mid) - DECK_THICKNESS, 0.05f});
    // Each piece is 0.05 wider than the spacing, so neighbours overlap slightly and leave no seam.
    Look(piece, ShapeKind::Platform, {DECK_PIECE + 0.05f, DECK_THICKNESS}, {0.55f, 0.38f, 0.24f, 1}, DECK_SORTING,
         false);
  }
}

}  // namespace

// The builders capture their settings by value, so they do not depend on `c` living on after this
// call.
void RegisterTrackLifeTemplates(ObjectPool& pool, const TrackLifeContent& c) {
  float radar = c.radarRadius;
  Register(pool, "Coin", [look = c.coin, radar](GameObject& root) { BuildCoin(root, look, ShapeKind::Coin, radar); });
  Register(pool, "CoinBag",
           [look = c.coinBag, radar](GameObject& root) { BuildCoin(root, look, ShapeKind::CoinBag, radar); });
  Register(pool, "Magnet",
           [look = c.pickup](GameObject& root) { BuildPowerupPickup(root, look, ShapeKind::PickupMagnet); });
  Register(pool, "Float",
           [look = c.pickup](GameObject& root) { BuildPowerupPickup(root, look, ShapeKind::PickupFloat); });
  Register(pool, "Speed",
           [look = c.pickup](GameObject& root) { BuildPowerupPickup(root, look, ShapeKind::PickupSpeed); });
  // Takes the whole content, since the box needs the glow's name and delay as well as its look.
  Register(pool, "MysteryBox", [content = c](GameObject& root) { BuildMysteryBox(root, content); });
  // A pooled biker wanders along the path of the segment it is put out in.
  Register(pool, "Biker", [size = c.bikerSize, area = c.highFiveArea](GameObject& root) {
    BuildBiker(root, size, area);
    root.AddComponent<SplineComputerSetter>();
  });
  // Each effect is registered under its own name, the same name the pickups hand to PlayParticle.
  for (const EffectLook& effect : c.effects)
    pool.RegisterTemplate(effect.name,
                          ObjectPool::RootBuilder([effect](GameObject& root) { BuildEffect(root, effect); }));
}

GameObject* AddEnvironmentTrigger(GameObject& segmentRoot, const std::string& event, Vec2 centre, Vec2 size) {
  // The name is checked before anything is created, so an unknown event logs an error, returns
  // null and leaves the segment as it was.
  std::optional<EnvironmentEvent> type = ParseEnvironmentEvent(event);
  if (!type) {
    Log::Error("AddEnvironmentTrigger: no environment event named {}", event);
    return nullptr;
  }
  GameObject& volume = segmentRoot.scene().CreateObject("Env" + event, &segmentRoot);
  volume.SetLayer(PelkaLayers::ENVIRONMENT);
  // The centre is relative to the segment's root, so the volume moves with the segment.
  volume.transform().SetLocalPosition({centre.x, centre.y, 0});
  volume.AddComponent<BoxCollider>(size)->SetTrigger(true);
  volume.AddComponent<EnvironmentTrigger>()->eventType = *type;
  return &volume;
}

// Points must run from left to right, because the first and last x are taken as the segment's
// ends. An empty name or fewer than two points adds nothing without a message, while an unknown
// name is logged as a warning.
void AddScenery(GameObject& segmentRoot, const std::string& scenery, const std::vector<Vec2>& groundPoints) {
  if (scenery.empty() || groundPoints.size() < 2) return;
  float from = groundPoints.front().x + SCENERY_MARGIN;
  float to = groundPoints.back().x - SCENERY_MARGIN;
  if (scenery == "Forest")
    AddRow(segmentRoot, TREES, groundPoints, from, to);
  else if (scenery == "Village")
    AddRow(segmentRoot, HOUSES, groundPoints, from, to);
  else if (scenery == "Platform")
    AddDeck(segmentRoot, groundPoints, groundPoints.front().x, groundPoints.back().x);
  else
    Log::Warn("AddScenery: no scenery named {}", scenery);
}

void ConfigureBikerMarker(GameObject& marker, SplineComputer* path, const TrackLifeContent* c) {
  // Must live as long as `look`, which refers to it when no content is given.
  TrackLifeContent defaults;
  const TrackLifeContent& look = c ? *c : defaults;
  auto* cache = marker.GetComponent<SplineCacheProjection>();
  // A cache already on the marker is reused, but the biker below is created anew on each call, so
  // call this once per marker.
  if (!cache) cache = marker.AddComponent<SplineCacheProjection>();
  cache->parentSplineComputer = path;
  GameObject& bikerObject = marker.scene().CreateObject("Biker", &marker);
  SplineFollower& biker = BuildBiker(bikerObject, look.bikerSize, look.highFiveArea);
  // This biker gets her path directly, whereas the pooled one is given a SplineComputerSetter.
  biker.SetSpline(path);
  cache->biker = &biker;
  // The link is made only if the spawner is already on the marker, so add it before this call.
  if (auto* spawner = marker.GetComponent<GameElementSpawner>()) spawner->projectionCache = cache;
}
