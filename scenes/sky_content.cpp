#include "scenes/sky_content.h"

#include <cmath>

#include "platform/core/content.h"

namespace {

constexpr double GRID = 0.01;
// Well inside the time triggers' rounding, well above the error of reading the file's floats.
constexpr double GRID_TOLERANCE = 1e-4;
constexpr float ORBIT_TOLERANCE = 0.01f;

bool OnGrid(double v) { return std::fabs(v - std::nearbyint(v / GRID) * GRID) < GRID_TOLERANCE; }

// Degrees the sun turns (clockwise) from a to b, in (0, 360].
double ClockwiseGap(Vec2 a, Vec2 b) {
  double from = std::atan2(a.y, a.x) * 180.0 / 3.14159265358979323846;
  double to = std::atan2(b.y, b.x) * 180.0 / 3.14159265358979323846;
  double gap = std::fmod(from - to + 720.0, 360.0);
  return gap <= 0 ? gap + 360.0 : gap;
}

std::vector<Color> ReadPalette(const ContentNode& palettes, std::string_view name) {
  ContentNode list = palettes[name];
  std::vector<Color> colors;
  for (const ContentNode& c : list.AsArray()) colors.push_back(c.AsColor());
  if (colors.size() < 3) list.Fail("a palette needs sky, equator and fog colours");
  return colors;
}

ShapeKind ReadLayerKind(const ContentNode& n) {
  std::string s = n.Get<std::string>();
  if (s == "HillLayer") return ShapeKind::HillLayer;
  if (s == "MountainLayer") return ShapeKind::MountainLayer;
  if (s == "Cloud") return ShapeKind::Cloud;
  n.Fail("expected HillLayer, MountainLayer or Cloud");
}

void ReadTimePoints(SkyContent& c, const ContentNode& points) {
  for (int i = 0; i < TIME_EVENT_COUNT; ++i) {
    ContentNode p = points[TIME_EVENT_NAMES[static_cast<size_t>(i)]];
    Vec2 offset = p.AsVec2();
    if (std::fabs(offset.Length() - c.radius) > ORBIT_TOLERANCE) p.Fail("the point must lie on the sun's orbit");
    double worldX = static_cast<double>(c.centre.x) + offset.x;
    double worldY = static_cast<double>(c.centre.y) + offset.y;
    if (!OnGrid(worldX) || !OnGrid(worldY)) p.Fail("the point must lie on the 0.01 grid");
    c.timePoints[static_cast<size_t>(i)] = offset;
  }
  double turn = 0;
  for (int i = 0; i < TIME_EVENT_COUNT; ++i)
    turn += ClockwiseGap(c.timePoints[static_cast<size_t>(i)], c.timePoints[static_cast<size_t>((i + 1) % TIME_EVENT_COUNT)]);
  if (std::fabs(turn - 360.0) > 1e-3) points.Fail("the sun, turning clockwise, must meet the points in phase order");
}

}  // namespace

SkyContent LoadSkyContent(const std::filesystem::path& dir) {
  ContentFile file = ContentFile::Load(dir / "sky.json");
  ContentNode root = file.Root();
  SkyContent c;
  ContentNode orbit = root["orbit"];
  c.centre = orbit["centre"].AsVec2();
  if (!OnGrid(c.centre.x) || !OnGrid(c.centre.y)) orbit["centre"].Fail("the centre must lie on the 0.01 grid");
  c.radius = orbit["radius"].Get<float>();
  if (c.radius <= 0 || c.radius > SkyContent::MAX_RADIUS) orbit["radius"].Fail("must be above 0 and at most 22.9");
  c.sunRadius = orbit["sunRadius"].Get<float>();
  if (c.sunRadius <= 0) orbit["sunRadius"].Fail("must be positive");
  c.triggerSize = orbit["triggerSize"].AsVec2();
  if (c.triggerSize.x <= 0 || c.triggerSize.y <= 0) orbit["triggerSize"].Fail("sizes must be positive");
  ReadTimePoints(c, root["timePoints"]);

  ContentNode palettes = root["palettes"];
  c.dawn = ReadPalette(palettes, "Dawn");
  c.day = ReadPalette(palettes, "Day");
  c.dusk = ReadPalette(palettes, "Dusk");
  c.duskToNight1 = ReadPalette(palettes, "DuskToNight1");
  c.duskToNight2 = ReadPalette(palettes, "DuskToNight2");
  c.night = ReadPalette(palettes, "Night");

  ContentNode view = root["view"];
  c.viewOffset = view["offset"].AsVec2();
  c.viewScale = view["scale"].Get<float>();
  c.viewDepth = view["depth"].Get<float>();
  c.sunSize = view["sunSize"].AsVec2();
  c.moonSize = view["moonSize"].AsVec2();

  for (const ContentNode& l : root["layers"].AsArray()) {
    SkyLayer layer;
    layer.name = l["name"].Get<std::string>();
    layer.kind = ReadLayerKind(l["kind"]);
    layer.speed = l["speed"].Get<float>();
    if (layer.speed < 0) l["speed"].Fail("must not be negative");
    layer.position = l["position"].AsVec2();
    layer.size = l["size"].AsVec2();
    layer.color = l["color"].AsColor();
    layer.depth = l["depth"].Get<float>();
    layer.sortingOrder = l["sortingOrder"].Get<int>();
    c.layers.push_back(layer);
  }
  return c;
}
