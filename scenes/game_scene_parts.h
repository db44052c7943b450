// The objects of the run scene that its builders wire to each other.
#pragma once

#include <vector>

#include "platform/flow/graph_node.h"

class Accelerator;
class Animator;
class BestScore;
class BehaviourGraphHost;
class Booster;
class ComboTracker;
class ContinueScreen;
class DistanceTracker;
class FollowCamera;
class GameObject;
class Health;
class InputHandler;
class JumpController;
class LevelResultStar;
class LevelRun;
class MissionSystem;
class ObjectPool;
class PelkaAnimatorController;
class PelkaTimer;
class PauseControl;
class UiButton;
class PowerupController;
class ResultDisplayHandler;
class Rigidbody;
class RunMissionList;
class RunStats;
class Scene;
class SegmentDespawner;
class SegmentSpawner;
class SplineComputer;
class SplineFollower;
class SplineHelper;
class StateMachineHost;
class TrickHandler;
struct GameContent;
namespace BraceUI {
class ResultStar;
}

// The run's pause button, an interface element the run's graph hides when the results come.
inline constexpr const char* PAUSE_BUTTON = "PauseButton";

struct GameSceneParts {
  Scene* scene = nullptr;
  const GameContent* content = nullptr;
  ObjectPool* pool = nullptr;
  GameObject* world = nullptr;
  GameObject* canvas = nullptr;  // the interface's root, made by BuildInterface
  GameObject* rider = nullptr;
  GameObject* speedLines = nullptr;
  // At her feet: where the landing dust is put out.
  GameObject* landingDust = nullptr;
  Rigidbody* body = nullptr;
  SplineFollower* follower = nullptr;
  Accelerator* accelerator = nullptr;
  SplineHelper* splineHelper = nullptr;
  JumpController* jump = nullptr;
  TrickHandler* tricks = nullptr;
  ComboTracker* combo = nullptr;
  Booster* booster = nullptr;
  Health* health = nullptr;
  PelkaAnimatorController* animator = nullptr;
  DistanceTracker* distance = nullptr;
  InputHandler* input = nullptr;
  FollowCamera* camera = nullptr;
  MissionSystem* missions = nullptr;
  PowerupController* powerups = nullptr;
  SegmentSpawner* spawner = nullptr;
  SegmentDespawner* despawner = nullptr;
  BehaviourGraphHost* graph = nullptr;
  ContinueScreen* continueScreen = nullptr;
  PelkaTimer* continueTimer = nullptr;
  ResultDisplayHandler* results = nullptr;
  std::vector<BraceUI::ResultStar*> stars;
  // A level's best so far, shown after this run's stars (none in the endless run).
  std::vector<LevelResultStar*> levelBestStars;
  BestScore* bestScore = nullptr;
  RunStats* stats = nullptr;
  RunMissionList* missionList = nullptr;
  PauseControl* pause = nullptr;
  // Takes the run back to the menu (see LeaveRun).
  StateMachineHost* leaveFlow = nullptr;
  UiButton* pauseButton = nullptr;
  GameObject* initialTerrain = nullptr;
  SplineComputer* initialPath = nullptr;
  // The playable level this run plays; null for the endless run.
  LevelRun* levelRun = nullptr;
};

namespace game_scene {
void BuildRider(GameSceneParts& parts);
void BuildInterface(GameSceneParts& parts);
void BuildRunGraph(GameSceneParts& parts);
// The package's current level, when it is a playable one: its segment mix, speed and finish.
void AddLevelRun(GameSceneParts& parts);
void ApplyLevelToRider(GameSceneParts& parts);
// The results of a finished level: completion, its stars and the stars total.
GraphNodePtr RecordLevelResult(GameSceneParts& parts);
}  // namespace game_scene
