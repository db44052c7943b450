/*
 * Turns the level file's node tree into the level configuration and the map, refusing bad data
 * through Fail on the node concerned. Groups are read first, because worlds name groups and their
 * blockers name levels, and both are looked up in what was just read. The running level order and
 * the set of used level names pass through all groups, so both hold for the whole package.
 */
#include "levelmap/level_map_content.h"

#include <set>

#include "common/level_names.h"
#include "levelmap/level_run_settings.h"
#include "platform/core/content.h"

namespace {

// The spelling must match exactly, case included. No return follows Fail, so this relies on Fail
// not coming back.
LevelType ReadType(const ContentNode& n) {
  std::string text = n.Get<std::string>();
  if (text == "Other") return LevelType::Other;
  if (text == "Level") return LevelType::Level;
  if (text == "Extra") return LevelType::Extra;
  n.Fail("expected Other, Level or Extra");
}

// Parsing here is only a check: the result is dropped and the level keeps its raw string. A parse
// error is caught and reported through the node, which ties the message to its place in the
// content.
void CheckArguments(const ContentNode& n, const std::function<bool(const std::string&)>& knownSegment) {
  LevelRunSettings settings;
  try {
    settings = LevelRunSettings::Parse(n.Get<std::string>());
  } catch (const std::invalid_argument& e) {
    n.Fail(e.what());
  }
  // Without a lookup function the segment names go unchecked.
  if (!knownSegment) return;
  for (const LevelRunSettings::Segment& s : settings.segments)
    if (!knownSegment(s.name)) n.Fail("-segments: no segment template named " + s.name);
}

MapLevelGroup ReadGroup(const ContentNode& g, int& order, std::set<std::string>& names,
                        const std::function<bool(const std::string&)>& knownSegment) {
  g.CheckFields({"name", "id", "levels"});
  MapLevelGroup group;
  group.name = g["name"].GetName();
  group.id = g["id"].GetInRange(0, 1000000);
  for (const ContentNode& n : g["levels"].AsArray(LevelMapContent::MAX_LEVELS_PER_GROUP)) {
    n.CheckFields({"name", "type", "scene", "arguments", "unlocked"});
    MapLevel level;
    level.name = n["name"].GetName();
    // Levels are looked up by name alone, so a name may occur only once across all groups, not
    // just within one.
    if (!names.insert(level.name).second) n["name"].Fail("two levels share this name");
    level.type = ReadType(n["type"]);
    // Counts on across groups: three levels in the first group take 0, 1 and 2, and the second
    // group starts at 3.
    level.order = order++;
    level.group = {group.name, group.id};
    level.scene = n["scene"].GetName();
    level.arguments = n.GetOr("arguments", "");
    level.unlockedAtStart = n.GetOr("unlocked", false);
    // Only playable levels have their arguments checked as run settings; the other types keep the
    // string as given.
    if (level.type == LevelType::Level) CheckArguments(n["arguments"], knownSegment);
    group.levels.push_back(std::move(level));
  }
  if (group.levels.empty()) g["levels"].Fail("a group needs at least one level");
  return group;
}

NotificationConfig ReadNotification(const ContentNode& n) {
  n.CheckFields({"title", "message", "buttons"});
  NotificationConfig c;
  c.data.title = n["title"].GetName(128);
  c.data.message = n["message"].GetName(512);
  for (const ContentNode& b : n["buttons"].AsArray(4)) c.data.buttonTexts.push_back(b.GetName());
  return c;
}

// Needs `levels` to hold all groups already, since the level names given here must be found in it.
LevelLockedConfig ReadBlocker(const ContentNode& n, const LevelConfiguration& levels) {
  n.CheckFields({"levelName", "levelCompleteRequirement", "isPurchasable", "currencyId", "price", "purchaseNotifConfig",
                 "isUnlockable", "requirementId", "requirement", "unlockedNotifConfig"});
  LevelLockedConfig c;
  c.levelName = n["levelName"].GetName();
  if (!levels.FindLevel(c.levelName)) n["levelName"].Fail("no level of this name");
  // May be left out or empty: BlockerState then reports "Active" for as long as the blocker's
  // level is locked.
  c.levelCompleteRequirement = n.GetOr("levelCompleteRequirement", "");
  if (!c.levelCompleteRequirement.empty() && !levels.FindLevel(c.levelCompleteRequirement))
    n["levelCompleteRequirement"].Fail("no level of this name");
  c.isPurchasable = n["isPurchasable"].Get<bool>();
  c.currencyId = n["currencyId"].GetName();
  c.price = n["price"].GetInRange(0, LevelMapContent::MAX_PRICE);
  c.purchaseNotifConfig = ReadNotification(n["purchaseNotifConfig"]);
  c.isUnlockable = n["isUnlockable"].Get<bool>();
  c.requirementId = n["requirementId"].GetName();
  c.requirement = n["requirement"].GetInRange(0, LevelMapContent::MAX_PRICE);
  c.unlockedNotifConfig = ReadNotification(n["unlockedNotifConfig"]);
  return c;
}

}  // namespace

LevelMapContent LevelMapContent::Parse(const ContentNode& root,
                                       const std::function<bool(const std::string&)>& knownSegment) {
  root.CheckFields({"groups", "map"});
  LevelMapContent c;
  int order = 0;
  std::set<std::string> names;
  std::set<std::string> groupNames;
  for (const ContentNode& g : root["groups"].AsArray(MAX_GROUPS)) {
    c.configuration.groups.push_back(ReadGroup(g, order, names, knownSegment));
    // Worlds find their group by name, so two groups may not share one.
    if (!groupNames.insert(c.configuration.groups.back().name).second) g["name"].Fail("two groups share this name");
  }
  // The menus and the endless run load through the package like every level.
  for (const char* screen : {level_names::MAIN_MENU, level_names::ENDLESS})
    if (!c.configuration.FindLevel(screen)) root["groups"].Fail(std::string("needs the level ") + screen);
  ContentNode map = root["map"];
  map.CheckFields({"worlds"});
  for (const ContentNode& w : map["worlds"].AsArray(MAX_GROUPS)) {
    w.CheckFields({"groupName", "prefabs", "lockedLevelConfig"});
    MapWorldConfig world;
    world.groupName = w["groupName"].GetName();
    if (!c.configuration.FindGroup(world.groupName)) w["groupName"].Fail("no level group of this name");
    for (const ContentNode& p : w["prefabs"].AsArray(8)) world.prefabs.push_back(p.GetName());
    if (auto blocker = w.Optional("lockedLevelConfig"))
      world.lockedLevelConfig = ReadBlocker(*blocker, c.configuration);
    c.map.worlds.push_back(std::move(world));
  }
  return c;
}
