// Collects the tricks of one jump (and environment tricks) into a combo, shows each on the combo
// list, and scores the combo at landing: the sum of its points times the number of tricks.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "run/trick_data.h"

struct Message;

class ComboTracker : public Component {
 public:
  // With the run score after the combo was added, not the points added.
  Event<int> onScoreAdded;
  // With the number of tricks in the combo.
  Event<int> onComboFinish;
  // In the order done; one asset may appear several times.
  std::vector<const TrickData*> combosTracked;
  TrickDisplayData trickDisplayData;
  bool isActive = true;

  void Awake() override;
  void OnDestroy() override;

  void AddCombo(const TrickData& data);
  // "GlobalTrick": its data is the trick to add.
  void AddCombo(const Message& message);
  void ApplyScore();
  int TallyScore() const;
  float GetBoostDuration() const;
  void FlushComboQueue();

 private:
  static void WriteInt(std::string& out, int value);
};
