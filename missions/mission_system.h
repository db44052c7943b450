// The mission ladder: loads the current mission level, tracks its missions during runs and stores
// their progress when a run ends, advancing to the next level once all its missions are complete.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"

class Mission;
class MissionDisplay;
class StatTracker;
struct Level;
struct Message;

class MissionSystem : public Component {
 public:
  // Level numbers above this mark the endless level.
  static constexpr int LAST_LADDER_LEVEL_NUMBER = 400;

  // The ladder, index 0 first; a null entry is an empty slot.
  std::vector<const Level*> levels;
  // Used once the ladder is exhausted.
  const Level* endlessLevel = nullptr;
  const Level* currentLevel = nullptr;
  std::vector<std::unique_ptr<Mission>> levelMissions;
  // The in-run mission list, filled when tracking starts.
  MissionDisplay* missionDisplay = nullptr;
  // Carries the components whose events the goals count; the goals' trackers go on it.
  GameObject* trackerGO = nullptr;
  std::vector<StatTracker*> activeTrackers;
  // A mission completed in play (not found complete at load): after its reward was paid.
  Event<Mission&> onMissionCompleted;

  MissionSystem();
  ~MissionSystem() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadMissions();
  // Play begins (also after a continue).
  void StartTrackingMissions();
  // The run ends: trackers report, progress is stored, the level may advance.
  void OnRoundEnd();
  // The run goes on but may not come back (pause, focus loss, quit): trackers report and progress is
  // stored as at the round's end, so a mission whose goals are all reached is stored and paid now (and
  // not again when the round ends). The level advances only when the round ends.
  void StoreProgress();
  // Between StartTrackingMissions and OnRoundEnd (a run left early must still end its round).
  bool isTracking() const { return tracking; }
  void OnMissionFinish(Mission& mission, bool fromSave);
  void RewardPlayer(Mission& mission);
  // Advances the level once every mission of it is complete (also when it has none).
  void CheckLevelStatus();

  // "RequestMissionDetails" and "CheckMissionStatus".
  void AckAndSendMissionDetails(const Message& message);
  void CheckLevelStatus(const Message& message);

  // Index into `levels` of the loaded level, as stored under "CurrentLevel" when it was loaded.
  int currentIndex() const { return levelIndex; }
  // The loaded level's number; 0 when no level is loaded.
  int currentLevelNumber() const;
  bool isEndless() const;
  // Ids of the missions completed in play since this system was made, in completion order.
  const std::vector<std::string>& completedInPlay() const { return completedIds; }
  std::vector<Mission*> MissionList() const;

 private:
  GameObject& TrackerObject();
  void RetireMissions();
  void ForgetProgress(const Level& level);

  // Missions of levels already left stay alive with the system: lists and messages may still hold them.
  std::vector<std::unique_ptr<Mission>> retiredMissions;
  std::vector<LifeToken> activeTrackerLives;
  std::vector<std::string> completedIds;
  int levelIndex = 0;
  bool tracking = false;
  bool loaded = false;
  bool listening = false;
};
