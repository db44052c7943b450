// Draws the world the camera sees: sky, stars, parallax layers, the terrain under every path and
// every shape of the loaded scenes in sorting order. Holds drawing caches only, never game state.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/affine.h"
#include "frontend/grow_buffer.h"
#include "frontend/rider_drawer.h"
#include "frontend/rider_pose.h"
#include "frontend/shape_drawer.h"
#include "frontend/view.h"
#include "platform/core/life_token.h"
#include "platform/spline/spline_sample.h"

class Component;
class Engine;
class GameObject;
class Scene;
class ShapeRenderer;
class SplineComputer;
class TerrainRenderer;
struct RenderSettings;

namespace frontend {

class Font;
class Painter;

// Ties in drawing order go by loaded scene, then by when the object was made.
uint64_t SequenceOf(uint64_t sceneOrder, const GameObject& object);

class WorldRenderer {
 public:
  static constexpr int TERRAIN_SAMPLES_PER_SEGMENT = 10;

  explicit WorldRenderer(Font& font) : shapes(font) {
    items.reserve(512);
    bandUpper.reserve(1024);
    bandLower.reserve(1024);
  }

  // Where the camera looks this frame (the scene's follow camera, else the rider, else the origin).
  WorldView ViewFor(Engine& engine, int width, int height) const;
  void Draw(Engine& engine, Painter& painter, const WorldView& view);
  // Follows the rider's animation without drawing (frames that are not shown).
  void Observe(Engine& engine);
  // An object under a canvas belongs to an interface, which is not drawn in the world.
  static bool UnderCanvas(const GameObject& object);
  // The first and the last sample of the pieces of a line that reach into [left, right] along x
  // (first >= last when none do); `rising` says every sample lies further right than the one before.
  static std::pair<size_t, size_t> SampleSpan(const std::vector<SplineSample>& samples, bool rising, float left,
                                              float right);

 private:
  struct TerrainCache;
  struct Item {
    const Component* component = nullptr;
    int order = 0;
    float z = 0;
    uint64_t sequence = 0;  // scene, then the object's creation order
    uint32_t place = 0;     // an object's shapes come on in the order they were added
    bool terrain = false;
    bool background = false;
    int layerPlan = -1;                    // scene layers: their entry in layerPlans
    Affine pose;                           // shapes: where they stand this frame
    const SplineComputer* path = nullptr;  // terrains: the path and its samples
    TerrainCache* cache = nullptr;
    size_t samplesFrom = 0, samplesTo = 0;  // terrains: the samples in view (none when from >= to)
    RiderPose rider;  // riders: read whether or not she is in view, so her pose keeps time
  };
  // The default layers' ridges of this frame, worked out once for the sky's clipping and the layers.
  struct Ridges;
  // A scene layer of this frame: its ridge, the solid part below it and how much of that part later
  // opaque layers leave in view.
  struct LayerPlan {
    Color color;
    bool opaque = false;
    float floor = 0;              // world y it reaches down to
    float lowest = 0;             // world y of the ridge's lowest point, solid across the width below it
    float solidTo = 0;            // world y its solid part is drawn down to
    size_t first = 0, count = 0;  // its points in ridgePoints
    int index = 0;                // in layerPlans
  };
  struct TerrainCache {
    LifeToken life;
    unsigned version = 0;
    std::vector<SplineSample> samples;
    std::vector<Vec2> postTops;  // under a deck; made with the samples
    float left = 0, right = 0;   // world x the samples span
    bool rising = true;          // every sample further right than the one before
    bool postsMade = false;
    bool seen = false;
  };
  // What collection keeps of each shape and terrain of a scene from frame to frame, in the order of
  // the scene's index: while an object's pose stands, whether it can be in view is told from these
  // and its size alone, so objects far off screen cost a few comparisons.
  struct ShapeCull {
    unsigned poseVersion = 0;
    bool fresh = false;
    bool culls = false;       // a shape told out of view by its reach alone (not a rider or a layer)
    int8_t underCanvas = -1;  // not asked yet
    ShapeKind kind = ShapeKind::None;
    Vec2 size;
    float reach = 0;  // around its position, at the full scale, for the shape's size and kind
    Vec3 position, scale;
    // Out of view for certain while its pose, size and kind stand.
    bool Out(const ShapeRenderer& shape, const WorldView::Edges& view) const;
  };
  struct TerrainCull {
    const SplineComputer* path = nullptr;
    LifeToken pathLife;
    TerrainCache* cache = nullptr;
    unsigned poseVersion = 0;
    bool fresh = false;
    int8_t underCanvas = -1;
    float z = 0;
  };
  struct SceneCull {
    const Scene* scene = nullptr;
    LifeToken life;
    uint64_t shapeChanges = 0, terrainChanges = 0, canvasChanges = 0;
    bool used = false;
    std::vector<ShapeCull> shapes;
    std::vector<TerrainCull> terrains;
  };

  // The visible shapes and every terrain of the loaded scenes, from the scenes' indexes; shapes out of
  // view are left out before anything is sorted.
  void Collect(Engine& engine, const WorldView& view);
  void CollectShape(const ShapeRenderer& shape, ShapeCull& kept, const WorldView::Edges& view, uint64_t sequence,
                    uint32_t place);
  // A terrain in view, or the one that sorts first among those out of it (`marker`): the ground is drawn
  // in one pass where the first terrain sorts.
  void CollectTerrain(const TerrainRenderer& terrain, TerrainCull& kept, const WorldView& view, uint64_t sequence,
                      Item& marker);
  // The scene's kept entries, made afresh whenever its shapes, terrains or canvases changed.
  SceneCull& CullOf(const Scene& scene);
  static bool UnderCanvas(const GameObject& object, int8_t& kept);
  // A terrain's cache, current with its path's geometry.
  TerrainCache* CurrentCache(const SplineComputer& path, TerrainCull& kept);
  // The first and last of a terrain's samples that reach into the view, into `item`.
  static void SamplesInView(const TerrainCache& cache, const WorldView& view, Item& item);
  static Item MakeItem(const ShapeRenderer& shape, float z, uint64_t sequence, uint32_t place);
  void DrawLights(Engine& engine, Painter& p, const RenderSettings& rs, const WorldView& view);
  // The sky, its lower part only down to `seenTo` (pixels), where opaque layers start.
  void DrawSky(Painter& p, const RenderSettings& rs, const WorldView& view, float time, float seenTo);
  void DrawDefaultLayers(Painter& p, const RenderSettings& rs, const WorldView& view, const Ridges& ridges);
  // The scene's own layers' ridges, in drawing order; returns the world y down from which the sky is
  // hidden under them (or below the view).
  float PlanSceneLayers(const RenderSettings& rs, const WorldView& view);
  // The world y up to which opaque layers drawn after `from` cover everything down to `floor`, across
  // the whole width or (a graphics card) within a group of columns.
  float CoveredUpTo(size_t from, float floor, int group = -1) const;
  // For a graphics card, which pays for every pixel it fills: how far down each layer is seen in each
  // group of LAYER_GROUP columns, under later layers and the ground.
  void PlanGroups(const WorldView& view);
  void CoverByGround(const WorldView& view);
  void DrawSceneLayer(Painter& p, const LayerPlan& plan, const WorldView& view);
  // The area under a line of points running left to right, down to a base per group of LAYER_GROUP
  // columns (or `base` for all).
  static void SkylineInGroups(Painter& p, const Vec2* points, size_t count, const float* bases, float base, Color c);
  void DrawTerrain(Painter& p, const Item& item, const WorldView& view, bool fillPass);
  void DrawShape(Painter& p, const Item& item, const WorldView& view, const RenderSettings& rs);
  TerrainCache& CacheOf(const SplineComputer& path);

  ShapeDrawer shapes;
  RiderDrawer rider;
  RiderPoseTracker poses;
  std::vector<Item> items;
  std::unordered_map<const SplineComputer*, TerrainCache> terrainCache;
  std::vector<SceneCull> culls;
  GrowBuffer<Vec2> bandUpper, bandLower;  // a terrain layer's edges, reused
  std::vector<LayerPlan> layerPlans;
  std::vector<Vec2> ridgePoints;
  static constexpr size_t LAYER_GROUP = 16;
  int groupCount = 0;
  std::vector<float> groupLows;     // per layer and group, the ridge's lowest world y
  std::vector<float> groupBottoms;  // per layer and group, the world y it is drawn down to
  std::vector<float> groundLows;    // per group, the world y down from which the ground hides all
  std::vector<float> pathLows;      // the same for one path
  bool sceneHasLayers = false;
  double now = 0;
};

}  // namespace frontend
