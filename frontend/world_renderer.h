// Draws the world the camera sees: sky, stars, parallax layers, the terrain under every path and
// every shape of the loaded scenes in sorting order. Holds drawing caches only, never game state.
#pragma once

#include <unordered_map>
#include <vector>

#include "frontend/rider_drawer.h"
#include "frontend/rider_pose.h"
#include "frontend/shape_drawer.h"
#include "frontend/view.h"
#include "platform/core/life_token.h"
#include "platform/spline/spline_sample.h"

class Component;
class Engine;
class GameObject;
class ShapeRenderer;
class SplineComputer;
class TerrainRenderer;
struct RenderSettings;

namespace frontend {

class Font;
class Painter;

class WorldRenderer {
 public:
  static constexpr int TERRAIN_SAMPLES_PER_SEGMENT = 10;

  explicit WorldRenderer(Font& font) : shapes(font) { items.reserve(512); }

  // Where the camera looks this frame (the scene's follow camera, else the rider, else the origin).
  WorldView ViewFor(Engine& engine, int width, int height) const;
  void Draw(Engine& engine, Painter& painter, const WorldView& view);
  // Follows the rider's animation without drawing (frames that are not shown).
  void Observe(Engine& engine);
  // The first active shape drawn as the rider in the loaded scenes, or null.
  static const ShapeRenderer* FindRider(Engine& engine);

 private:
  struct Item {
    const Component* component = nullptr;
    int order = 0;
    float z = 0;
    int sequence = 0;
    bool terrain = false;
    bool background = false;
  };
  struct TerrainCache {
    LifeToken life;
    unsigned version = 0;
    std::vector<SplineSample> samples;
    std::vector<Vec2> postTops;  // under a deck; made with the samples
    bool postsMade = false;
    bool seen = false;
  };

  void Collect(Engine& engine);
  void CollectFrom(GameObject& object);
  void DrawSky(Painter& p, const RenderSettings& rs, const WorldView& view, float time);
  void DrawDefaultLayers(Painter& p, const RenderSettings& rs, const WorldView& view);
  void DrawSceneLayer(Painter& p, const ShapeRenderer& layer, const RenderSettings& rs, const WorldView& view);
  void DrawTerrain(Painter& p, const TerrainRenderer& terrain, const WorldView& view, bool fillPass);
  void DrawShape(Painter& p, const ShapeRenderer& shape, const WorldView& view, const RenderSettings& rs);
  TerrainCache& CacheOf(const SplineComputer& path);

  ShapeDrawer shapes;
  RiderDrawer rider;
  RiderPoseTracker poses;
  std::vector<Item> items;
  std::unordered_map<const SplineComputer*, TerrainCache> terrainCache;
  bool sceneHasLayers = false;
  double now = 0;
};

}  // namespace frontend
