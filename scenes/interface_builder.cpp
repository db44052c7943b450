// The run's interface: the heads-up display, the combo list, pause, and the results screen.
#include <string>

#include "analytics/analytics.h"
#include "platform/behaviour_graph.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_element.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "run/result_display_handler.h"
#include "run/result_star.h"
#include "run/time_scale_handler.h"
#include "run/total_score_updater.h"
#include "run/trick_display.h"
#include "scenes/game_content.h"
#include "scenes/game_scene_parts.h"
#include "scenes/pause_control.h"
#include "scenes/pause_screen.h"
#include "scenes/ui_parts.h"
#include "ui/tween_animate_int.h"
#include "worldvars/world_variable_dispatcher.h"
#include "worldvars/world_variable_listener_int.h"
#include "worldvars/world_variable_result_int.h"

namespace game_scene {

namespace {

using ui_parts::Button;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

void Counter(GameObject& parent, const std::string& name, Vec2 at, const char* variable, const char* prefix, const char* suffix,
             const char* icon) {
  GameObject& o = Node(parent, name, at);
  if (icon) {
    GameObject& i = Node(o, name + "Icon", {-34, 0});
    Image(i, {44, 44}, {1, 0.85f, 0.25f, 1}, ImageShape::Circle).icon = icon;
  }
  UiText& t = Text(o, 46, TextAlign::Left);
  t.bold = true;
  auto* listener = o.AddComponent<BraceUI::WorldVariableListenerInt>();
  listener->textMesh = &t;
  listener->variableName = variable;
  listener->prefix = prefix;
  listener->suffix = suffix;
}

void Dispatchers(GameSceneParts& p) {
  GameObject& o = p.scene->CreateObject("WorldVariables", p.world);
  for (const char* name : {"Coins", "Gems", "Score", "Distance", "CoinsCollected", "HighFive", "GapsJumped", "GoalsCompleted", "TotalScore"}) {
    auto* d = o.AddComponent<BraceUI::WorldVariableDispatcher>();
    d->variableName = name;
    d->isDispatchOnStart = true;
  }
}

void Hud(GameSceneParts& p, GameObject& canvas) {
  GameObject& hud = Node(canvas, "Hud", {0, 0});
  Counter(hud, "ScoreText", {-880, 480}, "Score", "", "", nullptr);
  Counter(hud, "DistanceText", {-880, 420}, "Distance", "", " m", nullptr);
  Counter(hud, "CoinsText", {560, 480}, "Coins", "", "", "coin");
  Counter(hud, "GemsText", {560, 420}, "Gems", "", "", "gem");
  GameObject& handlerObject = Node(canvas, "TimeScale", {0, 0});
  auto* timeScale = handlerObject.AddComponent<TimeScaleHandler>();

  // The pause screen itself is built with the run's other screens (pause_screen.cpp).
  UiButton& pause = Button(canvas, "PauseButton", {880, 300}, {96, 96}, "II", {0, 0, 0, 0.35f});
  auto* control = handlerObject.AddComponent<PauseControl>();
  control->timeScale = timeScale;
  p.pause = control;
  p.pauseButton = &pause;
}

void ComboList(GameObject& canvas) {
  GameObject& list = Node(canvas, "TrickDisplay", {-700, 250});
  auto* grid = list.AddComponent<GridLayout>();
  grid->cellSize = {420, 58};
  GameObject& total = Node(list, "Total", {0, 0});
  UiText& text = Text(total, 42, TextAlign::Left, {1, 0.92f, 0.4f, 1});
  text.bold = true;
  auto* display = list.AddComponent<TrickDisplay>();
  display->textPro = &text;
}

BraceUI::WorldVariableResultInt& ResultNumber(GameObject& o, UiText& text, const char* variable, const char* suffix, float startPercent) {
  auto* tween = o.AddComponent<BraceUI::TweenAnimateInt>();
  tween->duration = 0.6f;
  auto* number = o.AddComponent<BraceUI::WorldVariableResultInt>();
  number->variableName = variable;
  number->textMesh = &text;
  number->suffix = suffix;
  number->tweener = tween;
  number->isTween = true;
  number->tweenStartPercent = startPercent;
  return *number;
}

void Results(GameSceneParts& p, GameObject& canvas) {
  const ResultsTuning& tuning = p.content->results;
  GameObject& panel = Node(canvas, "Results", {0, 0});
  auto* panelElement = panel.AddComponent<UiElement>();
  panelElement->elementName = "Results";
  panelElement->startHidden = true;
  panelElement->animation = UiAnimationKind::Pop;
  Image(panel, {1100, 900}, {0.06f, 0.1f, 0.2f, 0.9f});
  Text(Node(panel, "ResultsTitle", {0, 370}), 84, TextAlign::Center, {1, 0.9f, 0.45f, 1}).SetText("Run complete");

  auto* handler = panel.AddComponent<ResultDisplayHandler>();
  handler->uiElementShowDuration = tuning.uiElementShowDuration;
  handler->textTweenDuration = tuning.textTweenDuration;
  handler->analytics = Analytics::Find(p.scene->engine());
  p.results = handler;
  struct Line {
    const char* label;
    const char* variable;
    const char* suffix;
  };
  const Line lines[ResultDisplayHandler::LINE_COUNT] = {
      {"Distance", "Distance", "m"},        {"Trick score", "Score", ""},        {"Coins", "CoinsCollected", " x 10"},
      {"High fives", "HighFive", " x 200"}, {"Gaps", "GapsJumped", " x 1000"}, {"Missions", "GoalsCompleted", " x 2000"}};
  for (int i = 0; i < ResultDisplayHandler::LINE_COUNT; ++i) {
    GameObject& row = Node(panel, std::string("ResultLine") + std::to_string(i), {0, 250.0f - i * 78.0f});
    auto* element = row.AddComponent<UiElement>();
    element->elementName = "ResultLine";
    element->startHidden = true;
    element->animation = UiAnimationKind::SlideRight;
    Text(Node(row, "Label", {-420, 0}), 44, TextAlign::Left).SetText(lines[i].label);
    GameObject& value = Node(row, "Value", {420, 0});
    UiText& text = Text(value, 44, TextAlign::Right);
    text.bold = true;
    handler->resultsElements.push_back(element);
    handler->worldVarResultInts.push_back(&ResultNumber(value, text, lines[i].variable, lines[i].suffix, tuning.tweenStartPercent));
    handler->resultsTexts.push_back(&text);
  }
  GameObject& total = Node(panel, "TotalScore", {0, -250});
  UiText& totalText = Text(total, 72, TextAlign::Center, {1, 0.85f, 0.3f, 1});
  totalText.bold = true;
  handler->resultsTexts.push_back(&totalText);
  auto* updater = total.AddComponent<TotalScoreUpdater>();
  updater->resultInt = &ResultNumber(total, totalText, "TotalScore", "", 0);
  handler->totalScoreUpdater = updater;

  for (int i = 0; i < 3; ++i) {
    GameObject& star = Node(panel, "Star" + std::to_string(i), {-160.0f + i * 160.0f, -360});
    auto* element = star.AddComponent<UiElement>();
    element->elementName = "ResultStar";
    element->startHidden = true;
    element->animation = UiAnimationKind::Pop;
    element->showDuration = 0.35f;
    Image(star, {120, 120}, {1, 0.82f, 0.2f, 1}, ImageShape::Star);
    auto* resultStar = star.AddComponent<BraceUI::ResultStar>();
    resultStar->element = element;
    resultStar->index = i;
    p.stars.push_back(resultStar);
  }
  UiButton& again = Button(canvas, "RestartButton", {0, -470}, {420, 110}, "Ride again", {0.2f, 0.6f, 0.9f, 1});
  auto* againElement = again.gameObject().AddComponent<UiElement>();
  againElement->elementName = "RestartButton";
  againElement->startHidden = true;
  BehaviourGraphHost* graph = p.graph;
  again.onClick.Add([graph] { graph->SendEvent("Restart"); });
  // Shown with "Ride again" (one element name): back to the main menu.
  UiButton& menu = Button(canvas, "ResultsMenuButton", {480, -470}, {360, 110}, "Menu", {0.3f, 0.34f, 0.45f, 1});
  auto* menuElement = menu.gameObject().AddComponent<UiElement>();
  menuElement->elementName = "RestartButton";
  menuElement->startHidden = true;
  menu.onClick.Add([&p] { LeaveRun(p); });
}

}  // namespace

void BuildInterface(GameSceneParts& p) {
  GameObject& canvas = p.scene->CreateObject("Canvas", nullptr);
  p.canvas = &canvas;
  canvas.AddComponent<Canvas>()->sortingOrder = 100;
  Analytics::Ensure(p.scene->engine());
  Dispatchers(p);
  Hud(p, canvas);
  ComboList(canvas);
  Results(p, canvas);
}

}  // namespace game_scene
