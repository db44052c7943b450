// Shared fixture of the mission tests: an engine with the counters missions touch, a rider that carries
// every source of goal events, and helpers that make levels, missions and goals in code.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "missions/goal_types.h"
#include "missions/level.h"
#include "missions/mission.h"
#include "missions/mission_data.h"
#include "missions/mission_goal.h"
#include "missions/mission_system.h"
#include "missions/stat_tracker.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "powerups/booster.h"
#include "powerups/floater.h"
#include "powerups/magnet_trigger.h"
#include "run/combo_tracker.h"
#include "run/distance_tracker.h"
#include "run/jump_controller.h"
#include "run/score_tracker.h"
#include "run/trick_controller.h"
#include "run/trick_handler.h"
#include "track/environment_event_tracker.h"

// A test first sets stored preferences, then calls Load, and only then starts tracking, because
// progress saved earlier is picked up when the mission system is loaded. The component pointers
// belong to the latest loaded scene and are replaced by each Load.
class MissionFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  MissionFixture() {
    WorldVariableStore& vars = engine.worldVariables();
    // Var and SetVar use the result of Find directly, so a counter must be listed here before a
    // test may name it.
    for (const char* name : {"Coins", "Gems", "GoalsCompleted", "CoinsCollected", "HighFive"})
      vars.Add({.name = name, .persistence = WorldVariablePersistence::KeepFromPrevious});
    // The registered builder is empty because Load fills the scene itself after loading it.
    engine.scenes().Register("T", [](Scene&) {});
    trick.trickType = TrickType::Wave;
    trick.inputMapping = SwipeDirection::Right;
    // Collects the text of each completion message in order of arrival. For missions made by
    // Mission1 that is "Do " and the mission's ID.
    engine.messageBus().Listen(PelkaConstants::MISSION_NOTIF, this,
                               [this](const Message& m) { notifications.push_back(m.data.Text()); });
  }

  // G is a goal data type derived from MissionGoalData. Only the ID and target are set here, so a
  // type with further fields, such as TrickGoal, has to be made by hand.
  template <class G>
  static std::unique_ptr<MissionGoalData> Goal(std::string id, int target) {
    auto goal = std::make_unique<G>();
    goal->ID = std::move(id);
    goal->targetValue = target;
    return goal;
  }

  static MissionData Mission1(std::string id, MissionType type, int reward, std::unique_ptr<MissionGoalData> goal,
                              std::unique_ptr<MissionGoalData> second = nullptr) {
    MissionData m;
    m.ID = std::move(id);
    // The text is built from m.ID because the id argument has already been moved from.
    m.missionDescription = "Do " + m.ID;
    m.missionType = type;
    m.coinReward = reward;
    m.missionGoals.push_back(std::move(goal));
    if (second) m.missionGoals.push_back(std::move(second));
    return m;
  }

  // A level of `count` single-goal jump missions "<prefix>a", "<prefix>b", ... with goals "<id>_g".
  static Level JumpLevel(int number, const std::string& prefix, int target = 1, int count = 3,
                         MissionType type = MissionType::Single) {
    Level level;
    level.levelNumber = number;
    for (int i = 0; i < count; ++i) {
      std::string id = prefix + static_cast<char>('a' + i);
      // Rewards rise by ten within the level: three missions pay 10, 20 and 30. The first one,
      // with prefix "l1", is mission "l1a" with goal "l1a_g".
      level.missionsThisLevel.push_back(Mission1(id, type, 10 * (i + 1), Goal<JumpGoal>(id + "_g", target)));
    }
    return level;
  }

  // (Re)loads the scene: a rider with every goal source and a mission system over `ladder`.
  void Load(std::vector<const Level*> ladder, const Level* endless = nullptr) {
    scene = &engine.scenes().LoadSceneNow("T");
    scene->BeginBuild();
    rider = &scene->CreateObject("rider");
    jump = rider->AddComponent<JumpController>();
    tricks = rider->AddComponent<TrickHandler>();
    combo = rider->AddComponent<ComboTracker>();
    distance = rider->AddComponent<DistanceTracker>();
    scores = rider->AddComponent<ScoreTracker>();
    magnet = rider->AddComponent<MagnetTrigger>();
    floater = rider->AddComponent<Floater>();
    booster = rider->AddComponent<Booster>();
    environment = rider->AddComponent<EnvironmentEventTracker>();
    // The trick controller sits on a child of the rider and has to be entered in the handler's
    // list. It is the only one there, so Wave is the one trick kind with a controller.
    wave = scene->CreateObject("wave", rider).AddComponent<TrickController>();
    wave->trickData = &trick;
    tricks->trickControllers.push_back(wave);
    system = scene->CreateObject("missions").AddComponent<MissionSystem>();
    // The system receives plain pointers and not copies, so the levels must outlive the scene.
    // They are set, together with the tracker object, before the build ends and the first frame
    // runs.
    system->levels = std::move(ladder);
    system->endlessLevel = endless;
    system->trackerGO = rider;
    scene->EndBuild();
    engine.Step(FRAME);
    // Messages from an earlier scene or from loading are dropped here, so a test sees only what
    // its own events cause.
    notifications.clear();
  }

  void Landings(int n) {
    for (int i = 0; i < n; ++i) jump->onLand.Invoke();
  }

  // The default of -99 stands for a missing key. It differs from 0, which is stored progress of
  // nothing, and from -1, which marks a finished goal or mission.
  int Stored(const std::string& key) { return prefs().GetInt(key, -99); }
  Preferences& prefs() { return engine.preferences(); }
  int Var(const char* name) { return engine.worldVariables().Find(name)->Value(); }
  void SetVar(const char* name, int v) { engine.worldVariables().Find(name)->SetDirect(v); }
  // Access through at() makes a wrong index throw instead of reading past the end.
  Mission& MissionAt(size_t i) { return *system->levelMissions.at(i); }
  std::vector<std::string> LoadedIds() const {
    std::vector<std::string> ids;
    for (const auto& m : system->levelMissions) ids.push_back(m->missionData->ID);
    return ids;
  }
  // A tracker that has removed itself can still be listed among the rider's components until the
  // next frame, so those marked as removed are left out of the count.
  size_t LiveTrackers() const {
    std::vector<StatTracker*> all;
    rider->GetComponents(all);
    size_t n = 0;
    for (StatTracker* t : all) n += t->isRemoved() ? 0 : 1;
    return n;
  }

  Engine engine;
  Scene* scene = nullptr;
  GameObject* rider = nullptr;
  JumpController* jump = nullptr;
  TrickHandler* tricks = nullptr;
  TrickController* wave = nullptr;
  ComboTracker* combo = nullptr;
  DistanceTracker* distance = nullptr;
  ScoreTracker* scores = nullptr;
  MagnetTrigger* magnet = nullptr;
  Floater* floater = nullptr;
  Booster* booster = nullptr;
  EnvironmentEventTracker* environment = nullptr;
  MissionSystem* system = nullptr;
  // The wave controller keeps a pointer to this trick, and tests pass the same object when they
  // report a finished trick.
  TrickData trick;
  std::vector<std::string> notifications;
};
