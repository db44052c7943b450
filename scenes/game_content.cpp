#include "scenes/game_content.h"

namespace {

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

std::vector<Vec2> ParsePoints(const ContentNode& list) {
  std::vector<Vec2> points;
  for (const ContentNode& p : list.AsArray()) points.push_back(p.AsVec2());
  if (points.size() < 2) list.Fail("a path needs at least two points");
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i].x <= points[i - 1].x) list[i].Fail("points must run left to right");
  return points;
}

void LoadPelka(GameContent& c, const ContentNode& root) {
  ContentNode pelka = root["pelka"];
  c.pelka.defaultSpeed = pelka["defaultSpeed"].Get<float>();
  c.pelka.jumpStrength = pelka["jumpStrength"].Get<float>();
  c.gravity = root["physics"]["gravity"].Get<float>();
  ContentNode slope = root["slope"];
  c.slope.accelerateThreshold = slope["accelerateThreshold"].Get<float>();
  c.slope.deccelerateThreshold = slope["deccelerateThreshold"].Get<float>();
  c.slope.maxAccelerationValue = slope["maxAccelerationValue"].Get<float>();
  c.slope.accelerationRate = slope["accelerationRate"].Get<float>();
  c.slope.maxDeccelerationValue = slope["maxDeccelerationValue"].Get<float>();
  c.slope.deccelerationRate = slope["deccelerationRate"].Get<float>();
  c.boostMaxSpeed = root["boost"]["maxSpeed"].Get<float>();
  c.boostAccelerationTime = root["boost"]["accelerationTime"].Get<float>();
  ContentNode cont = root["continue"];
  c.continueConfig.initialGemCost = cont["initialGemCost"].Get<int>();
  c.continueConfig.isIncremental = cont["isIncremental"].Get<bool>();
  c.continueConfig.gemIncrement = cont["gemIncrement"].Get<int>();
  c.continueSeconds = root["timer"]["continueSeconds"].Get<float>();
  if (c.continueSeconds <= 0) root["timer"]["continueSeconds"].Fail("must be positive");
  ContentNode results = root["results"];
  c.results.uiElementShowDuration = results["uiElementShowDuration"].Get<float>();
  c.results.textTweenDuration = results["textTweenDuration"].Get<float>();
  c.results.tweenStartPercent = results["tweenStartPercent"].Get<float>();
  if (auto stars = results.Optional("starThresholds")) {
    c.results.starThresholds.clear();
    for (const ContentNode& s : stars->AsArray()) c.results.starThresholds.push_back(s.Get<int>());
  }
}

void LoadTricks(GameContent& c, const ContentNode& root) {
  bool used[4] = {};
  for (const ContentNode& t : root["tricks"].AsArray()) {
    TrickData d;
    d.id = t["id"].Get<int>();
    d.trickName = t["trickName"].Get<std::string>();
    d.trickType = ReadTrickType(t["trickType"]);
    d.time = t["time"].Get<float>();
    if (d.time <= 0) t["time"].Fail("a trick's time must be positive");
    d.boostDuration = t["boostDuration"].Get<float>();
    d.score = t["score"].Get<int>();
    d.inputMapping = ParseSwipe(t["inputMapping"]);
    bool& slot = used[static_cast<int>(d.inputMapping)];
    if (slot) t["inputMapping"].Fail("two tricks share this swipe direction");
    slot = true;
    c.tricks.push_back(d);
  }
}

void LoadSegments(GameContent& c, const ContentNode& root) {
  c.segmentCountLimit = root["segmentCountLimit"].Get<int>();
  if (c.segmentCountLimit < 2) root["segmentCountLimit"].Fail("must be at least 2");
  for (const ContentNode& t : root["templates"].AsArray()) {
    SegmentTemplate s;
    s.name = t["name"].Get<std::string>();
    s.points = ParsePoints(t["points"]);
    if (s.points.front().x != 0) t["points"][0].Fail("a segment's first point lies at x = 0");
    if (auto gap = t.Optional("gap")) {
      s.withGap = true;
      s.gapPoints = ParsePoints((*gap)["points"]);
      s.gapFrom = (*gap)["from"].Get<float>();
      s.gapTo = (*gap)["to"].Get<float>();
      if (s.gapTo <= s.gapFrom) (*gap)["to"].Fail("the gap must end after it starts");
    }
    s.scenery = t.GetOr("scenery", "");
    if (auto elements = t.Optional("elements"))
      for (const ContentNode& e : elements->AsArray())
        s.elements.push_back({e["type"].Get<std::string>(), {e["x"].Get<float>(), e["y"].Get<float>()}, e.GetOr("randomize", false)});
    if (auto triggers = t.Optional("triggers"))
      for (const ContentNode& e : triggers->AsArray())
        s.triggers.push_back({e["event"].Get<std::string>(), {e["x"].Get<float>(), e["y"].Get<float>()},
                              {e["w"].Get<float>(), e["h"].Get<float>()}});
    c.segments.push_back(std::move(s));
  }
  if (c.segments.empty()) root["templates"].Fail("at least one segment template is needed");
  if (auto tutorial = root.Optional("tutorial"))
    for (const ContentNode& n : tutorial->AsArray()) {
      std::string name = n.Get<std::string>();
      if (!c.FindSegment(name)) n.Fail("no segment template of this name");
      c.tutorialSegments.push_back(name);
    }
}

}  // namespace

const SegmentTemplate* GameContent::FindSegment(const std::string& name) const {
  for (const auto& s : segments)
    if (s.name == name) return &s;
  return nullptr;
}

GameContent GameContent::Load(const std::filesystem::path& dir) {
  GameContent c;
  LoadPelka(c, ContentFile::Load(dir / "pelka.json").Root());
  LoadTricks(c, ContentFile::Load(dir / "tricks.json").Root());
  LoadSegments(c, ContentFile::Load(dir / "segments.json").Root());
  c.missions = MissionContent::Load(dir / "missions.json");
  c.trackLife = LoadTrackLifeContent(dir);
  c.sky = LoadSkyContent(dir);
  c.powerups = LoadPowerupContent(dir);
  c.worldVariables = ContentFile::Load(dir / "world_variables.json");
  c.worldVariables->Root()["variables"].AsArray();  // shape checked here, fields by the store
  return c;
}
