/*
 * Reads sky.json into a SkyContent and refuses values the sky could not work with. ParseSkyContent
 * goes through the file section by section; the orbit comes before the time points because
 * ReadTimePoints checks each point against the centre and radius already stored. The first failed
 * check throws, so a caller gets either a complete SkyContent or none.
 */
#include "scenes/sky_content.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/content.h"

namespace {

constexpr double GRID = 0.01;
// Well inside the time triggers' rounding, well above the error of reading the file's floats.
constexpr double GRID_TOLERANCE = 1e-4;
// A point on the 0.01 grid seldom lies exactly on the circle, so its distance from the centre may
// be off by one grid step.
constexpr float ORBIT_TOLERANCE = 0.01f;
constexpr float MAX_COORDINATE = 10000;
constexpr float MAX_SIZE = 1000;
constexpr size_t MAX_LAYERS = 16;

Vec2 PositiveSize(const ContentNode& n) { return n.AsSize(MAX_SIZE); }

// Compares v with the nearest multiple of GRID: 12.34 is practically on one and passes, while
// 12.345 is 0.005 away and fails. A NaN fails too, since the comparison is false.
bool OnGrid(double v) { return std::fabs(v - std::nearbyint(v / GRID) * GRID) < GRID_TOLERANCE; }

// Degrees the sun turns (clockwise) from a to b, in (0, 360].
double ClockwiseGap(Vec2 a, Vec2 b) {
  // atan2 angles grow counterclockwise, so from - to is the clockwise turn. Adding 720 keeps the
  // value given to fmod positive: from 0 to 90 degrees gives 630, which leaves 270.
  double from = std::atan2(a.y, a.x) * 180.0 / 3.14159265358979323846;
  double to = std::atan2(b.y, b.x) * 180.0 / 3.14159265358979323846;
  double gap = std::fmod(from - to + 720.0, 360.0);
  // Two points in the same direction count as a full turn, not as zero, so a repeated point fails
  // the sum check in ReadTimePoints.
  return gap <= 0 ? gap + 360.0 : gap;
}

std::vector<Color> ReadPalette(const ContentNode& palettes, std::string_view name) {
  ContentNode list = palettes[name];
  std::vector<Color> colors;
  for (const ContentNode& c : list.AsArray(4)) colors.push_back(c.AsColor());
  if (colors.size() < 3) list.Fail("a palette needs sky, equator and fog colours");
  return colors;
}

// There is no return after the last Fail: the function relies on it throwing.
ShapeKind ReadLayerKind(const ContentNode& n) {
  std::string s = n.Get<std::string>();
  if (s == "HillLayer") return ShapeKind::HillLayer;
  if (s == "MountainLayer") return ShapeKind::MountainLayer;
  if (s == "Cloud") return ShapeKind::Cloud;
  n.Fail("expected HillLayer, MountainLayer or Cloud");
}

void ReadTimePoints(SkyContent& c, const ContentNode& points) {
  // The names are checked by hand so that a "comment" key may stand beside the phases.
  std::vector<std::string_view> names(TIME_EVENT_NAMES.begin(), TIME_EVENT_NAMES.end());
  for (const auto& [key, node] : points.AsObject())
    if (key != "comment" && std::find(names.begin(), names.end(), key) == names.end()) node.Fail("unknown field");
  for (int i = 0; i < TIME_EVENT_COUNT; ++i) {
    ContentNode p = points[TIME_EVENT_NAMES[static_cast<size_t>(i)]];
    Vec2 offset = p.AsVec2();
    if (std::fabs(offset.Length() - c.radius) > ORBIT_TOLERANCE) p.Fail("the point must lie on the sun's orbit");
    // Added in double because floats near 1500 are about 0.00012 apart, coarser than
    // GRID_TOLERANCE.
    double worldX = static_cast<double>(c.centre.x) + offset.x;
    double worldY = static_cast<double>(c.centre.y) + offset.y;
    if (!OnGrid(worldX) || !OnGrid(worldY)) p.Fail("the point must lie on the 0.01 grid");
    c.timePoints[static_cast<size_t>(i)] = offset;
  }
  // The gaps from each phase to the next, and from the last back to the first, add up to whole
  // turns. Seven evenly spaced points in order give 7 * 51.4 = 360; swapping two neighbours gives
  // 720 and is refused.
  double turn = 0;
  for (int i = 0; i < TIME_EVENT_COUNT; ++i)
    turn += ClockwiseGap(c.timePoints[static_cast<size_t>(i)],
                         c.timePoints[static_cast<size_t>((i + 1) % TIME_EVENT_COUNT)]);
  if (std::fabs(turn - 360.0) > 1e-3) points.Fail("the sun, turning clockwise, must meet the points in phase order");
}

}  // namespace

SkyContent LoadSkyContent(const std::filesystem::path& dir) {
  return ParseSkyContent(ContentFile::Load(dir / "sky.json").Root());
}

SkyContent ParseSkyContent(const ContentNode& root) {
  root.CheckFields({"orbit", "timePoints", "palettes", "view", "layers"});
  SkyContent c;
  ContentNode orbit = root["orbit"];
  orbit.CheckFields({"centre", "radius", "sunRadius", "triggerSize"});
  c.centre = orbit["centre"].AsVec2();
  // Written as a negated range test so that a NaN is refused as well.
  if (!(std::fabs(c.centre.x) <= MAX_COORDINATE && std::fabs(c.centre.y) <= MAX_COORDINATE))
    orbit["centre"].Fail("coordinates must lie within -10000..10000");
  if (!OnGrid(c.centre.x) || !OnGrid(c.centre.y)) orbit["centre"].Fail("the centre must lie on the 0.01 grid");
  c.radius = orbit["radius"].Get<float>();
  // At 1 degree/s a 0.025 s step turns the sun 0.000436 radians; at radius 22.9 that is 0.00999
  // units, just under the 0.01 rounding step, while at 23 it would be over.
  if (c.radius <= 0 || c.radius > SkyContent::MAX_RADIUS) orbit["radius"].Fail("must be above 0 and at most 22.9");
  c.sunRadius = orbit["sunRadius"].Get<float>();
  if (!(c.sunRadius > 0 && c.sunRadius <= MAX_SIZE)) orbit["sunRadius"].Fail("must be above 0 and at most 1000");
  c.triggerSize = orbit["triggerSize"].AsVec2();
  // Called only for its size check; the result is not needed.
  PositiveSize(orbit["triggerSize"]);
  ReadTimePoints(c, root["timePoints"]);

  ContentNode palettes = root["palettes"];
  palettes.CheckFields({"Dawn", "Day", "Dusk", "DuskToNight1", "DuskToNight2", "Night"});
  c.dawn = ReadPalette(palettes, "Dawn");
  c.day = ReadPalette(palettes, "Day");
  c.dusk = ReadPalette(palettes, "Dusk");
  c.duskToNight1 = ReadPalette(palettes, "DuskToNight1");
  c.duskToNight2 = ReadPalette(palettes, "DuskToNight2");
  c.night = ReadPalette(palettes, "Night");

  ContentNode view = root["view"];
  view.CheckFields({"offset", "scale", "depth", "sunSize", "moonSize"});
  c.viewOffset = view["offset"].AsVec2();
  c.viewScale = view["scale"].GetInRange(0.001f, 100.0f);
  c.viewDepth = view["depth"].GetInRange(0.0f, MAX_SIZE);
  c.sunSize = PositiveSize(view["sunSize"]);
  c.moonSize = PositiveSize(view["moonSize"]);

  for (const ContentNode& l : root["layers"].AsArray(MAX_LAYERS)) {
    l.CheckFields({"name", "kind", "speed", "position", "size", "color", "depth", "sortingOrder"});
    SkyLayer layer;
    layer.name = l["name"].GetName();
    layer.kind = ReadLayerKind(l["kind"]);
    layer.speed = l["speed"].GetInRange(0.0f, 100.0f);
    layer.position = l["position"].AsVec2();
    layer.size = PositiveSize(l["size"]);
    layer.color = l["color"].AsColor();
    layer.depth = l["depth"].GetInRange(0.0f, MAX_SIZE);
    layer.sortingOrder = l["sortingOrder"].GetInRange(-10000, 10000);
    c.layers.push_back(layer);
  }
  return c;
}
