// The barrier in front of a blocked world: "Blocked" while its level is
// locked, "Active" once the level it waits for is the last one completed, and
// "Unblocked" once its level is open.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

struct LevelLockedConfig;

namespace BraceUI {

class MapIconState;

class LevelBlocker : public Component {
 public:
  static constexpr const char* BLOCKED = "Blocked";
  static constexpr const char* UNBLOCKED = "Unblocked";
  static constexpr const char* ACTIVE = "Active";

  const LevelLockedConfig* config = nullptr;
  std::vector<MapIconState*> states;
  MapIconState* currentState = nullptr;
  bool initStateAtStart = false;

  bool IsLocked() const;
  bool IsActive() const;
  MapIconState* GetInitState() const;
  MapIconState* FindState(const std::string& stateName) const;
  void LoadData(const LevelLockedConfig& newConfig);
  void ChangeState(MapIconState* state) { currentState = state; }
  void Show();
  void SetBlocked() { SetState(BLOCKED); }
  void SetUnblocked() { SetState(UNBLOCKED); }
  void SetActive() { SetState(ACTIVE); }

  void Start() override;

 private:
  void SetState(const char* stateName);
};

}  // namespace BraceUI
