/*
 * Reads the content files into one GameContent, checking each value as it is read, so that the run
 * can be built without further checks of ranges or names. Files() lists one reader per file, and
 * Load runs them in that order on the same object. The order matters, since later readers check
 * against what earlier ones stored: segment triggers name environment tricks, the catalogue is
 * matched with the powerups, and levels refer to segments. A reader run without its predecessors
 * skips those cross-checks.
 */
#include "scenes/game_content.h"

#include <algorithm>
#include <set>

#include "common/environment_event.h"
#include "common/game_element_type.h"
#include "platform/storage/world_variable_store.h"
#include "scenes/track_life_templates.h"

namespace {

// Caps that keep a segment cheap to lay and every frame cheap to run; the shipped ones use a fraction.
constexpr size_t MAX_TEMPLATES = 256;
constexpr size_t MAX_POINTS = 256;
constexpr size_t MAX_ELEMENTS_PER_SEGMENT = 64;
constexpr size_t MAX_TRIGGERS_PER_SEGMENT = 16;
constexpr int MAX_SEGMENT_COUNT_LIMIT = 20;
// Segment coordinates, in world units: a segment is tens of units long.
constexpr float MAX_COORDINATE = 10000;
constexpr float MAX_HEIGHT = 100;
constexpr float MAX_SPEED = 200;
constexpr float MAX_SECONDS = 600;
constexpr int MAX_GEMS = 100000;
constexpr size_t MAX_ENVIRONMENT_TRICKS = 16;
constexpr int MAX_TRICK_SCORE = 1000000;

// Names must match exactly, case included. Anything else is an error, so None does not reach a
// loaded trick.
SwipeDirection ParseSwipe(const ContentNode& n) {
  std::string s = n.Get<std::string>();
  if (s == "Up") return SwipeDirection::Up;
  if (s == "Down") return SwipeDirection::Down;
  if (s == "Left") return SwipeDirection::Left;
  if (s == "Right") return SwipeDirection::Right;
  n.Fail("expected Up, Down, Left or Right");
  return SwipeDirection::None;
}

TrickType ReadTrickType(const ContentNode& n) {
  if (auto type = ParseTrickType(n.Get<std::string>())) return *type;
  n.Fail("expected Selfie, Wave, Relax or FlyingKiss");
}

// Returns the text only when it is one of the names; otherwise the error lists the accepted names,
// joined by commas, so the content can be corrected from the message.
template <size_t N>
std::string ReadKnownName(const ContentNode& n, const std::array<std::string_view, N>& names, const char* what) {
  std::string text = n.Get<std::string>();
  if (std::find(names.begin(), names.end(), text) != names.end()) return text;
  std::string known;
  for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  n.Fail("unknown " + std::string(what) + " (expected one of " + known + ")");
}

Vec2 ReadPoint(const ContentNode& n) {
  Vec2 p = n.AsVec2();
  // Written as a negated "lies within" test so that NaN, which fails every comparison, is rejected
  // too. The plain test for a value above the limit would let it through.
  if (!(std::fabs(p.x) <= MAX_COORDINATE && std::fabs(p.y) <= MAX_COORDINATE)) {
    n.Fail("coordinates must lie within -10000..10000");
  }
  return p;
}

std::vector<Vec2> ParsePoints(const ContentNode& list) {
  std::vector<Vec2> points;
  for (const ContentNode& p : list.AsArray(MAX_POINTS)) points.push_back(ReadPoint(p));
  if (points.size() < 2) list.Fail("a path needs at least two points");
  // Each x must be strictly greater than the one before: 0, 5, 9 passes, while 0, 5, 5 fails at
  // the third point. Vertical steps and paths that turn back are therefore ruled out.
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i].x <= points[i - 1].x) list[i].Fail("points must run left to right");
  return points;
}

// For values that must be above zero: 0.001 is the smallest accepted, so zero and negative numbers
// are errors.
float Positive(const ContentNode& n, float max) { return n.GetInRange(0.001f, max); }

void LoadPelka(GameContent& c, const ContentNode& root) {
  root.CheckFields({"pelka", "physics", "slope", "boost", "continue", "timer", "results", "crash"});
  ContentNode pelka = root["pelka"];
  pelka.CheckFields({"defaultSpeed", "jumpStrength"});
  c.pelka.defaultSpeed = Positive(pelka["defaultSpeed"], MAX_SPEED);
  c.pelka.jumpStrength = Positive(pelka["jumpStrength"], MAX_SPEED);
  ContentNode physics = root["physics"];
  physics.CheckFields({"gravity"});
  // Gravity has to be negative; neither zero nor an upward pull is accepted.
  c.gravity = physics["gravity"].GetInRange(-200.0f, -0.001f);
  ContentNode slope = root["slope"];
  slope.CheckFields({"accelerateThreshold", "deccelerateThreshold", "maxAccelerationValue", "accelerationRate",
                     "maxDeccelerationValue", "deccelerationRate"});
  c.slope.accelerateThreshold = slope["accelerateThreshold"].GetInRange(0.0f, 90.0f);
  c.slope.deccelerateThreshold = slope["deccelerateThreshold"].GetInRange(0.0f, 90.0f);
  c.slope.maxAccelerationValue = slope["maxAccelerationValue"].GetInRange(0.0f, MAX_SPEED);
  c.slope.accelerationRate = slope["accelerationRate"].GetInRange(0.0f, MAX_SPEED);
  c.slope.maxDeccelerationValue = slope["maxDeccelerationValue"].GetInRange(0.0f, MAX_SPEED);
  c.slope.deccelerationRate = slope["deccelerationRate"].GetInRange(0.0f, MAX_SPEED);
  ContentNode boost = root["boost"];
  boost.CheckFields({"maxSpeed", "accelerationTime"});
  c.boostMaxSpeed = Positive(boost["maxSpeed"], MAX_SPEED);
  c.boostAccelerationTime = boost["accelerationTime"].GetInRange(0.0f, MAX_SECONDS);
  ContentNode cont = root["continue"];
  cont.CheckFields({"initialGemCost", "isIncremental", "gemIncrement"});
  c.continueConfig.initialGemCost = cont["initialGemCost"].GetInRange(0, MAX_GEMS);
  c.continueConfig.isIncremental = cont["isIncremental"].Get<bool>();
  c.continueConfig.gemIncrement = cont["gemIncrement"].GetInRange(0, MAX_GEMS);
  ContentNode timer = root["timer"];
  timer.CheckFields({"continueSeconds"});
  c.continueSeconds = Positive(timer["continueSeconds"], MAX_SECONDS);
  // Without a "crash" section the defaults of GameContent stay in place, a scale of 0.35 for 0.5
  // seconds.
  if (auto crash = root.Optional("crash")) {
    crash->CheckFields({"slowMotionScale", "slowMotionSeconds"});
    // Kept above 0 and at most 1, so a crash can slow time but neither stop it nor speed it up.
    c.crashSlowMotion.timeScale = Positive((*crash)["slowMotionScale"], 1.0f);
    c.crashSlowMotion.seconds = (*crash)["slowMotionSeconds"].GetInRange(0.0f, MAX_SECONDS);
  }
  ContentNode results = root["results"];
  results.CheckFields({"uiElementShowDuration", "textTweenDuration", "tweenStartPercent", "starThresholds"});
  c.results.uiElementShowDuration = results["uiElementShowDuration"].GetInRange(0.0f, MAX_SECONDS);
  c.results.textTweenDuration = results["textTweenDuration"].GetInRange(0.0f, MAX_SECONDS);
  c.results.tweenStartPercent = results["tweenStartPercent"].GetInRange(0.0f, 1.0f);
  if (auto stars = results.Optional("starThresholds")) {
    // The defaults must go first, or the file's values would be compared with and added after
    // 15000. An empty list in the file leaves no thresholds at all.
    c.results.starThresholds.clear();
    for (const ContentNode& s : stars->AsArray(8)) {
      int threshold = s.GetInRange(1, 1000000000);
      // An equal value fails as well: 2000, 6000 passes, 2000, 2000 does not.
      if (!c.results.starThresholds.empty() && threshold <= c.results.starThresholds.back())
        s.Fail("thresholds must rise");
      c.results.starThresholds.push_back(threshold);
    }
  }
}

// Tricks the track grants (a ramp's flight): no swipe, no animation time; segment triggers name them.
void LoadEnvironmentTricks(GameContent& c, const ContentNode& list) {
  for (const ContentNode& t : list.AsArray(MAX_ENVIRONMENT_TRICKS)) {
    t.CheckFields({"trickName", "trickType", "boostDuration", "score"});
    TrickData d;
    d.id = static_cast<int>(c.tricks.size() + c.environmentTricks.size());
    d.trickName = t["trickName"].GetName();
    // Triggers find these tricks by name alone, so a name may occur only once. The check runs
    // before the trick is added, or it would find itself.
    if (c.FindEnvironmentTrick(d.trickName)) t["trickName"].Fail("two environment tricks share this name");
    d.trickType = ReadTrickType(t["trickType"]);
    d.boostDuration = t["boostDuration"].GetInRange(0.0f, MAX_SECONDS);
    d.score = t["score"].GetInRange(0, MAX_TRICK_SCORE);
    c.environmentTricks.push_back(d);
  }
}

void LoadTricks(GameContent& c, const ContentNode& root) {
  root.CheckFields({"tricks", "environmentTricks"});
  if (auto environment = root.Optional("environmentTricks")) LoadEnvironmentTricks(c, *environment);
  // Tells LoadSegmentParts that trick names can be checked now. It is set even when the file has
  // no environment tricks, so a trigger naming one is then an error.
  c.tricksLoaded = true;
  // Indexed by the direction's enum value, so Up, Down, Left and Right must stay within 0..3. One
  // trick per direction also explains the limit of four tricks below.
  bool used[4] = {};
  std::set<int> ids;
  for (const ContentNode& t : root["tricks"].AsArray(4)) {
    t.CheckFields({"id", "trickName", "trickType", "time", "boostDuration", "score", "inputMapping"});
    TrickData d;
    d.id = t["id"].GetInRange(0, 1000);
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(d.id).second) t["id"].Fail("two tricks share this id");
    d.trickName = t["trickName"].GetName();
    d.trickType = ReadTrickType(t["trickType"]);
    d.time = Positive(t["time"], 10.0f);
    d.boostDuration = t["boostDuration"].GetInRange(0.0f, MAX_SECONDS);
    d.score = t["score"].GetInRange(0, MAX_TRICK_SCORE);
    d.inputMapping = ParseSwipe(t["inputMapping"]);
    bool& slot = used[static_cast<int>(d.inputMapping)];
    if (slot) t["inputMapping"].Fail("two tricks share this swipe direction");
    slot = true;
    c.tricks.push_back(d);
  }
}

// Where a spawner or trigger may stand along a segment: from its start to the end of its last path.
void CheckAlong(const ContentNode& x, const SegmentTemplate& s) {
  // The path after the gap uses the same local space, so the ends compare directly: a first path
  // ending at 40 and a gap path ending at 70 give 70. gapPoints is touched only with a gap, since
  // back() on an empty vector is undefined.
  float end = std::max(s.points.back().x, s.withGap ? s.gapPoints.back().x : s.points.back().x);
  float at = x.Get<float>();
  // Negated like the test in ReadPoint, to reject NaN. The message can say 0 because LoadSegment
  // has already required the first point to lie there.
  if (!(at >= s.points.front().x && at <= end)) x.Fail("must lie along the segment, within 0.." + std::to_string(end));
}

// Needs the segment's points and gap filled in beforehand, because CheckAlong measures against
// them.
void LoadSegmentParts(const GameContent& c, SegmentTemplate& s, const ContentNode& t) {
  if (auto elements = t.Optional("elements"))
    for (const ContentNode& e : elements->AsArray(MAX_ELEMENTS_PER_SEGMENT)) {
      e.CheckFields({"type", "x", "y", "randomize"});
      std::string type = ReadKnownName(e["type"], GAME_ELEMENT_NAMES, "element type");
      CheckAlong(e["x"], s);
      s.elements.push_back(
          {type, {e["x"].Get<float>(), e["y"].GetInRange(-MAX_HEIGHT, MAX_HEIGHT)}, e.GetOr("randomize", false)});
    }
  if (auto triggers = t.Optional("triggers"))
    for (const ContentNode& e : triggers->AsArray(MAX_TRIGGERS_PER_SEGMENT)) {
      e.CheckFields({"event", "x", "y", "w", "h", "trick"});
      std::string event = ReadKnownName(e["event"], ENVIRONMENT_EVENT_NAMES, "environment event");
      CheckAlong(e["x"], s);
      // Only the trigger's centre has to lie along the segment. One centred on the very end with a
      // width of 10 reaches 5 units past it.
      s.triggers.push_back({event,
                            {e["x"].Get<float>(), e["y"].GetInRange(-MAX_HEIGHT, MAX_HEIGHT)},
                            {Positive(e["w"], MAX_HEIGHT), Positive(e["h"], MAX_HEIGHT)}});
      if (auto trick = e.Optional("trick")) {
        s.triggers.back().trick = trick->Get<std::string>();
        // Checked against tricks.json when it is part of the load (a reader of this file alone cannot).
        if (c.tricksLoaded && !c.FindEnvironmentTrick(s.triggers.back().trick))
          trick->Fail("no environment trick of this name");
      }
    }
}

// Reads the paths first and the parts that stand on them last; both path lists are in the
// segment's own space.
SegmentTemplate LoadSegment(const GameContent& c, const ContentNode& t) {
  t.CheckFields({"name", "points", "gap", "scenery", "elements", "triggers"});
  SegmentTemplate s;
  s.name = t["name"].GetName();
  s.points = ParsePoints(t["points"]);
  if (s.points.front().x != 0) t["points"][0].Fail("a segment's first point lies at x = 0");
  if (auto gap = t.Optional("gap")) {
    gap->CheckFields({"points", "from", "to"});
    s.withGap = true;
    s.gapPoints = ParsePoints((*gap)["points"]);
    s.gapFrom = (*gap)["from"].GetInRange(-MAX_COORDINATE, MAX_COORDINATE);
    s.gapTo = (*gap)["to"].GetInRange(-MAX_COORDINATE, MAX_COORDINATE);
    // A gap of zero width is refused too.
    if (s.gapTo <= s.gapFrom) (*gap)["to"].Fail("the gap must end after it starts");
  }
  if (auto scenery = t.Optional("scenery")) s.scenery = ReadKnownName(*scenery, SCENERY_NAMES, "scenery");
  LoadSegmentParts(c, s, t);
  return s;
}

void LoadSegments(GameContent& c, const ContentNode& root) {
  root.CheckFields({"segmentCountLimit", "tutorial", "templates"});
  c.segmentCountLimit = root["segmentCountLimit"].GetInRange(2, MAX_SEGMENT_COUNT_LIMIT);
  for (const ContentNode& t : root["templates"].AsArray(MAX_TEMPLATES)) {
    SegmentTemplate s = LoadSegment(c, t);
    // Looked up before the segment is stored, so a match is always an earlier template.
    if (c.FindSegment(s.name)) t["name"].Fail("two segment templates share this name");
    c.segments.push_back(std::move(s));
  }
  if (c.segments.empty()) root["templates"].Fail("at least one segment template is needed");
  // Read after all the templates, so the tutorial may name any of them wherever it stands in the
  // file. The names keep their order, and one may appear more than once.
  if (auto tutorial = root.Optional("tutorial"))
    for (const ContentNode& n : tutorial->AsArray(MAX_TEMPLATES)) {
      std::string name = n.Get<std::string>();
      if (!c.FindSegment(name)) n.Fail("no segment template of this name");
      c.tutorialSegments.push_back(name);
    }
}

void LoadWorldVariables(GameContent& c, const ContentFile& file) {
  ContentNode root = file.Root();
  root.CheckFields({"variables"});
  // The result is dropped; the call is made only so that a bad file fails during loading.
  WorldVariableStore::ParseConfigs(root["variables"]);  // the store reads them again when the scene starts
  c.worldVariables = file;
}

// The catalogue comes after the powerups: every powerup's product must have an upgrade chain, and
// its durations must cover every level the chain can reach.
void LoadCatalogue(GameContent& c, const ContentNode& root) {
  c.store = ParseStoreContent(root);
  for (const PowerupTuning& t : c.powerups.powerups) {
    if (t.productID.empty()) continue;  // the powerups were not read (a single file checked alone)
    const StoreProduct* product = c.store.catalogue.Find(t.productID);
    if (!product)
      root["groups"].Fail("no product " + t.productID + " for the powerup " +
                          std::string(PowerupTypeName(t.powerupType)));
    // Counts the upgrades that follow the product, not the product itself, hence the extra one in
    // the next test: a chain of 3 upgrades has 4 levels and needs at least 4 durations. Spare
    // durations are accepted.
    std::size_t levels = c.store.catalogue.UpgradesAfter(t.productID).size();
    if (t.levelsDuration.size() < levels + 1)
      root["groups"].Fail("the upgrade chain of " + t.productID + " has " + std::to_string(levels) +
                          " levels, more than powerups.json gives durations for");
  }
}

// Segment names are checked against segments.json when it is part of the load.
void LoadLevels(GameContent& c, const ContentFile& f) {
  // Stays empty when no segments were read, which tells the parser that there is nothing to check
  // names against.
  std::function<bool(const std::string&)> known;
  // The lambda holds a reference to c, so it must not be kept longer than c lives.
  if (!c.segments.empty()) known = [&c](const std::string& name) { return c.FindSegment(name) != nullptr; };
  c.levels = LevelMapContent::Parse(f.Root(), known);
}

}  // namespace

const std::vector<GameContent::FileReader>& GameContent::Files() {
  static const std::vector<FileReader> files = {
      {"pelka.json", [](GameContent& c, const ContentFile& f) { LoadPelka(c, f.Root()); }},
      {"tricks.json", [](GameContent& c, const ContentFile& f) { LoadTricks(c, f.Root()); }},
      {"segments.json", [](GameContent& c, const ContentFile& f) { LoadSegments(c, f.Root()); }},
      {"missions.json", [](GameContent& c, const ContentFile& f) { c.missions = MissionContent::Parse(f.Root()); }},
      {"track_life.json", [](GameContent& c, const ContentFile& f) { c.trackLife = ParseTrackLifeContent(f.Root()); }},
      {"sky.json", [](GameContent& c, const ContentFile& f) { c.sky = ParseSkyContent(f.Root()); }},
      {"powerups.json", [](GameContent& c, const ContentFile& f) { c.powerups = ParsePowerupContent(f.Root()); }},
      {"world_variables.json", LoadWorldVariables},
      {"catalogue.json", [](GameContent& c, const ContentFile& f) { LoadCatalogue(c, f.Root()); }},
      {"levels.json", LoadLevels},
  };
  return files;
}

// Null when there is no such trick. The pointer leads into the vector, so adding another trick can
// invalidate it.
const TrickData* GameContent::FindEnvironmentTrick(const std::string& name) const {
  for (const TrickData& t : environmentTricks)
    if (t.trickName == name) return &t;
  return nullptr;
}

// Returns null for an unknown name; the loaders rely on that to detect both duplicates and bad
// references. As above, the pointer lasts only while the vector is unchanged.
const SegmentTemplate* GameContent::FindSegment(const std::string& name) const {
  for (const auto& s : segments)
    if (s.name == name) return &s;
  return nullptr;
}

GameContent GameContent::Load(const std::filesystem::path& dir) {
  GameContent c;
  // The first error leaves by exception, so a caller never receives half-read content.
  for (const FileReader& file : Files()) file.read(c, ContentFile::Load(dir / file.name));
  return c;
}
