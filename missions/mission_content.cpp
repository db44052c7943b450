/*
 * Turns the mission content into checked Level values, going down from the root through levels and
 * missions to single goals. Load reads a file and hands its root to Parse, and ParseLevel,
 * ParseMission and ParseGoal each take one node and return the finished value. One IdRegistry is
 * passed through the whole walk, so an ID used in the ladder cannot come back in the endless
 * level. The first bad value ends the parse through Fail, so a caller gets complete content or an
 * error.
 */
#include "missions/mission_content.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/pelka_constants.h"
#include "missions/goal_types.h"
#include "missions/mission_system.h"
#include "missions/trick_goal.h"
#include "platform/core/content.h"

namespace {

// Mission levels are laid out for the list's three rows.
constexpr size_t MISSIONS_PER_LEVEL = 3;
// Far beyond any mission a player can finish; larger numbers are typos or would overflow the counters.
constexpr int MAX_TARGET = 1000000000;
constexpr int MAX_REWARD = 1000000;
constexpr int MAX_GEM_COST = 100000;
constexpr size_t MAX_DESCRIPTION = 200;

using GoalFactory = std::function<std::unique_ptr<MissionGoalData>()>;

// Makes a throwaway T just to ask for its name, so the name in content and the name in the log
// come from one place. The view outlives that object, so TypeName must return text that does not
// belong to the instance, such as a literal.
template <class T>
std::pair<std::string_view, GoalFactory> Kind() {
  return {T().TypeName(), [] { return std::make_unique<T>(); }};
}

// The table is built on the first call and kept for later ones. A new goal type has to be listed
// here before content can name it; until then ParseGoal rejects its kind.
const std::vector<std::pair<std::string_view, GoalFactory>>& GoalKinds() {
  static const std::vector<std::pair<std::string_view, GoalFactory>> kinds = {
      Kind<JumpGoal>(),        Kind<TrickGoal>(),   Kind<TravelGoal>(),       Kind<CoinGoal>(),
      Kind<HighFiveGoal>(),    Kind<ScoreGoal>(),   Kind<ComboGoal>(),        Kind<ComboCountGoal>(),
      Kind<MagnetGoal>(),      Kind<FloaterGoal>(), Kind<SpeedGoal>(),        Kind<ForestPassGoal>(),
      Kind<VillagePassGoal>(), Kind<GapJumpGoal>(), Kind<PlatformRideGoal>(), Kind<SunriseGoal>(),
      Kind<SunsetGoal>(),      Kind<OnRockJump>(),
  };
  return kinds;
}

// Matches the whole text exactly, case included: "jump" does not find "Jump". Fail throws, which
// is why nothing is returned after the loop. `what` names the field in the error text.
template <class E>
E ParseName(const ContentNode& node, std::initializer_list<std::pair<std::string_view, E>> names, const char* what) {
  std::string text = node.Get<std::string>();
  for (const auto& [name, value] : names)
    if (text == name) return value;
  node.Fail(std::string("unknown ") + what + " \"" + text + "\"");
}

// A StatType can be used in content only if it has an entry here, so a new enum value needs a line
// in this list too.
StatType ParseStatType(const ContentNode& n) {
  return ParseName<StatType>(n,
                             {{"Jump", StatType::Jump},
                              {"TravelDistance", StatType::TravelDistance},
                              {"TotalPoints", StatType::TotalPoints},
                              {"Bikers", StatType::Bikers},
                              {"Pickup_CoinMagnet", StatType::Pickup_CoinMagnet},
                              {"Pickup_SpeedBoost", StatType::Pickup_SpeedBoost},
                              {"Pickup_Fly", StatType::Pickup_Fly},
                              {"Pickup_Coins", StatType::Pickup_Coins},
                              {"ComboScore", StatType::ComboScore},
                              {"Trick_Selfie", StatType::Trick_Selfie},
                              {"Trick_Wave", StatType::Trick_Wave},
                              {"Trick_Flex", StatType::Trick_Flex},
                              {"Trick_Relax", StatType::Trick_Relax}},
                             "goalType");
}

MissionType ParseMissionType(const ContentNode& n) {
  return ParseName<MissionType>(
      n,
      {{"Accumulated", MissionType::Accumulated}, {"Single", MissionType::Single}, {"OneTime", MissionType::OneTime}},
      "missionType");
}

TrickType ReadTrickType(const ContentNode& n) {
  std::string text = n.Get<std::string>();
  if (auto type = ParseTrickType(text)) return *type;
  n.Fail("unknown trick type \"" + text + "\"");
}

// Mission and goal ids share the preferences with each other and with the game's own keys.
class IdRegistry {
 public:
  // Hands out the node's ID after checking it against those taken before. Missions and goals go
  // into the same set, so a goal cannot carry a mission's ID either; two equal IDs would write
  // their progress under one preference key.
  std::string Take(const ContentNode& node) {
    std::string id = node.Get<std::string>();
    if (id.empty()) node.Fail("an ID must not be empty");
    if (id.size() > 64) node.Fail("an ID has at most 64 characters");
    if (id == PelkaConstants::PREFS_LEVEL) node.Fail("\"" + id + "\" is a reserved preference key");
    if (!ids.insert(id).second) node.Fail("duplicate ID \"" + id + "\"");
    return id;
  }

 private:
  std::set<std::string> ids;
};

// The kind is read before the fields are checked, because it decides which fields are allowed:
// typeToTrack belongs to a TrickGoal and is rejected on the other kinds.
std::unique_ptr<MissionGoalData> ParseGoal(const ContentNode& node, IdRegistry& ids) {
  ContentNode kindNode = node["kind"];
  std::string kind = kindNode.Get<std::string>();
  std::unique_ptr<MissionGoalData> goal;
  for (const auto& [name, make] : GoalKinds())
    if (kind == name) goal = make();
  if (!goal) kindNode.Fail("unknown goal kind \"" + kind + "\"");
  auto* trick = dynamic_cast<TrickGoal*>(goal.get());
  if (trick) {
    node.CheckFields({"kind", "ID", "goalType", "targetValue", "typeToTrack"});
    trick->typeToTrack = ReadTrickType(node["typeToTrack"]);
  } else {
    node.CheckFields({"kind", "ID", "goalType", "targetValue"});
  }
  goal->ID = ids.Take(node["ID"]);
  goal->goalType = ParseStatType(node["goalType"]);
  // The target starts at 1 because MissionGoal compares progress with >=. With a target of 0, a
  // goal at progress 0 would count as finished the first time it is saved.
  goal->targetValue = node["targetValue"].GetInRange(1, MAX_TARGET);
  return goal;
}

// gemCost and gemReward may be left out and then keep the 0 that MissionData gives them.
MissionData ParseMission(const ContentNode& node, IdRegistry& ids) {
  node.CheckFields({"ID", "missionDescription", "missionGoals", "missionType", "gemCost", "coinReward", "gemReward"});
  MissionData m;
  m.ID = ids.Take(node["ID"]);
  m.missionDescription = node["missionDescription"].GetName(MAX_DESCRIPTION);
  m.missionType = ParseMissionType(node["missionType"]);
  if (auto cost = node.Optional("gemCost")) m.gemCost = cost->GetInRange(0, MAX_GEM_COST);
  m.coinReward = node["coinReward"].GetInRange(0, MAX_REWARD);
  if (auto reward = node.Optional("gemReward")) m.gemReward = reward->GetInRange(0, MAX_REWARD);
  ContentNode goals = node["missionGoals"];
  for (const ContentNode& g : goals.AsArray(8)) m.missionGoals.push_back(ParseGoal(g, ids));
  // Raised on the list's node rather than the mission's, so the path in the error leads to
  // missionGoals.
  if (m.missionGoals.empty()) goals.Fail("a mission needs at least one goal");
  return m;
}

// Leaves the range of levelNumber to Parse, since the ladder and the endless level need opposite
// ranges. The missions are counted after they are parsed, so an error inside one of them is
// reported before a wrong count.
Level ParseLevel(const ContentNode& node, IdRegistry& ids) {
  node.CheckFields({"levelNumber", "missionsThisLevel"});
  Level level;
  level.levelNumber = node["levelNumber"].Get<int>();
  ContentNode missions = node["missionsThisLevel"];
  for (const ContentNode& m : missions.AsArray()) level.missionsThisLevel.push_back(ParseMission(m, ids));
  if (level.missionsThisLevel.size() != MISSIONS_PER_LEVEL) missions.Fail("a mission level has exactly three missions");
  return level;
}

}  // namespace

// The loaded file is a temporary that lives until Parse has returned. That is long enough, because
// the result holds its own strings and numbers and no content nodes.
MissionContent MissionContent::Load(const std::filesystem::path& file) { return Parse(ContentFile::Load(file).Root()); }

// Splits the level numbers at the ladder's end: 1 to 400 may stand in "levels", while the endless
// level needs 401 or more. MissionScreen tells the two apart by the same limit.
MissionContent MissionContent::Parse(const ContentNode& root) {
  root.CheckFields({"levels", "endlessLevel"});
  MissionContent content;
  IdRegistry ids;
  ContentNode levels = root["levels"];
  for (const ContentNode& node : levels.AsArray(MissionSystem::LAST_LADDER_LEVEL_NUMBER)) {
    Level level = ParseLevel(node, ids);
    if (level.levelNumber < 1 || level.levelNumber > MissionSystem::LAST_LADDER_LEVEL_NUMBER)
      node["levelNumber"].Fail("a ladder level's number is from 1 to 400");
    // Moved, as a level cannot be copied: its missions own their goals through unique_ptr.
    content.levels.push_back(std::move(level));
  }
  if (content.levels.empty()) levels.Fail("the ladder needs at least one level");
  ContentNode endless = root["endlessLevel"];
  Level level = ParseLevel(endless, ids);
  if (level.levelNumber <= MissionSystem::LAST_LADDER_LEVEL_NUMBER)
    endless["levelNumber"].Fail("the endless level's number must be above 400");
  content.endlessLevel = std::move(level);
  return content;
}

// Points at the elements in place and keeps their order. Adding a level later could make the
// vector move its elements, which would leave the pointers dangling.
std::vector<const Level*> MissionContent::LevelPointers() const {
  std::vector<const Level*> list;
  list.reserve(levels.size());
  for (const Level& l : levels) list.push_back(&l);
  return list;
}
