// The combo list on screen: one line per trick of the present combo above a total line, which shows
// "sum x count" while the combo grows and the combo's points after landing, when the lines slide out.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

class GameObject;
class GridLayout;
class Transform;
class UiText;
struct Message;

class TrickDisplay : public Component {
 public:
  static constexpr const char* LINE_TEMPLATE = "TrickTextDisplay";
  // Lines of one combo that fit without the list growing (a longer combo grows it once).
  static constexpr int LINES_AT_ONCE = 8;
  static constexpr float FADE_IN_TIME = 0.5f;
  static constexpr float MOVE_OUT_INTERVAL = 0.15f;
  static constexpr float MOVE_OUT_X = 430;
  static constexpr float TOTAL_FOLLOW_TIME = 1;
  static constexpr float FADE_TOTAL_TIME = 1;

  // The total line's text; its object is a child of this container. Found among the children when unset.
  UiText* textPro = nullptr;
  Transform* textTrans = nullptr;
  Transform* childTrans = nullptr;
  float childTransY = 0;
  int textIndex = 0;
  int childCount = 0;
  int cTotalScore = 0;
  int cTotalCombo = 0;
  int textTotal = 0;
  bool isTricking = false;

  void Awake() override;
  void OnDestroy() override;

  // "DisplayTrick": adds a line for the trick and refreshes the total line.
  void SpawnText(const Message& message);
  // "HideTrickDisplay": shows the combo's points and slides the lines out one by one.
  void HideText(const Message& message);
  void MoveOut();
  // Returns the newest remaining line to the pool; the total line moves up into its place and fades.
  void DespawnText();
  void FadeTotal();

 private:
  void DespawnLine(Transform& line);
  void FadeIn(UiText& text);
  void FadeTotalTo(float alpha, float duration);
  static int ParseInt(const std::string& text);

  GridLayout* grid = nullptr;
  std::string lineBuffer;
  // The total line's own tweens, replaced rather than stacked so an old fade cannot win later.
  Tween totalFade;
  Tween totalMove;
};
