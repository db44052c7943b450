// A level's icon on the map: it shows the level's number and one of its
// looks ("Locked", "Unlocked", "Completed", with the stars earned), chosen
// from the level profile, and asks for the level when pressed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

struct MapLevel;

namespace BraceUI {

class MapIconState;

class MapIcon : public Component {
 public:
  static constexpr const char* LOCKED = "Locked";
  static constexpr const char* UNLOCKED = "Unlocked";
  static constexpr const char* COMPLETED = "Completed";

  int levelGroup = -1;
  int levelIndex = 0;  // over all worlds; the number shown is levelIndex + 1
  std::string levelSceneName;
  std::string levelArguments;
  const MapLevel* level = nullptr;
  bool isTwoStepActivation = true;
  std::vector<MapIconState*> iconStates;
  MapIconState* currentState = nullptr;
  Event<> OnLoadLevel;
  bool autoLoadLevel = false;
  std::string levelName;

  int LevelGroup() const { return levelGroup; }
  const std::string& LevelName() const;

  void LoadData(const MapLevel& newLevel, int index);
  MapIconState* GetInitState() const;
  MapIconState* FindState(const std::string& stateName) const;
  void ChangeState(MapIconState* newState);
  void Show();
  void SetCompleted();
  void SetUnlocked();

  bool IsLocked() const;
  bool IsCompleted() const;
  bool IsFreshCompleted() const;
  bool IsFreshUnlocked() const;

  void LoadLevel();
  void SetAsRecentlySelected();
  void Unlock() {}

  void Start() override;
};

}  // namespace BraceUI
