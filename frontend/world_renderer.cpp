#include "frontend/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/shape_renderer.h"
#include "frontend/hash.h"
#include "frontend/painter.h"
#include "frontend/palette.h"
#include "frontend/ridge_line.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_computer.h"
#include "platform/ui/canvas.h"
#include "platform/view/animator.h"
#include "platform/view/follow_camera.h"
#include "platform/view/light.h"
#include "platform/view/render_settings.h"
#include "platform/view/terrain_renderer.h"

namespace frontend {

using namespace palette;

namespace {

constexpr float HORIZON = 0.62f;  // share of the screen height above the horizon
constexpr float GRASS = 0.38f;    // world units of the top layer under a path
constexpr float DECK_THICKNESS = 0.28f;
constexpr float POST_SPACING = 2.6f;
constexpr float MAX_POST = 10.0f;

bool IsBackground(ShapeKind k) {
  return k == ShapeKind::Sun || k == ShapeKind::Moon || k == ShapeKind::Cloud || k == ShapeKind::HillLayer ||
         k == ShapeKind::MountainLayer;
}

float LightOf(const RenderSettings& rs) { return std::clamp(Luminance(rs.ambientEquatorColor) / 0.8f, 0.22f, 1.0f); }

// How much the ground and what stands on it darken at night; never so far that play gets hard.
float WorldLightOf(const RenderSettings& rs) {
  return std::clamp(Luminance(rs.ambientEquatorColor) / 0.75f, 0.5f, 1.0f);
}

// Lights, glows, the sky's own bodies and what the player collects keep their brightness in the dark.
bool Glows(ShapeKind k) {
  return k == ShapeKind::Coin || k == ShapeKind::CoinBag || k == ShapeKind::MysteryBox || k == ShapeKind::Particle ||
         k == ShapeKind::SpeedLines || k == ShapeKind::Sun || k == ShapeKind::Moon || k == ShapeKind::PickupMagnet ||
         k == ShapeKind::PickupFloat || k == ShapeKind::PickupSpeed;
}

Color Fogged(Color c, const RenderSettings& rs, float amount) {
  if (!rs.fog) return c;
  Color f = rs.fogColor;
  f.a = c.a;
  return Color::Lerp(c, f, amount);
}

// The parallax layers drawn when the scene has none of its own, farthest first.
struct DefaultLayer {
  float parallax, heightShare, baseShare, scale;
  bool mountains;
  Color color;
  float fog;
};
constexpr float STRIP = 8;
constexpr int MAX_STRIPS = 1024;
constexpr int DEFAULT_LAYER_COUNT = 3;

const DefaultLayer* DefaultLayers() {
  static const DefaultLayer layers[DEFAULT_LAYER_COUNT] = {
      {0.06f, 0.28f, HORIZON + 0.02f, 0.05f, true, MOUNTAIN, 0.55f},
      {0.18f, 0.16f, HORIZON + 0.1f, 0.09f, false, HILL, 0.35f},
      {0.32f, 0.12f, HORIZON + 0.2f, 0.12f, false, Color::FromRgb(0x4E8F4A), 0.2f}};
  return layers;
}

// A layer's ridge in pixels, one height per strip, and its base line; returns the lowest point of the
// ridge, below which the layer is solid across the whole width.
float RidgeOf(const DefaultLayer& layer, const WorldView& view, float* ys, int strips, float& base) {
  float h = static_cast<float>(view.height);
  base = h * layer.baseShare + view.centre.y * layer.parallax * view.pixelsPerUnit;
  base = std::clamp(base, h * 0.35f, h * 1.1f);
  float shift = view.centre.x * layer.parallax * view.pixelsPerUnit;
  int variant = layer.mountains ? 0 : static_cast<int>(layer.parallax * 10);
  float lowest = 0;
  double perPixel = static_cast<double>(layer.scale) * 4 / view.pixelsPerUnit;
  RidgeLine ridge(shift * perPixel, STRIP * perPixel, variant, layer.mountains);
  for (int i = 0; i < strips; ++i) {
    ys[i] = base - ridge.Next() * h * layer.heightShare;
    lowest = std::max(lowest, ys[i]);
  }
  return lowest;
}

// `n` points long, whatever they held (all are written next); room grows by doubling, as appending
// would, so it soon stops growing.
void Fit(GrowBuffer<Vec2>& points, size_t n) {
  points.clear();
  points.Extend(n);
}

int StripsOf(const WorldView& view) {
  return std::min(static_cast<int>(static_cast<float>(view.width) / STRIP) + 2, MAX_STRIPS + 1);
}

}  // namespace

struct WorldRenderer::Ridges {
  int strips = 0;
  float ys[DEFAULT_LAYER_COUNT][MAX_STRIPS + 2];
  float bases[DEFAULT_LAYER_COUNT];
  float lowest[DEFAULT_LAYER_COUNT];

  void Compute(const WorldView& view) {
    strips = StripsOf(view);
    for (int k = 0; k < DEFAULT_LAYER_COUNT; ++k)
      lowest[k] = RidgeOf(DefaultLayers()[k], view, ys[k], strips, bases[k]);
  }
};

uint64_t SequenceOf(uint64_t sceneOrder, const GameObject& object) { return sceneOrder << 48 | object.creationOrder(); }

WorldView WorldRenderer::ViewFor(Engine& engine, int width, int height) const {
  for (const auto& scene : engine.scenes().loadedScenes()) {
    for (const FollowCamera* camera : scene->Enabled<FollowCamera>())
      return WorldView::Make(camera->position().xy(), camera->size, width, height);
  }
  if (const ShapeRenderer* rider = FindRiderShape(engine.scenes()))
    return WorldView::Make(rider->transform().position().xy() + Vec2{6, 1.5f}, 9, width, height);
  return WorldView::Make({0, 0}, 9, width, height);
}

bool WorldRenderer::UnderCanvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->indexedKind() == IndexedKind::Canvas && !c->isDestroyed()) return true;
  return false;
}

bool WorldRenderer::UnderCanvas(const GameObject& object, int8_t& kept) {
  if (kept < 0) kept = UnderCanvas(object) ? 1 : 0;
  return kept == 1;
}

namespace {

// Fresh entries for a list of `count`, with room to spare: the lists grow by one as the track spawns.
template <class T>
void Refill(std::vector<T>& entries, size_t count) {
  if (entries.capacity() < count) entries.reserve(std::max(2 * count, SceneIndex::RESERVED));
  entries.assign(count, T{});
}

}  // namespace

inline bool WorldRenderer::ShapeCull::Out(const ShapeRenderer& shape, const WorldView::Edges& view) const {
  if (!culls || poseVersion != shape.transform().poseVersion() || kind != shape.kind || size.x != shape.size.x ||
      size.y != shape.size.y)
    return false;
  return !(position.x + reach >= view.left && position.x - reach <= view.right && position.y + reach >= view.bottom &&
           position.y - reach <= view.top);
}

WorldRenderer::SceneCull& WorldRenderer::CullOf(const Scene& scene) {
  LifeToken life = scene.lifeToken();
  auto found = std::find_if(culls.begin(), culls.end(), [&](const SceneCull& c) {
    return c.scene == &scene && !c.life.owner_before(life) && !life.owner_before(c.life);
  });
  if (found == culls.end()) {
    found = culls.emplace(culls.end());
    found->scene = &scene;
    found->life = life;
    found->shapeChanges = ~uint64_t{0};
  }
  SceneCull& cull = *found;
  cull.used = true;
  // A canvas coming or going can put any object under an interface or take it out.
  uint64_t shapes = scene.EnabledChanges<ShapeRenderer>(), terrains = scene.EnabledChanges<TerrainRenderer>(),
           canvases = scene.EnabledChanges<Canvas>();
  if (cull.shapeChanges == shapes && cull.terrainChanges == terrains && cull.canvasChanges == canvases) return cull;
  cull.shapeChanges = shapes;
  cull.terrainChanges = terrains;
  cull.canvasChanges = canvases;
  Refill(cull.shapes, scene.Enabled<ShapeRenderer>().size());
  Refill(cull.terrains, scene.Enabled<TerrainRenderer>().size());
  return cull;
}

void WorldRenderer::Collect(Engine& engine, const WorldView& view) {
  items.clear();
  Item marker;
  sceneHasLayers = false;
  for (auto& [path, cache] : terrainCache) cache.seen = false;
  for (SceneCull& cull : culls) cull.used = false;
  uint64_t sceneOrder = 0;
  WorldView::Edges edges = view.edges();
  for (const auto& scene : engine.scenes().loadedScenes()) {
    ++sceneOrder;
    SceneCull& cull = CullOf(*scene);
    auto shapeList = scene->Enabled<ShapeRenderer>();
    for (size_t i = 0; i < shapeList.size(); ++i) {
      const ShapeRenderer& shape = *shapeList[i];
      if (cull.shapes[i].Out(shape, edges)) continue;
      CollectShape(shape, cull.shapes[i], edges, SequenceOf(sceneOrder, shape.gameObject()), static_cast<uint32_t>(i));
    }
    auto terrainList = scene->Enabled<TerrainRenderer>();
    for (size_t i = 0; i < terrainList.size(); ++i)
      CollectTerrain(*terrainList[i], cull.terrains[i], view, SequenceOf(sceneOrder, terrainList[i]->gameObject()),
                     marker);
  }
  // All the ground is drawn where the first terrain sorts, seen or not.
  if (marker.component) items.push_back(marker);
  std::erase_if(culls, [](const SceneCull& c) { return !c.used; });
  std::erase_if(terrainCache, [](const auto& entry) { return !entry.second.seen && entry.second.life.expired(); });
}

WorldRenderer::TerrainCache* WorldRenderer::CurrentCache(const SplineComputer& path, TerrainCull& kept) {
  if (path.pointCount() < 2) return nullptr;
  TerrainCache* cache = kept.cache;
  if (!cache || cache->version != path.geometryVersion() || cache->samples.empty()) {
    cache = &CacheOf(path);
    kept.cache = cache;
  }
  cache->seen = true;
  return cache;
}

void WorldRenderer::CollectTerrain(const TerrainRenderer& terrain, TerrainCull& kept, const WorldView& view,
                                   uint64_t sequence, Item& marker) {
  const GameObject& object = terrain.gameObject();
  if (object.isDestroyed()) return;
  // The path is looked up again only when the one kept went (or there was none yet).
  if (!kept.path || kept.pathLife.expired()) {
    kept.path = object.GetComponent<SplineComputer>();
    kept.pathLife = kept.path ? kept.path->lifeToken() : LifeToken{};
    kept.cache = nullptr;
  }
  const SplineComputer* path = kept.path;
  if (!path) return;
  const Transform& t = object.transform();
  if (!kept.fresh || kept.poseVersion != t.poseVersion()) {
    kept.poseVersion = t.poseVersion();
    kept.z = t.position().z;
    kept.fresh = true;
  }
  float z = kept.z;
  // Every path's samples are kept current; only those in view are drawn.
  TerrainCache* cache = CurrentCache(*path, kept);
  bool seen = cache && cache->samples.size() >= 2 && cache->right >= view.left() - 1 && cache->left <= view.right() + 1;
  bool first = !marker.component || z > marker.z || (z == marker.z && sequence < marker.sequence);
  if ((!seen && !first) || UnderCanvas(object, kept.underCanvas)) return;
  Item item;
  item.component = &terrain;
  item.z = z;
  item.sequence = sequence;
  item.terrain = true;
  if (!seen) {
    marker = item;
    return;
  }
  item.path = path;
  item.cache = cache;
  SamplesInView(*cache, view, item);
  items.push_back(item);
}

void WorldRenderer::SamplesInView(const TerrainCache& cache, const WorldView& view, Item& item) {
  std::tie(item.samplesFrom, item.samplesTo) =
      SampleSpan(cache.samples, cache.rising, view.left() - 1, view.right() + 1);
}

std::pair<size_t, size_t> WorldRenderer::SampleSpan(const std::vector<SplineSample>& samples, bool rising, float left,
                                                    float right) {
  size_t first = samples.size(), last = 0;
  if (rising && !samples.empty()) {
    // In order along x: the pieces from the first sample at or past the left edge (counting the
    // piece that reaches it) to the first past the right edge (the same).
    auto before = [&](const SplineSample& s) { return s.position.x < left; };
    auto upTo = [&](const SplineSample& s) { return s.position.x <= right; };
    size_t from = std::max<size_t>(std::partition_point(samples.begin(), samples.end(), before) - samples.begin(), 1);
    size_t to = std::min<size_t>(std::partition_point(samples.begin(), samples.end(), upTo) - samples.begin(),
                                 samples.size() - 1);
    if (from <= to) return {from - 1, to};
    return {first, last};
  }
  for (size_t i = 1; i < samples.size(); ++i) {
    float ax = samples[i - 1].position.x, bx = samples[i].position.x;
    if (std::max(ax, bx) < left || std::min(ax, bx) > right) continue;
    first = std::min(first, i - 1);
    last = i;
  }
  return {first, last};
}

void WorldRenderer::CollectShape(const ShapeRenderer& shape, ShapeCull& kept, const WorldView::Edges& view,
                                 uint64_t sequence, uint32_t place) {
  const GameObject& object = shape.gameObject();
  if (shape.kind == ShapeKind::None || object.isDestroyed()) return;
  bool layer = shape.kind == ShapeKind::HillLayer || shape.kind == ShapeKind::MountainLayer;
  if (layer) {
    if (UnderCanvas(object, kept.underCanvas)) return;
    sceneHasLayers = true;
    items.push_back(MakeItem(shape, shape.transform().position().z, sequence, place));
    return;
  }
  const Transform& t = shape.transform();
  // The pose is read again only when it may have changed since the last frame.
  if (!kept.fresh || kept.poseVersion != t.poseVersion()) {
    kept.poseVersion = t.poseVersion();
    kept.position = t.position();
    kept.scale = t.lossyScale();
    kept.fresh = true;
  }
  Vec3 position = kept.position;
  Vec3 scale = kept.scale;
  // A rider's pose is read in view or not, and a layer spans the view: the rest is culled first, which
  // is cheap, before anything else is asked of it.
  auto reachAt = [&](float scaleFactor) {
    float reach = (std::fabs(shape.size.x) + std::fabs(shape.size.y)) * std::max(scaleFactor, 0.01f) * 1.5f + 2;
    if (shape.kind == ShapeKind::Sun || shape.kind == ShapeKind::Moon) reach *= 3;
    return reach;
  };
  auto inReach = [&](float reach) {
    return position.x + reach >= view.left && position.x - reach <= view.right && position.y + reach >= view.bottom &&
           position.y - reach <= view.top;
  };
  // A turn only shrinks what the scale spans in the picture: out of reach at the full scale (a
  // margin over rounding) is out of sight, told before the pose is made.
  kept.culls = shape.kind != ShapeKind::Rider;
  kept.kind = shape.kind;
  kept.size = shape.size;
  kept.reach = reachAt(std::sqrt(std::fabs(scale.x * scale.y)) * 1.01f + 1e-4f);
  if (kept.culls && !inReach(kept.reach)) return;
  Affine pose = Affine::Pose(position, t.rotation(), scale);
  bool seen = inReach(reachAt(pose.ScaleFactor()));
  if (!seen && shape.kind != ShapeKind::Rider) return;
  if (UnderCanvas(object, kept.underCanvas)) return;
  RiderPose rider;
  if (shape.kind == ShapeKind::Rider) rider = poses.Read(shape.GetComponent<Animator>(), now);
  if (!seen) return;
  items.push_back(MakeItem(shape, position.z, sequence, place));
  items.back().pose = pose;
  items.back().rider = rider;
}

WorldRenderer::Item WorldRenderer::MakeItem(const ShapeRenderer& shape, float z, uint64_t sequence, uint32_t place) {
  Item item;
  item.component = &shape;
  item.order = shape.sortingOrder;
  item.background = IsBackground(shape.kind);
  item.sequence = sequence;
  item.place = place;
  item.z = z;
  return item;
}

void WorldRenderer::Observe(Engine& engine) {
  now = engine.time().time();
  for (const auto& scene : engine.scenes().loadedScenes()) {
    for (const ShapeRenderer* shape : scene->Enabled<ShapeRenderer>())
      if (shape->kind == ShapeKind::Rider && !shape->gameObject().isDestroyed())
        poses.Read(shape->GetComponent<Animator>(), now);
  }
  poses.EndFrame();
}

void WorldRenderer::Draw(Engine& engine, Painter& painter, const WorldView& view) {
  now = engine.time().time();
  const RenderSettings& rs = engine.renderSettings();
  Collect(engine, view);
  // The sequence breaks every tie, so a plain sort keeps the scene's order (and needs no buffer).
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.background != b.background) return a.background;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    if (a.terrain != b.terrain) return a.terrain;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.place < b.place;
  });
  // The default layers are opaque across the width below their ridges: the sky there is never seen.
  float skySeenTo = static_cast<float>(view.height);
  Ridges ridges;
  if (!sceneHasLayers) {
    ridges.Compute(view);
    skySeenTo = ridges.lowest[0] - 1;
  } else {
    // A pixel of the sky under the layers' top hides the seam.
    skySeenTo = std::min(skySeenTo, view.ToScreen({view.centre.x, PlanSceneLayers(rs, view)}).y + 1);
  }
  DrawSky(painter, rs, view, static_cast<float>(now), skySeenTo);
  bool layersDrawn = false;
  bool terrainDrawn = false;
  for (const Item& item : items) {
    if (!item.background && !layersDrawn) {
      if (!sceneHasLayers) DrawDefaultLayers(painter, rs, view, ridges);
      layersDrawn = true;
    }
    if (item.terrain) {
      // All the ground is filled before any grass is laid, so where two paths meet at different
      // heights neither fill cuts into the other's top.
      if (terrainDrawn) continue;
      terrainDrawn = true;
      painter.SetLight(WorldLightOf(rs));
      for (bool fill : {true, false})
        for (const Item& t : items)
          if (t.terrain) DrawTerrain(painter, t, view, fill);
      continue;
    }
    DrawShape(painter, item, view, rs);
  }
  if (!layersDrawn && !sceneHasLayers) DrawDefaultLayers(painter, rs, view, ridges);
  DrawLights(engine, painter, rs, view);
  painter.SetLight(1);
  painter.SetTransform({});
  // The interface's text must not turn the world's big areas into textured ones.
  painter.Flush();
  poses.EndFrame();
}

// Lights glow over the world, brighter the darker the sky; their object's scale widens the glow.
void WorldRenderer::DrawLights(Engine& engine, Painter& p, const RenderSettings& rs, const WorldView& view) {
  constexpr float FULL_INTENSITY = 3;
  float dark = 1 - LightOf(rs);
  p.SetTransform(view.ToPixels());
  p.SetLight(1);
  p.SetAlpha(1);
  for (const auto& scene : engine.scenes().loadedScenes()) {
    for (const Light* light : scene->Enabled<Light>()) {
      const GameObject& object = light->gameObject();
      if (object.isDestroyed() || light->intensity <= 0 || UnderCanvas(object)) continue;
      Vec2 at = object.transform().position().xy();
      float radius = light->range * std::fabs(object.transform().lossyScale().x);
      if (radius <= 0 || at.x + radius < view.left() || at.x - radius > view.right() || at.y + radius < view.bottom() ||
          at.y - radius > view.top())
        continue;
      float strength = std::clamp(light->intensity / FULL_INTENSITY, 0.0f, 1.0f) * (0.25f + 0.75f * dark);
      Color inner = light->color, rim = light->color;
      inner.a *= 0.7f * strength;
      rim.a = 0;
      p.RadialGlow(at, radius, inner, rim);
      Color core = Color::Lerp(light->color, Color{1, 1, 1, 1}, 0.6f);
      core.a *= std::min(1.0f, 0.3f + strength);
      p.Circle(at, radius * 0.08f, core);
    }
  }
}

void WorldRenderer::DrawSky(Painter& p, const RenderSettings& rs, const WorldView& view, float time, float seenTo) {
  p.SetTransform({});
  p.SetLight(1);
  p.SetAlpha(1);
  float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
  float horizon = h * HORIZON;
  Color top = rs.ambientSkyColor;
  Color band = rs.fog ? Color::Lerp(rs.ambientEquatorColor, rs.fogColor, 0.5f) : rs.ambientEquatorColor;
  Color below = rs.fog ? rs.fogColor : rs.ambientGroundColor;
  top.a = band.a = below.a = 1;
  p.GradientRect(0, 0, w, horizon, top, band);
  p.GradientRect(0, horizon, w, h, band, below, seenTo);
  // Stars come out as the sky darkens.
  float dark = 1 - std::clamp(Luminance(top) / 0.35f, 0.0f, 1.0f);
  if (dark <= 0.02f) return;
  float drift = view.centre.x * view.pixelsPerUnit * 0.02f;
  for (int i = 0; i < 70; ++i) {
    float x = std::fmod(Hash(i * 3 + 1) * w * 1.5f - drift + w * 10, w);
    float y = Hash(i * 3 + 2) * horizon * 0.9f;
    float twinkle = 0.6f + 0.4f * std::sin(time * (1.5f + Hash(i)) * 3 + static_cast<float>(i));
    float r = 1.0f + 1.6f * Hash(i * 3 + 3);
    p.Rect(x - r, y - r, x + r, y + r, Color{1, 1, 0.95f, dark * twinkle});
  }
}

void WorldRenderer::DrawDefaultLayers(Painter& p, const RenderSettings& rs, const WorldView& view,
                                      const Ridges& ridges) {
  p.SetTransform({});
  p.SetLight(1);
  p.SetAlpha(1);
  float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
  float light = LightOf(rs);
  const DefaultLayer* layers = DefaultLayers();
  int strips = ridges.strips;
  const auto& ys = ridges.ys;
  const float* bases = ridges.bases;
  const float* lowest = ridges.lowest;
  for (int k = 0; k < DEFAULT_LAYER_COUNT; ++k) {
    const DefaultLayer& layer = layers[k];
    Color c = Fogged(Shade(layer.color, light), rs, layer.fog);
    // The solid part below the ridge in one fill, down to where the next layer's own solid part
    // covers it; strips only for the ridge itself.
    float top = lowest[k] - 1;  // a pixel of overlap hides the seam
    float bottom = k + 1 < DEFAULT_LAYER_COUNT ? lowest[k + 1] - 1 : h;
    if (bottom > top) p.FillPixels(0, top, w, bottom, c);
    for (int i = 1; i < strips; ++i) {
      float x0 = static_cast<float>(i - 1) * STRIP, x1 = static_cast<float>(i) * STRIP;
      p.Quad({x0, ys[k][i - 1]}, {x1, ys[k][i]}, {x1, lowest[k]}, {x0, lowest[k]}, c);
    }
    if (!layer.mountains) continue;
    // Snow on the high peaks.
    Color snow = Fogged(Shade(Color{0.95f, 0.96f, 1, 1}, light), rs, layer.fog);
    constexpr float SNOW_LINE = 0.78f;
    float base = bases[k];
    const float* y = ys[k];
    for (int i = 1; i < strips; ++i) {
      float r0 = (base - y[i - 1]) / (h * layer.heightShare), r1 = (base - y[i]) / (h * layer.heightShare);
      if (r0 < SNOW_LINE && r1 < SNOW_LINE) continue;
      float line = base - SNOW_LINE * h * layer.heightShare;
      float x0 = static_cast<float>(i - 1) * STRIP, x1 = static_cast<float>(i) * STRIP;
      float d0 = std::min(y[i - 1] + (r0 - SNOW_LINE) * h * 0.08f, line),
            d1 = std::min(y[i] + (r1 - SNOW_LINE) * h * 0.08f, line);
      p.Quad({x0, std::min(y[i - 1], line)}, {x1, std::min(y[i], line)}, {x1, std::max(d1, std::min(y[i], line))},
             {x0, std::max(d0, std::min(y[i - 1], line))}, snow);
    }
  }
}

float WorldRenderer::PlanSceneLayers(const RenderSettings& rs, const WorldView& view) {
  layerPlans.clear();
  ridgePoints.clear();
  float step = 8 / view.pixelsPerUnit;
  for (Item& item : items) {
    if (item.terrain) continue;
    const ShapeRenderer& layer = *static_cast<const ShapeRenderer*>(item.component);
    if (layer.kind != ShapeKind::HillLayer && layer.kind != ShapeKind::MountainLayer) continue;
    bool mountains = layer.kind == ShapeKind::MountainLayer;
    Vec3 pos = layer.transform().position();
    Vec2 size = layer.size;
    float period = std::max(size.x, 1.0f);
    Color own = layer.color == Color{1, 1, 1, 1} ? (mountains ? MOUNTAIN : HILL) : layer.color;
    LayerPlan plan;
    plan.color = Fogged(Shade(own, LightOf(rs)), rs, mountains ? 0.5f : 0.3f);
    plan.opaque = plan.color.a >= 1;
    plan.floor = std::min(pos.y, view.bottom()) - 1;
    plan.lowest = INFINITY;
    plan.first = ridgePoints.size();
    float start = view.left() - step;
    double perUnit = 6.0 / period;
    RidgeLine ridge((static_cast<double>(start) - pos.x) * perUnit, step * perUnit, layer.variant, mountains);
    float end = view.right() + step;
    for (float x = start; x <= end; x += step) {
      float y = pos.y + ridge.Next() * size.y;
      ridgePoints.push_back({x, y});
      plan.lowest = std::min(plan.lowest, y);
    }
    plan.count = ridgePoints.size() - plan.first;
    plan.index = static_cast<int>(layerPlans.size());
    item.layerPlan = plan.index;
    layerPlans.push_back(plan);
  }
  for (size_t k = 0; k < layerPlans.size(); ++k) layerPlans[k].solidTo = CoveredUpTo(k + 1, layerPlans[k].floor);
  PlanGroups(view);
  return CoveredUpTo(0, view.bottom());
}

void WorldRenderer::PlanGroups(const WorldView& view) {
  // Every layer has its points at the same x, so the groups line up across layers.
  groupLows.clear();
  groupBottoms.clear();
  groupCount = 0;
  if (layerPlans.empty() || layerPlans[0].count < 2) return;
  size_t columns = layerPlans[0].count - 1;
  groupCount = static_cast<int>((columns + LAYER_GROUP - 1) / LAYER_GROUP);
  for (const LayerPlan& plan : layerPlans) {
    const Vec2* points = ridgePoints.data() + plan.first;
    for (int g = 0; g < groupCount; ++g) {
      size_t from = static_cast<size_t>(g) * LAYER_GROUP, to = std::min(from + LAYER_GROUP, plan.count - 1);
      float low = INFINITY;
      for (size_t i = from; i <= to && i < plan.count; ++i) low = std::min(low, points[i].y);
      groupLows.push_back(low);
    }
  }
  float pixel = 1 / view.pixelsPerUnit;
  for (size_t k = 0; k < layerPlans.size(); ++k) {
    const LayerPlan& plan = layerPlans[k];
    for (int g = 0; g < groupCount; ++g) {
      float covered = CoveredUpTo(k + 1, plan.floor, g);
      groupBottoms.push_back(covered > plan.floor ? std::max(plan.floor, covered - pixel) : plan.floor);
    }
  }
  CoverByGround(view);
}

void WorldRenderer::CoverByGround(const WorldView& view) {
  // Ground drawn later hides the layers where one path's fill spans a whole group (within the view)
  // and reaches out of sight below it: they need not be drawn down past its lowest point there.
  groundLows.assign(static_cast<size_t>(groupCount), -INFINITY);
  const Vec2* points = ridgePoints.data() + layerPlans[0].first;
  size_t last = layerPlans[0].count - 1;
  float bottom = view.bottom() - 1;
  float x0 = points[0].x, width = points[std::min(LAYER_GROUP, last)].x - x0;
  float left = view.left(), right = view.right();
  for (const Item& item : items) {
    if (!item.terrain || !item.cache) continue;
    const TerrainRenderer& terrain = *static_cast<const TerrainRenderer*>(item.component);
    if (terrain.deck || terrain.fill.a < 1) continue;
    // The path's lowest point and whether its fill reaches out of sight, per group it passes; a
    // piece near a group's edge counts in both neighbours, whatever the rounding.
    // Only a path running left to right all along; its pieces in view lie among the samples in view.
    if (!item.cache->rising) continue;
    pathLows.assign(static_cast<size_t>(groupCount), INFINITY);
    const std::vector<SplineSample>& samples = item.cache->samples;
    float depth = terrain.depth;
    for (size_t i = item.samplesFrom + 1; i <= item.samplesTo; ++i) {
      Vec3 a = samples[i - 1].position, b = samples[i].position;
      if (b.x < left || a.x > right) continue;
      bool reaches = a.y - depth <= bottom && b.y - depth <= bottom;
      int g0 = std::max(static_cast<int>((std::max(a.x, left) - x0) / width) - 1, 0),
          g1 = std::min(static_cast<int>((std::min(b.x, right) - x0) / width) + 1, groupCount - 1);
      if (g1 < g0) continue;
      float lowest = std::min(a.y, b.y);
      if (!reaches) {
        std::fill(pathLows.begin() + g0, pathLows.begin() + g1 + 1, -INFINITY);
        continue;
      }
      for (int g = g0; g <= g1; ++g) {
        float& low = pathLows[static_cast<size_t>(g)];
        low = std::min(low, lowest);
      }
    }
    for (int g = 0; g < groupCount; ++g) {
      size_t from = static_cast<size_t>(g) * LAYER_GROUP, to = std::min(from + LAYER_GROUP, last);
      bool spans = samples.front().position.x <= std::max(points[from].x, left) &&
                   samples.back().position.x >= std::min(points[to].x, right);
      float& ground = groundLows[static_cast<size_t>(g)];
      if (spans) ground = std::max(ground, pathLows[static_cast<size_t>(g)]);
    }
  }
  float pixel = 1 / view.pixelsPerUnit;
  for (size_t k = 0; k < layerPlans.size(); ++k)
    for (int g = 0; g < groupCount; ++g) {
      float& bottom = groupBottoms[k * static_cast<size_t>(groupCount) + static_cast<size_t>(g)];
      bottom = std::max(bottom, groundLows[static_cast<size_t>(g)] - pixel);
    }
}

float WorldRenderer::CoveredUpTo(size_t from, float floor, int group) const {
  // Grows the covered span upwards while a layer reaches down into it.
  float covered = floor;
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t j = from; j < layerPlans.size(); ++j) {
      const LayerPlan& plan = layerPlans[j];
      if (!plan.opaque || plan.count < 2 || plan.floor > covered) continue;
      float lowest =
          group < 0 ? plan.lowest : groupLows[j * static_cast<size_t>(groupCount) + static_cast<size_t>(group)];
      if (lowest <= covered) continue;
      covered = lowest;
      grew = true;
    }
  }
  return covered;
}

void WorldRenderer::DrawSceneLayer(Painter& p, const LayerPlan& plan, const WorldView& view) {
  if (plan.count < 2) return;
  p.SetLight(1);  // lit by the ambience itself
  p.SetTransform(view.ToPixels());
  const Vec2* points = ridgePoints.data() + plan.first;
  // The ridge in strips reaching a little under its lowest point, the solid part in one fill from
  // half a pixel under that point (so no fill shows above the ridge) down to where later layers cover
  // it.
  float pixel = 1 / view.pixelsPerUnit;
  float solidTop = plan.lowest - 0.5f * pixel, stripBottom = plan.lowest - 2 * pixel;
  float solidBottom = plan.solidTo > plan.floor ? std::max(plan.floor, plan.solidTo - pixel) : plan.floor;
  if (!p.isSoftware()) {
    // Each group of columns only down to where later layers cover that group: less drawn twice.
    SkylineInGroups(p, points, plan.count,
                    groupBottoms.data() + static_cast<size_t>(plan.index) * static_cast<size_t>(groupCount), 0,
                    plan.color);
    return;
  }
  if (solidTop > solidBottom) p.Rect(points[0].x, solidBottom, points[plan.count - 1].x, solidTop, plan.color);
  for (size_t i = 1; i < plan.count; ++i) {
    Vec2 a = points[i - 1], b = points[i];
    p.Quad(a, b, {b.x, stripBottom}, {a.x, stripBottom}, plan.color);
  }
}

void WorldRenderer::SkylineInGroups(Painter& p, const Vec2* points, size_t count, const float* bases, float base,
                                    Color c) {
  for (size_t from = 0, g = 0; from + 1 < count; from += LAYER_GROUP, ++g) {
    size_t to = std::min(from + LAYER_GROUP, count - 1);
    p.Skyline(points + from, static_cast<int>(to - from + 1), bases ? bases[g] : base, c);
  }
}

WorldRenderer::TerrainCache& WorldRenderer::CacheOf(const SplineComputer& path) {
  TerrainCache& cache = terrainCache[&path];
  LifeToken life = path.lifeToken();
  bool same = !cache.life.owner_before(life) && !life.owner_before(cache.life);
  if (!same || cache.version != path.geometryVersion() || cache.samples.empty()) {
    cache.life = life;
    cache.version = path.geometryVersion();
    path.GetSamples(cache.samples, TERRAIN_SAMPLES_PER_SEGMENT);
    cache.postsMade = false;
    cache.left = INFINITY;
    cache.right = -INFINITY;
    cache.rising = true;
    for (size_t i = 0; i < cache.samples.size(); ++i) {
      float x = cache.samples[i].position.x;
      cache.left = std::min(cache.left, x);
      cache.right = std::max(cache.right, x);
      cache.rising = cache.rising && (i == 0 || x > cache.samples[i - 1].position.x);
    }
  }
  cache.seen = true;
  return cache;
}

void WorldRenderer::DrawTerrain(Painter& p, const Item& item, const WorldView& view, bool fillPass) {
  if (!item.cache) return;
  const TerrainRenderer& terrain = *static_cast<const TerrainRenderer*>(item.component);
  const SplineComputer* path = item.path;
  TerrainCache& cache = *item.cache;
  const std::vector<SplineSample>& samples = cache.samples;
  p.SetAlpha(1);
  float bottom = view.bottom() - 1;
  Affine toPixels = view.ToPixels();
  Color shade = Shade(terrain.fill, 0.8f);
  Color lip{std::min(terrain.top.r * 1.25f, 1.0f), std::min(terrain.top.g * 1.2f, 1.0f),
            std::min(terrain.top.b * 1.2f, 1.0f), terrain.top.a};
  // The samples in view, one strip each layer; past the ends the strips reach a little further, the
  // top layers further than the fill, so where two paths meet a neighbour's fill never shows through.
  size_t first = item.samplesFrom, last = item.samplesTo;
  if (first >= last) return;
  int count = static_cast<int>(last - first + 1);
  float overlap = 0.6f / view.pixelsPerUnit, topOverlap = 1.5f / view.pixelsPerUnit;
  // The path's line moved along its normals by `offset`, its ends pushed out by `reach`.
  auto line = [&](GrowBuffer<Vec2>& out, float offset, float reach) {
    Fit(out, static_cast<size_t>(count));
    const SplineSample* from = samples.data() + first;
    for (size_t i = 0; i < out.size(); ++i) out[i] = from[i].position.xy() + from[i].normal.xy() * offset;
    out[0] += (out[0] - out[1]).Normalized() * reach;
    out.back() += (out[out.size() - 1] - out[out.size() - 2]).Normalized() * reach;
  };
  p.SetTransform(toPixels);
  if (fillPass) {
    if (terrain.deck) return;
    // Down to the path's depth, or out of sight.
    line(bandUpper, 0, overlap);
    Fit(bandLower, bandUpper.size());
    bool flat = true, rising = true;
    for (size_t i = 0; i < bandUpper.size(); ++i) {
      Vec2 top = bandUpper[i];
      bandLower[i] = {top.x, std::min(std::max(top.y - terrain.depth, bottom), top.y)};
      flat = flat && bandLower[i].y == bottom;
      rising = rising && (i == 0 || top.x > bandUpper[i - 1].x);
    }
    // Reaching out of sight along a path that runs left to right: the same area in wide pieces.
    if (flat && rising && !p.isSoftware()) {
      SkylineInGroups(p, bandUpper.data(), bandUpper.size(), nullptr, bottom, terrain.fill);
      return;
    }
    p.Band(bandUpper.data(), bandLower.data(), count, terrain.fill);
    return;
  }
  auto band = [&](float from, float to, Color c) {
    line(bandUpper, from, topOverlap);
    line(bandLower, to, topOverlap);
    p.Band(bandUpper.data(), bandLower.data(), count, c);
  };
  if (terrain.deck) {
    band(0, -DECK_THICKNESS, PLANK);
    band(-DECK_THICKNESS + 0.03f, -DECK_THICKNESS - 0.03f, PLANK_DARK);
  } else {
    band(-GRASS, -(GRASS + 0.3f), shade);
    band(0, -GRASS, terrain.top);
    band(0.04f, -0.08f, lip);
  }
  if (!terrain.deck) return;
  p.SetTransform(toPixels);
  // Posts under the deck, spaced along its length (placed once per shape of the path).
  if (!cache.postsMade) {
    cache.postTops.clear();
    double length = path->CalculateLength();
    for (double d = 0.4; d < length; d += POST_SPACING) {
      SplineSample s = path->Evaluate(path->Travel(0, d));
      cache.postTops.push_back(s.position.xy() - s.normal.xy() * DECK_THICKNESS);
    }
    cache.postsMade = true;
  }
  float drop = std::min(terrain.depth, MAX_POST);
  float left = view.left() - 1, right = view.right() + 1;
  for (Vec2 top : cache.postTops) {
    if (top.x < left || top.x > right) continue;
    p.Rect(top.x - 0.12f, top.y - drop, top.x + 0.12f, top.y, PLANK_DARK);
    p.Line({top.x - 0.12f, top.y - 0.5f}, {top.x + 1.0f, top.y - 0.05f}, 0.08f, PLANK_DARK);
  }
}

void WorldRenderer::DrawShape(Painter& p, const Item& item, const WorldView& view, const RenderSettings& rs) {
  const ShapeRenderer& shape = *static_cast<const ShapeRenderer*>(item.component);
  if (shape.kind == ShapeKind::HillLayer || shape.kind == ShapeKind::MountainLayer) {
    if (item.layerPlan >= 0) DrawSceneLayer(p, layerPlans[static_cast<size_t>(item.layerPlan)], view);
    return;
  }
  const Affine& pose = item.pose;
  Vec2 at{pose.tx, pose.ty};
  p.SetTransform(view.ToPixels() * pose);
  p.SetAlpha(1);
  p.SetLight(IsBackground(shape.kind) || Glows(shape.kind) ? 1.0f : WorldLightOf(rs));
  ShapeLook look;
  look.kind = shape.kind;
  look.size = shape.size;
  look.centred = shape.centred;
  look.tint = shape.color;
  look.variant = shape.variant;
  look.time = static_cast<float>(now);
  look.seed = at.x * 0.37f + at.y * 0.11f;
  if (shape.kind == ShapeKind::Sun || shape.kind == ShapeKind::Moon || shape.kind == ShapeKind::Cloud) {
    // Heavenly bodies are part of the sky, so they take the fog too.
    look.tint = Fogged(look.tint, rs, shape.kind == ShapeKind::Cloud ? 0.15f : 0.0f);
  }
  if (shape.kind == ShapeKind::Rider) {
    // The rider's own colour, unless the scene tints her.
    rider.Draw(p, look, item.rider);
    return;
  }
  shapes.Draw(p, look);
}

}  // namespace frontend
