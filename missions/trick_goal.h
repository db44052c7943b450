// Mission goal that counts finished tricks of one kind, on the trick controller of that kind.
#pragma once

#include <memory>

#include "missions/mission_goal_data.h"
#include "platform/core/life_token.h"
#include "run/trick_data.h"

// Counts one trick kind in two steps: the handler found on the tracker object leads to the
// controller whose event is counted. Life tokens guard both raw pointers.
class TrickController;
class TrickHandler;

class TrickGoal : public MissionGoalData {
 public:
  TrickType typeToTrack = TrickType::Selfie;

  TrickGoal() = default;
  // Copies only the settings; the clone starts with null pointers and must find its own handler
  // and controller.
  TrickGoal(const TrickGoal& other) : MissionGoalData(other), typeToTrack(other.typeToTrack) {}

  const char* TypeName() const override { return "TrickGoal"; }
  std::unique_ptr<MissionGoalData> Clone() const override { return std::make_unique<TrickGoal>(*this); }

 protected:
  void FindSource(GameObject& go) override;
  bool Connect(StatTracker& tracker) override;
  void Disconnect(StatTracker& tracker) override;
  bool LogsGoalFinished() const override { return true; }

 private:
  TrickHandler* handler = nullptr;
  LifeToken handlerLife;
  TrickController* controller = nullptr;
  LifeToken controllerLife;
};
