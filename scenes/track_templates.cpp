#include "scenes/track_templates.h"

#include <algorithm>

#include "common/pelka_layers.h"
#include "common/shape_renderer.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/pool/killable.h"
#include "platform/pool/object_pool.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_node.h"
#include "platform/view/terrain_renderer.h"
#include "run/environment_trick.h"
#include "run/gap_killable_listener.h"
#include "run/node_connections_handler.h"
#include "run/obstacle_killable_listener.h"
#include "run/trigger_handler.h"
#include "scenes/game_content.h"
#include "scenes/track_life_templates.h"
#include "track/game_element_spawner.h"
#include "track/segment_controller.h"

namespace track_templates {

namespace {

constexpr int TERRAIN_SAMPLES_PER_SEGMENT = 8;
constexpr float GAP_PIT_DEPTH = 30;
constexpr float PIT_FLOOR_THICKNESS = 1;
constexpr float ENTRY_TRIGGER_HEIGHT = 40;
constexpr float END_FACE_DEPTH = 1.5f;

struct RockLook {
  Vec2 size;
};
constexpr RockLook ROCKS[4] = {{{1.2f, 1.0f}}, {{1.5f, 1.25f}}, {{1.0f, 1.45f}}, {{1.9f, 1.05f}}};

std::vector<SplinePoint> ToSplinePoints(const std::vector<Vec2>& points) {
  std::vector<SplinePoint> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.emplace_back(Vec3{p.x, p.y, 0});
  return out;
}

void AddEntryTrigger(GameObject& root, SegmentController& controller, float x, float groundY) {
  GameObject& entry = root.scene().CreateObject("Entry", &root);
  entry.transform().SetLocalPosition({x, groundY, 0});
  entry.AddComponent<BoxCollider>(Vec2{0.5f, ENTRY_TRIGGER_HEIGHT})->SetTrigger(true);
  auto* handler = entry.AddComponent<TriggerHandler>();
  handler->layerName = "Pelka";
  handler->onTrigger.Add(&controller, &SegmentController::OnPlayerEnteredSegment);
}

// The junction at the end of `endPath`, whose first connection is that path.
void AddEndNode(GameObject& root, SplineComputer& endPath, Vec2 at) {
  GameObject& end = root.scene().CreateObject("EndNode", &root);
  end.transform().SetLocalPosition({at.x, at.y, 0});
  auto* node = end.AddComponent<SplineNode>();
  auto* handler = end.AddComponent<NodeConnectionsHandler>();
  handler->node = node;
  node->AddConnection(&endPath, endPath.pointCount() - 1);
}

// The gap: a pit below the opening, one killable that reports the fall. Only the pit counts: a rider
// who does not jump rides off the lip and falls into it, one who left the ground before the lip is
// not in the gap, however close to the lip she took off.
void AddGap(GameObject& gapPath, const SegmentTemplate& s) {
  float lipY = PathHeight(s.points, s.gapFrom);
  float farY = PathHeight(s.gapPoints, s.gapTo);
  float rim = std::min(lipY, farY) - 0.4f;
  float width = s.gapTo - s.gapFrom;
  GameObject& gap = gapPath.scene().CreateObject("Gap", &gapPath);
  gap.transform().SetLocalPosition({s.gapFrom, rim, 0});
  auto* pit = gap.AddComponent<BoxCollider>(Vec2{width, GAP_PIT_DEPTH}, Vec2{width / 2, -GAP_PIT_DEPTH / 2});
  pit->SetTrigger(true);
  // She comes to rest at the bottom, out of sight, rather than falling for as long as the results last.
  // Not ridable terrain (nothing lands on it or looks for the ground there), and not under the gap's
  // killable, so resting there is no second crash.
  GameObject& floor = gapPath.scene().CreateObject("PitFloor", &gapPath);
  floor.transform().SetLocalPosition({s.gapFrom, rim - GAP_PIT_DEPTH, 0});
  floor.AddComponent<BoxCollider>(Vec2{width, PIT_FLOOR_THICKNESS}, Vec2{width / 2, -PIT_FLOOR_THICKNESS / 2});
  auto* killable = gap.AddComponent<Killable>();
  killable->hitPoints = 1000000;
  killable->attackPoints = 1;
  gap.AddComponent<GapKillableListener>();
  auto* look = gap.AddComponent<ShapeRenderer>();
  look->kind = ShapeKind::Gap;
  look->size = {width, GAP_PIT_DEPTH};
}

void AddSpawner(GameObject& root, const SegmentElement& e, float groundY, SplineComputer* path,
                const GameContent& content) {
  auto type = ParseGameElementType(e.type);
  if (!type) return;
  GameObject& marker = root.scene().CreateObject("Spawner" + e.type, &root);
  marker.transform().SetLocalPosition({e.position.x, groundY + e.position.y, 0});
  // A biker stands on the path and needs its projection onto it before the spawner wakes.
  if (*type == GameElementType::Biker) ConfigureBikerMarker(marker, path, &content.trackLife);
  auto* spawner = marker.AddComponent<GameElementSpawner>();
  spawner->gameElement = *type;
  spawner->randomize = e.randomize;
}

// Her presence passing through the volume grants the trick into the present combo.
void AddEnvironmentTrick(GameObject& volume, const TrickData* trick) {
  auto* granted = volume.AddComponent<EnvironmentTrick>();
  granted->trickData = trick;
  auto* handler = volume.AddComponent<TriggerHandler>();
  handler->layerName = "Environment";
  handler->onTrigger.Add(granted, &EnvironmentTrick::TriggerEnvironmentalTrick);
}

float GroundAt(const SegmentTemplate& s, float x) {
  if (!s.withGap || x < s.gapFrom) return PathHeight(s.points, x);
  if (x >= s.gapTo) return PathHeight(s.gapPoints, x);
  return std::min(PathHeight(s.points, s.gapFrom), PathHeight(s.gapPoints, s.gapTo));
}

void BuildRock(GameObject& root, int variant) {
  Vec2 size = ROCKS[variant].size;
  root.AddComponent<BoxCollider>(Vec2{size.x * 0.8f, size.y * 0.9f}, Vec2{0, size.y * 0.45f})->SetTrigger(true);
  auto* killable = root.AddComponent<Killable>();
  killable->hitPoints = 3;
  killable->attackPoints = 1;
  root.AddComponent<ObstacleKillableListener>();
  auto* look = root.AddComponent<ShapeRenderer>();
  look->kind = ShapeKind::Rock;
  look->size = size;
  look->variant = variant;
  look->sortingOrder = 5;
}

}  // namespace

float PathHeight(const std::vector<Vec2>& points, float x) {
  if (points.empty()) return 0;
  if (x <= points.front().x) return points.front().y;
  for (size_t i = 1; i < points.size(); ++i) {
    if (x > points[i].x) continue;
    float t = (x - points[i - 1].x) / (points[i].x - points[i - 1].x);
    return points[i - 1].y + (points[i].y - points[i - 1].y) * t;
  }
  return points.back().y;
}

SplineComputer& AddPath(GameObject& object, const std::vector<Vec2>& points) {
  object.SetLayer(PelkaLayers::NameToLayer("Segment"));
  auto* path = object.AddComponent<SplineComputer>();
  path->SetPoints(ToSplinePoints(points), SplineComputer::Space::Local);
  // The collider follows the curve the rider follows, sampled in the object's own space.
  std::vector<SplineSample> samples;
  path->GetSamples(samples, TERRAIN_SAMPLES_PER_SEGMENT);
  std::vector<Vec2> chain;
  chain.reserve(samples.size() + 2);
  for (const SplineSample& s : samples) chain.push_back(object.transform().InverseTransformPoint(s.position).xy());
  // Short faces down at both ends give the end vertices a real neighbour, so a rider coming down
  // right at the rim of a gap still lands instead of slipping past the last corner.
  if (chain.size() >= 2) {
    chain.insert(chain.begin(), chain.front() - Vec2{0, END_FACE_DEPTH});
    chain.push_back(chain.back() - Vec2{0, END_FACE_DEPTH});
  }
  // Everything meets the ground from above, so it is solid from above only: half the edges.
  object.AddComponent<MeshCollider>(std::move(chain))->SetSolidBothSides(false);
  object.AddComponent<TerrainRenderer>();
  return *path;
}

GameObject& BuildInitialTerrain(Scene& scene, GameObject* parent, float fromX, float toX) {
  GameObject& root = scene.CreateObject("InitialTerrain", parent);
  std::vector<Vec2> points;
  for (float x = fromX; x <= toX + 0.01f; x += 10) points.push_back({x, 0});
  SplineComputer& path = AddPath(root, points);
  auto* controller = root.AddComponent<SegmentController>();
  controller->initialTerrain = true;
  AddEntryTrigger(root, *controller, fromX + 1, 0);
  AddEndNode(root, path, points.back());
  return root;
}

void BuildSegment(GameObject& root, const SegmentTemplate& s, const GameContent& content) {
  // A gap segment's second path must be the root's first child.
  SplineComputer* endPath = nullptr;
  GameObject* gapPath = nullptr;
  if (s.withGap) {
    gapPath = &root.scene().CreateObject("GapPath", &root);
    endPath = &AddPath(*gapPath, s.gapPoints);
  }
  SplineComputer& path = AddPath(root, s.points);
  if (!endPath) endPath = &path;
  auto* controller = root.AddComponent<SegmentController>();
  controller->isWithGap = s.withGap;
  if (gapPath) AddGap(*gapPath, s);
  AddEntryTrigger(root, *controller, 1, s.points.front().y);
  const std::vector<Vec2>& endPoints = s.withGap ? s.gapPoints : s.points;
  AddEndNode(root, *endPath, endPoints.back());
  for (const SegmentElement& e : s.elements) {
    SplineComputer* under = s.withGap && e.position.x >= s.gapTo ? endPath : &path;
    AddSpawner(root, e, GroundAt(s, e.position.x), under, content);
  }
  for (const SegmentTrigger& t : s.triggers) {
    GameObject* volume =
        AddEnvironmentTrigger(root, t.event, {t.centre.x, GroundAt(s, t.centre.x) + t.centre.y}, t.size);
    if (volume && !t.trick.empty()) AddEnvironmentTrick(*volume, content.FindEnvironmentTrick(t.trick));
  }
  if (!s.scenery.empty()) AddScenery(root, s.scenery, s.points);
}

void RegisterElementTemplates(ObjectPool& pool) {
  for (int i = 0; i < 4; ++i)
    pool.RegisterTemplate(GameElementName(static_cast<GameElementType>(i)),
                          ObjectPool::RootBuilder([i](GameObject& root) { BuildRock(root, i); }));
}

void RegisterSegmentTemplates(ObjectPool& pool, const GameContent& content) {
  for (const SegmentTemplate& s : content.segments) {
    const SegmentTemplate* segment = &s;
    const GameContent* all = &content;
    pool.RegisterTemplate(
        s.name, ObjectPool::RootBuilder([segment, all](GameObject& root) { BuildSegment(root, *segment, *all); }));
  }
}

}  // namespace track_templates
