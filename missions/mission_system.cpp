/*
 * Picks a mission level from the stored index, builds a Mission for each of its entries and pays
 * rewards as they finish. Loading happens in Start or StartTrackingMissions, whichever comes
 * first, and again after an advance. OnRoundEnd stores progress, which may finish missions, and
 * then lets CheckLevelStatus compare the finished count with the level's size. A mission reaches
 * OnMissionFinish through its event, or directly when the save already holds it complete.
 * LoadMissions appends to levelMissions, so RetireMissions has to empty that list before a reload.
 */
#include "missions/mission_system.h"

#include <algorithm>

#include "common/pelka_constants.h"
#include "missions/level.h"
#include "missions/level_info.h"
#include "missions/mission.h"
#include "missions/mission_display.h"
#include "missions/mission_display_controller.h"
#include "missions/mission_goal.h"
#include "missions/mission_goal_data.h"
#include "missions/stat_tracker.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/saturating.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/store_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "run/result_variables.h"

namespace {

constexpr const char* COINS = "coins";
// Paid into the same gems a skip is paid from.
constexpr const char* GEMS = MissionDisplayController::GEMS;

// CheckLevelStatus is overloaded; the typed pointer selects the Message version, and Listen and
// StopListening are given the same one.
void (MissionSystem::*const CHECK_ON_MESSAGE)(const Message&) = &MissionSystem::CheckLevelStatus;

}  // namespace

MissionSystem::MissionSystem() = default;

MissionSystem::~MissionSystem() = default;

void MissionSystem::Awake() {
  MessageBus& bus = engine().messageBus();
  bus.Listen(PelkaConstants::REQUEST_MISSION_DETAILS, this, &MissionSystem::AckAndSendMissionDetails);
  bus.Listen(PelkaConstants::CHECK_MISSION_STATUS, this, CHECK_ON_MESSAGE);
  listening = true;
}

void MissionSystem::Start() {
  if (!loaded) LoadMissions();
}

void MissionSystem::OnDestroy() {
  // Removed on its own (not with the scene): the trackers it left on the tracker object must not
  // report to goals that are about to go.
  if (!gameObject().scene().isTearingDown()) RetireMissions();
  // Set in Awake, so a system destroyed before it woke has no listeners to remove.
  if (!listening) return;
  MessageBus& bus = engine().messageBus();
  bus.StopListening(PelkaConstants::REQUEST_MISSION_DETAILS, this, &MissionSystem::AckAndSendMissionDetails);
  bus.StopListening(PelkaConstants::CHECK_MISSION_STATUS, this, CHECK_ON_MESSAGE);
  listening = false;
}

void MissionSystem::LoadMissions() {
  loaded = true;
  Preferences& prefs = engine().preferences();
  currentLevel = nullptr;
  if (prefs.HasKey(PelkaConstants::PREFS_LEVEL)) {
    levelIndex = prefs.GetInt(PelkaConstants::PREFS_LEVEL);
    Log::Info("Index: {}", levelIndex);
    if (levelIndex < 0) {
      // Damaged: the first level is used, and the next advance goes on from it.
      Log::Error("Mission level index {} is negative; loading the first level", levelIndex);
      levelIndex = 0;
    }
    // With three levels, indexes 0 to 2 pick a ladder slot and 3 or more picks the endless level.
    // A null slot leaves currentLevel null, and no missions are loaded.
    size_t index = static_cast<size_t>(levelIndex);
    currentLevel = index < levels.size() ? levels[index] : endlessLevel;
  } else {
    Log::Info("Fresh start, loading level prefs");
    prefs.SetInt(PelkaConstants::PREFS_LEVEL, 0);
    prefs.Save();
    levelIndex = 0;
    currentLevel = levels.empty() ? nullptr : levels[0];
  }
  if (!currentLevel) return;

  GameObject& tracker = TrackerObject();
  for (const MissionData& data : currentLevel->missionsThisLevel) {
    auto mission = std::make_unique<Mission>(data, tracker);
    mission->onMissionFinished.Add(this, &MissionSystem::OnMissionFinish);
    Mission& m = *mission;
    levelMissions.push_back(std::move(mission));
    // Stored missions are marked complete without pay. This runs after the handler was added and
    // the mission listed, because OnMissionFinish takes the handler off again.
    if (prefs.GetInt(data.ID, 0) == MissionData::COMPLETE) OnMissionFinish(m, true);
  }
}

void MissionSystem::StartTrackingMissions() {
  if (!loaded) LoadMissions();
  if (missionDisplay) missionDisplay->DisplayMissionList(MissionList(), isEndless());

  // Rebuilt at each start of play, since a continue calls this again and trackers may have gone in
  // between.
  activeTrackers.clear();
  activeTrackerLives.clear();
  TrackerObject().GetComponents(activeTrackers);
  std::erase_if(activeTrackers, [](StatTracker* t) { return t->isRemoved(); });
  // Token i belongs to tracker i: StoreProgress walks both lists by one index, so they must keep
  // the same length and order.
  for (StatTracker* t : activeTrackers) activeTrackerLives.push_back(t->lifeToken());

  for (auto& mission : levelMissions) {
    if (mission->isCompleted) continue;
    for (auto& goal : mission->goals) goal->Track();
  }
  tracking = true;
}

void MissionSystem::OnRoundEnd() {
  // Storing comes first: it can complete a mission, and the level check below has to count that
  // one too.
  StoreProgress();
  tracking = false;
  CheckLevelStatus();
}

void MissionSystem::StoreProgress() {
  for (size_t i = 0; i < activeTrackers.size(); ++i) {
    // Trackers that reached their target have removed themselves.
    if (activeTrackerLives[i].expired()) continue;
    activeTrackers[i]->OnRoundOver();
  }
  // A goal stored complete keeps the marker when stored again, and its mission pays once.
  for (auto& mission : levelMissions) mission->SaveGoalProgress();
}

void MissionSystem::OnMissionFinish(Mission& mission, bool fromSave) {
  mission.isCompleted = true;
  // Unsubscribing here keeps a second finish event of the same mission from paying again.
  mission.onMissionFinished.Remove(this, &MissionSystem::OnMissionFinish);
  if (fromSave) return;
  if (WorldVariable* goals = engine().worldVariables().Find(ResultVariables::GOALS_COMPLETED)) {
    goals->SetDirect(saturating::Add(goals->Value(), 1));
  }
  // Listeners run last, so they see the reward handled and the id already in completedIds.
  RewardPlayer(mission);
  completedIds.push_back(mission.missionData->ID);
  onMissionCompleted.Invoke(mission);
}

void MissionSystem::RewardPlayer(Mission& mission) {
  WorldVariableStore& vars = engine().worldVariables();
  if (WorldVariable* coins = vars.Find(COINS))
    coins->SetIfAllowed(saturating::Add(coins->Value(), mission.missionData->coinReward));
  int gemReward = mission.missionData->gemReward;
  WorldVariable* gems = vars.Find(GEMS);
  // Without a gem reward or a gem variable the store is left untouched and unsaved.
  if (gemReward <= 0 || !gems) return;
  gems->SetIfAllowed(saturating::Add(gems->Value(), gemReward));
  // The store's gems follow the variable, as after a continue or a skip.
  StorePackage& store = engine().store();
  // The variable is read back instead of reusing the sum, so the store matches what the variable
  // really holds after the set.
  store.SetFunds(GEMS, gems->Value());
  store.Save();
}

void MissionSystem::CheckLevelStatus() {
  size_t completed = static_cast<size_t>(
      std::count_if(levelMissions.begin(), levelMissions.end(), [](const auto& m) { return m->isCompleted; }));
  // An empty level passes, as 0 is not below 0, and so advances.
  if (completed < levelMissions.size()) return;
  Preferences& prefs = engine().preferences();
  // A stored 2 becomes 3. A damaged -5 is raised to 0 first and becomes 1, in line with
  // LoadMissions having used the first level.
  prefs.SetInt(PelkaConstants::PREFS_LEVEL, std::max(prefs.GetInt(PelkaConstants::PREFS_LEVEL), 0) + 1);
  // The endless level repeats: its missions start afresh each time it is taken up again.
  if (currentLevel && currentLevel == endlessLevel) ForgetProgress(*endlessLevel);
  // Saved after ForgetProgress, which deletes keys without saving. The reload below reads these
  // preferences, so the new index and the deletions must be in place by then.
  prefs.Save();
  RetireMissions();
  LoadMissions();
}

void MissionSystem::CheckLevelStatus(const Message&) { CheckLevelStatus(); }

void MissionSystem::AckAndSendMissionDetails(const Message&) {
  // `info` lives on this stack frame, so receivers must copy what they need and not keep the
  // pointer.
  LevelInfo info;
  info.levelNumber = currentLevelNumber();
  info.missionInfos = MissionList();
  engine().messageBus().Publish(PelkaConstants::SEND_MISSION_DETAILS, this, MessageData::Pointer(&info));
}

GameObject& MissionSystem::TrackerObject() { return trackerGO ? *trackerGO : gameObject(); }

int MissionSystem::currentLevelNumber() const { return currentLevel ? currentLevel->levelNumber : 0; }

bool MissionSystem::isEndless() const {
  // The number counts as well as the pointer: a ladder level numbered 401 is endless, one numbered
  // 400 is not.
  return currentLevel && (currentLevel == endlessLevel || currentLevel->levelNumber > LAST_LADDER_LEVEL_NUMBER);
}

std::vector<Mission*> MissionSystem::MissionList() const {
  std::vector<Mission*> list;
  list.reserve(levelMissions.size());
  for (const auto& m : levelMissions) list.push_back(m.get());
  return list;
}

void MissionSystem::RetireMissions() {
  for (auto& mission : levelMissions) {
    // Goals are released and the handler removed before the move, so a retired mission can no
    // longer finish or pay here. Moving the unique_ptr keeps the Mission's address, so pointers
    // handed out by MissionList stay valid.
    for (auto& goal : mission->goals) goal->Release();
    mission->onMissionFinished.Remove(this, &MissionSystem::OnMissionFinish);
    retiredMissions.push_back(std::move(mission));
  }
  levelMissions.clear();
  activeTrackers.clear();
  activeTrackerLives.clear();
}

void MissionSystem::ForgetProgress(const Level& level) {
  Preferences& prefs = engine().preferences();
  for (const MissionData& data : level.missionsThisLevel) {
    // Mission and goal progress sit under separate keys, and both must go for a fresh start.
    prefs.DeleteKey(data.ID);
    for (const auto& goal : data.missionGoals)
      if (goal) prefs.DeleteKey(goal->ID);
  }
}
