// The run's interface: the heads-up display, the combo list, pause, and the results screen.
#include <string>

#include "analytics/analytics.h"
#include "levelmap/level_progress.h"
#include "levelmap/level_result_star.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "run/best_score.h"
#include "run/continue_screen.h"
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
#include "ui/event_bridges.h"
#include "ui/tween_animate_int.h"
#include "worldvars/world_variable_dispatcher.h"
#include "worldvars/world_variable_listener_int.h"
#include "worldvars/world_variable_result_int.h"

namespace game_scene {

namespace {

using ui_parts::Anchor;
using ui_parts::Button;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

// Corners of the screen's safe area, and the gap the heads-up display keeps from them.
constexpr Vec2 TOP_LEFT{-1, 1}, TOP_RIGHT{1, 1};

// Places one counter at an offset from a corner of the safe area: {60, -60} from the top left is
// 60 units in and 60 down. No number is written here; the listener on the same object is given the
// text, the variable's name and what goes before and after the value. A null `icon` leaves the
// circle out.
void Counter(GameObject& parent, const std::string& name, Vec2 corner, Vec2 at, const char* variable,
             const char* prefix, const char* suffix, const char* icon) {
  GameObject& o = Node(parent, name, at);
  Anchor(o, corner);
  if (icon) {
    // The 44-unit circle centred at -34 covers -56 to -12, which keeps 12 units between it and the
    // node's origin, where the left-aligned text is placed.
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

// Variables are tied to the counters and result lines by spelling alone, so renaming one means
// changing it here and in the calls to Counter and in the table in Results.
void Dispatchers(GameSceneParts& p) {
  GameObject& o = p.scene->CreateObject("WorldVariables", p.world);
  for (const char* name : {"Coins", "Gems", "Score", "Distance", "CoinsCollected", "HighFive", "GapsJumped",
                           "GoalsCompleted", "TotalScore", "HighScore"}) {
    auto* d = o.AddComponent<BraceUI::WorldVariableDispatcher>();
    d->variableName = name;
    d->isDispatchOnStart = true;
  }
}

// Fills p.pause and p.pauseButton, which Build uses later: it dereferences p.pause for the pause
// screen and only then adds the button's click. Until that point the button does nothing.
void Hud(GameSceneParts& p, GameObject& canvas) {
  GameObject& hud = Node(canvas, "Hud", {0, 0});
  Counter(hud, "ScoreText", TOP_LEFT, {60, -60}, "Score", "", "", nullptr);
  Counter(hud, "DistanceText", TOP_LEFT, {60, -120}, "Distance", "", " m", nullptr);
  Counter(hud, "CoinsText", TOP_RIGHT, {-360, -60}, "Coins", "", "", "coin");
  Counter(hud, "GemsText", TOP_RIGHT, {-360, -120}, "Gems", "", "", "gem");
  GameObject& handlerObject = Node(canvas, "TimeScale", {0, 0});
  auto* timeScale = handlerObject.AddComponent<TimeScaleHandler>();

  // The pause screen itself is built with the run's other screens (pause_screen.cpp). The button sits
  // in the corner, clear of the counters and of every panel.
  UiButton& pause = Button(canvas, PAUSE_BUTTON, {-100, -100}, {120, 120}, "II", {0, 0, 0, 0.35f}, 52);
  // Centred 100 units in from both sides, the 120-unit button covers 40 to 160 units from the
  // corner. The coins and gems texts start 360 units in, so 200 units are left for their digits.
  Anchor(pause.gameObject(), TOP_RIGHT);
  auto* pauseElement = pause.gameObject().AddComponent<UiElement>();
  pauseElement->elementName = PAUSE_BUTTON;
  // Gone at once when hidden: a fading button could still pause the results.
  pauseElement->hideDuration = 0;
  auto* control = handlerObject.AddComponent<PauseControl>();
  control->timeScale = timeScale;
  // The offer's back answer is "No thanks"; the results have none.
  control->otherPanels = {{ContinueScreen::ELEMENT, ContinueScreen::DECLINE_BUTTON},
                          {ResultDisplayHandler::ELEMENT, ""}};
  p.pause = control;
  p.pauseButton = &pause;
}

// Only the total is built here. The trick lines have a pool template of their own, which BuildPool
// registers and preloads.
void ComboList(GameObject& canvas) {
  // Under the powerup bars.
  GameObject& list = Node(canvas, "TrickDisplay", {260, -360});
  Anchor(list, TOP_LEFT);
  auto* grid = list.AddComponent<GridLayout>();
  grid->cellSize = {420, 58};
  GameObject& total = Node(list, "Total", {0, 0});
  UiText& text = Text(total, 42, TextAlign::Left, {1, 0.92f, 0.4f, 1});
  text.bold = true;
  auto* display = list.AddComponent<TrickDisplay>();
  display->textPro = &text;
}

// Adds the tween and the number to `o` and links them. The number keeps a plain pointer to `text`,
// so the text must live as long as it does; both callers ensure this by passing a text that sits
// on `o` itself.
BraceUI::WorldVariableResultInt& ResultNumber(GameObject& o, UiText& text, const char* variable, const char* suffix,
                                              float startPercent) {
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

// The best total under the run's total, and the mark beside it when the run beats it.
void BestLine(GameSceneParts& p, GameObject& panel) {
  GameObject& line = Node(panel, "BestScore", {0, -277});
  auto* best = line.AddComponent<BestScore>();
  best->bestText = &Text(line, 38, TextAlign::Center, {0.75f, 0.85f, 1, 1});
  // Level with the total at -215. The 230-unit mark around x 345 covers 230 to 460, inside the
  // panel's right edge at 550.
  GameObject& mark = Node(panel, "NewBest", {345, -215});
  auto* element = mark.AddComponent<UiElement>();
  element->elementName = "NewBest";
  element->startHidden = true;
  element->animation = UiAnimationKind::Pop;
  Image(mark, {230, 64}, {0.9f, 0.25f, 0.3f, 1});
  UiText& label = Text(Node(mark, "NewBestText", {0, 0}), 36, TextAlign::Center);
  label.bold = true;
  label.SetText("New best!");
  best->newBestMark = element;
  p.bestScore = best;
}

// A gold star that pops in when it is shown.
UiElement& PoppingStar(GameObject& parent, const std::string& name, Vec2 at, float size, const char* elementName,
                       float showDuration) {
  GameObject& star = Node(parent, name, at);
  auto* element = star.AddComponent<UiElement>();
  // Each caller gives its whole row of stars one name, so a single star is told apart by the
  // returned element, which the caller stores in that star's own component.
  element->elementName = elementName;
  element->startHidden = true;
  element->animation = UiAnimationKind::Pop;
  element->showDuration = showDuration;
  Image(star, {size, size}, {1, 0.82f, 0.2f, 1}, ImageShape::Star);
  return *element;
}

// Beside this run's stars, a level's results show the stars the level holds, its best: the ones its map
// icon shows.
void LevelBest(GameSceneParts& p, GameObject& panel) {
  // At the height of this run's stars, whose right edge is at x 190. With three stars this row
  // covers 320 to 480, so the two groups stay apart.
  GameObject& row = Node(panel, "LevelBest", {400, -352});
  Text(Node(row, "LevelBestLabel", {0, 38}), 30, TextAlign::Center, {0.75f, 0.85f, 1, 1}).SetText("Level best");
  // Counts from 1 because StarProperty is given the star's number, while the run's own stars are
  // indexed from 0.
  for (int i = 1; i <= level_progress::COUNTED_STARS; ++i) {
    // Stars 1, 2 and 3 land at -56, 0 and 56, so the row is centred on its node only for a count
    // of three; another count needs another offset than 2.
    Vec2 at{static_cast<float>(i - 2) * 56, -12};
    // The slot carries no UiElement, so it does not start hidden as the star built over it at the
    // same place and size does.
    Image(Node(row, "LevelBestSlot" + std::to_string(i), at), {48, 48}, {1, 1, 1, 1}, ImageShape::Star).fillAmount = 0;
    UiElement& element = PoppingStar(row, "LevelBestStar" + std::to_string(i), at, 48, "LevelBestStar", 0.3f);
    auto* best = element.gameObject().AddComponent<LevelResultStar>();
    best->propertyName = level_progress::StarProperty(i);
    best->element = &element;
    p.levelBestStars.push_back(best);
  }
}

// Needs p.graph and p.levelRun settled beforehand: the first receives the restart event, the
// second decides whether the level's best stars are added and how the menu button is labelled. The
// handler gets its rows as lists matched by position, so the order of the pushes matters.
void Results(GameSceneParts& p, GameObject& canvas) {
  const ResultsTuning& tuning = p.content->results;
  // The panel and its button shrink together on a screen too small for them.
  GameObject& layout = Node(canvas, "ResultsLayout", {0, 0});
  // From the panel's top (450) to the buttons' bottom (-525), centred; wide enough for the menu
  // button beside the panel's right edge (to 660).
  Anchor(layout, {0, 0}, {1320, 1050}).fitMargin = 8;
  GameObject& panel = Node(layout, ResultDisplayHandler::ELEMENT, {0, 0});
  auto* panelElement = panel.AddComponent<UiElement>();
  // Hud lists this same name in the pause control's otherPanels, so both must use the constant.
  panelElement->elementName = ResultDisplayHandler::ELEMENT;
  panelElement->startHidden = true;
  panelElement->animation = UiAnimationKind::Pop;
  Image(panel, {1100, 900}, {0.06f, 0.1f, 0.2f, 0.9f});
  Text(Node(panel, "ResultsTitle", {0, 370}), 84, TextAlign::Center, {1, 0.9f, 0.45f, 1}).SetText("Run complete");

  auto* handler = panel.AddComponent<ResultDisplayHandler>();
  handler->uiElementShowDuration = tuning.uiElementShowDuration;
  handler->textTweenDuration = tuning.textTweenDuration;
  // Find relies on BuildInterface having called Analytics::Ensure before this.
  handler->analytics = Analytics::Find(p.scene->engine());
  p.results = handler;
  struct Line {
    const char* label;
    const char* variable;
    const char* suffix;
  };
  // The order here is the order on screen. A suffix is only text: " x 10" multiplies nothing here,
  // so it has to be kept in step with the scoring. More entries than LINE_COUNT do not compile,
  // but fewer would leave null labels for SetText.
  const Line lines[ResultDisplayHandler::LINE_COUNT] = {
      {"Distance", "Distance", "m"},        {"Trick score", "Score", ""},
      {"Coins", "CoinsCollected", " x 10"}, {"High fives", "HighFive", " x 200"},
      {"Gaps", "GapsJumped", " x 1000"},    {"Missions", "GoalsCompleted", " x 2000"}};
  for (int i = 0; i < ResultDisplayHandler::LINE_COUNT; ++i) {
    // Rows are 78 units apart from 250 downwards; the sixth is at 250 - 5 * 78 = -140, which
    // leaves 75 units to the total at -215. Another row would run into it.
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
    handler->worldVarResultInts.push_back(
        &ResultNumber(value, text, lines[i].variable, lines[i].suffix, tuning.tweenStartPercent));
    handler->resultsTexts.push_back(&text);
  }
  GameObject& total = Node(panel, "TotalScore", {0, -215});
  UiText& totalText = Text(total, 72, TextAlign::Center, {1, 0.85f, 0.3f, 1});
  totalText.bold = true;
  // Pushed after the loop, so the total is the last text, at index LINE_COUNT, and this list is
  // one longer than the other two.
  handler->resultsTexts.push_back(&totalText);
  auto* updater = total.AddComponent<TotalScoreUpdater>();
  // The total's number goes to the updater and not into worldVarResultInts, and its start
  // percentage is 0 instead of the tuned one.
  updater->resultInt = &ResultNumber(total, totalText, "TotalScore", "", 0);
  handler->totalScoreUpdater = updater;
  BestLine(p, panel);

  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -140, 0 and 140, so 100-unit stars have gaps of 40.
    UiElement& element = PoppingStar(panel, "Star" + std::to_string(i),
                                     {-140.0f + static_cast<float>(i) * 140.0f, -352}, 100, "ResultStar", 0.35f);
    auto* resultStar = element.gameObject().AddComponent<BraceUI::ResultStar>();
    resultStar->element = &element;
    resultStar->index = i;
    p.stars.push_back(resultStar);
  }
  if (p.levelRun) LevelBest(p, panel);
  // Placed on the layout beside the panel, with an element of its own, so the button can appear
  // later than the panel does.
  UiButton& again = Button(layout, "RestartButton", {0, -470}, {420, 110}, "Ride again", {0.2f, 0.6f, 0.9f, 1});
  auto* againElement = again.gameObject().AddComponent<UiElement>();
  againElement->elementName = "RestartButton";
  againElement->startHidden = true;
  auto* restart = again.gameObject().AddComponent<GraphEventDispatcher>();
  restart->fsm = p.graph;
  restart->eventName = "Restart";
  again.onClick.Add([restart] { restart->SendEvent(); }, restart);
  // Shown with "Ride again" (one element name): back to the main menu, or to the map after a level.
  const char* label = p.levelRun ? "Map" : "Menu";
  // "Ride again" ends at x 210 and this button starts at 300, which leaves 90 units between them.
  UiButton& menu = Button(layout, "ResultsMenuButton", {480, -470}, {360, 110}, label, {0.3f, 0.34f, 0.45f, 1});
  auto* menuElement = menu.gameObject().AddComponent<UiElement>();
  menuElement->elementName = "RestartButton";
  menuElement->startHidden = true;
  // Capturing `p` by reference works because the parts live in a component on the world object. A
  // GameSceneParts local to a builder would be gone by the time of the click.
  menu.onClick.Add([&p] { LeaveRun(p); });
}

}  // namespace

// Runs after AddLevelRun and before the pause screen and run graph are built, since it reads
// p.levelRun and fills the pause, results and star pointers.
void BuildInterface(GameSceneParts& p) {
  // Made without a parent, unlike the run's other objects: the floating origin shifts the world's
  // transform, and the interface must not move with it.
  GameObject& canvas = p.scene->CreateObject("Canvas", nullptr);
  p.canvas = &canvas;
  ui_parts::OrderedCanvas(canvas, 100);
  Analytics::Ensure(p.scene->engine());
  Dispatchers(p);
  Hud(p, canvas);
  ComboList(canvas);
  Results(p, canvas);
}

}  // namespace game_scene
