// The menu's mission screen as a self-contained piece: a mission system, the screen with its level
// title and three rows with skip buttons, the skip confirmation pop-up and the graph that runs the skip.
#pragma once

#include <vector>

class BehaviourGraphHost;
class GameObject;
class MissionDisplay;
class MissionDisplayController;
class MissionScreen;
class MissionSkipPopup;
class MissionSystem;
class Scene;
class UiText;
struct MissionContent;

struct MissionScreenParts {
  MissionSystem* system = nullptr;
  MissionScreen* screen = nullptr;
  MissionDisplay* display = nullptr;
  std::vector<MissionDisplayController*> rows;
  UiText* levelText = nullptr;
  // Runs OnSkipAction on the event SKIP_CONFIRMED_EVENT; its blackboard holds "currentMissionDisplay".
  BehaviourGraphHost* flow = nullptr;
  GameObject* canvas = nullptr;
  // Shown when a skip is pressed without enough gems; "NoGemsOkButton" closes it.
  static constexpr const char* NO_GEMS_ELEMENT = "MissionNoGems";
  static constexpr const char* SKIP_CONFIRMED_EVENT = "MissionSkipConfirmed";
  // The pop-up of the skip being confirmed: built when a row asks, named POPUP, with the buttons
  // "SkipConfirmButton" and "SkipCancelButton".
  static constexpr const char* POPUP = "MissionSkipPopup";
  MissionSkipPopup* OpenPopup() const;
};

// Builds into `scene` (its Canvas, or a new one). With `withSystem` false the scene's own
// MissionSystem answers the screen's requests. `content` must outlive the scene.
MissionScreenParts BuildMissionScreen(Scene& scene, const MissionContent& content, bool withSystem = true);
