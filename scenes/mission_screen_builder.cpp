/*
 * Assembles the mission list with its skip buttons, the confirmation pop-up, the notice for
 * missing gems and the graph that performs a skip, then wires them together. A row's confirmation
 * event opens the pop-up; confirming takes the gems and, once paid, sends an event that wakes the
 * graph. The graph's skip action finds its mission display through the blackboard that the rows
 * are also given. The graph is therefore built before the rows and the opener, which keep pointers
 * into it.
 */
#include "scenes/mission_screen_builder.h"

#include <string>

#include "missions/mission_content.h"
#include "missions/mission_display.h"
#include "missions/mission_display_controller.h"
#include "missions/mission_screen.h"
#include "missions/mission_skip_popup.h"
#include "missions/mission_system.h"
#include "missions/on_skip_action.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_parts.h"

namespace {

using mission_ui::Button;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

// Opens a fresh confirmation pop-up for each skip, so its price is the one of the level at that time.
class SkipPopupOpener : public Component {
 public:
  GameObject* canvas = nullptr;
  BehaviourGraphHost* flow = nullptr;

  // Closing first keeps at most one pop-up alive per opener, so a second request replaces the
  // first and the buttons always act on the latest one.
  void Open() {
    Close();
    GameObject& o = Node(*canvas, MissionScreenParts::POPUP, {0, 0});
    Image(o, {1000, 460}, {0.06f, 0.1f, 0.2f, 0.95f});
    auto* popup = o.AddComponent<MissionSkipPopup>();
    popup->skipText = &Text(Node(o, "SkipText", {0, 90}), 46, TextAlign::Center);
    Button(o, "SkipConfirmButton", {-200, -120}, {320, 110}, "Skip").onClick.Add(this, &SkipPopupOpener::Confirm);
    Button(o, "SkipCancelButton", {200, -120}, {320, 110}, "Cancel").onClick.Add(this, &SkipPopupOpener::Close);
    current = popup;
    // Kept beside the raw pointer because the pop-up can be destroyed without passing through
    // Close(), and the pointer alone would not show that.
    currentLife = popup->lifeToken();
  }

  // A press with no live pop-up does nothing. Otherwise the pop-up closes whether or not the
  // payment succeeded, and a refused payment sends no event.
  void Confirm() {
    MissionSkipPopup* popup = Current();
    if (!popup) return;
    // Only a paid skip goes ahead.
    if (popup->DeductGems() && flow) flow->SendEvent(MissionScreenParts::SKIP_CONFIRMED_EVENT);
    Close();
  }

  void Close() {
    MissionSkipPopup* popup = Current();
    // Forgotten before the early return, so a stale pointer is dropped too and a repeated Close()
    // finds nothing to do.
    current = nullptr;
    if (!popup) return;
    popup->gameObject().SetActive(false);
    popup->gameObject().Destroy();
  }

 private:
  // Null when nothing was opened, after Close(), or once the token has expired. Use this instead
  // of reading `current` directly.
  MissionSkipPopup* Current() const { return current && !currentLife.expired() ? current : nullptr; }

  MissionSkipPopup* current = nullptr;
  LifeToken currentLife;
};

void BuildNoGemsNotice(GameObject& canvas) {
  GameObject& o = Node(canvas, MissionScreenParts::NO_GEMS_ELEMENT, {0, 0});
  auto* element = o.AddComponent<UiElement>();
  element->elementName = MissionScreenParts::NO_GEMS_ELEMENT;
  element->startHidden = true;
  element->animation = UiAnimationKind::Pop;
  Image(o, {900, 360}, {0.25f, 0.08f, 0.08f, 0.95f});
  Text(Node(o, "NoGemsText", {0, 70}), 50, TextAlign::Center).SetText("Not enough gems");
  Button(o, "NoGemsOkButton", {0, -90}, {300, 110}, "OK").onClick.Add([element] { element->Hide(); });
}

// The graph waits for the confirmation event, runs the skip action and goes back to waiting, so
// one graph serves one skip after another.
BehaviourGraphHost& BuildFlow(Scene& scene) {
  auto* host = scene.CreateObject("MissionFlow").AddComponent<BehaviourGraphHost>();
  using G = GraphBuilder;
  OnSkipAction* skip = nullptr;
  host->SetGraph(
      G::RepeatForever(G::Sequence(G::WaitEvent(MissionScreenParts::SKIP_CONFIRMED_EVENT), G::ActionInto(skip))));
  // `skip` is filled in while the graph expression above is built, so it can only be used after
  // that. Binding to the blackboard key, rather than to a fixed row, lets one action serve every
  // row.
  skip->missionController.BindTo(host->blackboard(), MissionDisplayController::CURRENT_MISSION_DISPLAY);
  return *host;
}

}  // namespace

// Searches by name on each call instead of caching, because every skip builds a new pop-up. Null
// when there is no canvas or no object of that name.
MissionSkipPopup* MissionScreenParts::OpenPopup() const {
  if (!canvas) return nullptr;
  GameObject* o = canvas->scene().Find(POPUP);
  return o ? o->GetComponent<MissionSkipPopup>() : nullptr;
}

MissionScreenParts BuildMissionScreen(Scene& scene, const MissionContent& content, bool withSystem) {
  MissionScreenParts parts;
  // Without this branch `parts.system` stays null, so callers that pass false must not use it.
  if (withSystem) {
    parts.system = scene.CreateObject("MissionSystem").AddComponent<MissionSystem>();
    parts.system->levels = content.LevelPointers();
    parts.system->endlessLevel = content.Endless();
  }
  parts.flow = &BuildFlow(scene);
  GameObject& canvas = mission_ui::FindOrMakeCanvas(scene);
  parts.canvas = &canvas;

  MissionDisplay& display = mission_ui::BuildList(canvas, {-700, 180}, 150, 42, true, false);
  parts.display = &display;
  GameObject& screenObject = Node(canvas, "MissionScreen", {0, 0});
  auto* screen = screenObject.AddComponent<MissionScreen>();
  screen->missionDisplay = &display;
  screen->levelText = &Text(Node(screenObject, "LevelText", {0, 380}), 72, TextAlign::Center);
  screen->levelText->bold = true;
  parts.screen = screen;
  parts.levelText = screen->levelText;

  auto* opener = screenObject.AddComponent<SkipPopupOpener>();
  opener->canvas = &canvas;
  opener->flow = parts.flow;
  BuildNoGemsNotice(canvas);
  UiElementRegistry& elements = scene.engine().uiElements();
  for (MissionDisplayController* row : display.missionDisplays) {
    row->blackboard = &parts.flow->blackboard();
    row->onSkipConfirmation.Add(opener, &SkipPopupOpener::Open);
    row->onInsufficientFunds.Add([&elements] { elements.Show(MissionScreenParts::NO_GEMS_ELEMENT); }, row);
    parts.rows.push_back(row);
  }
  // The list asks for the level's missions each time it has been shown, also after a refresh.
  if (UiElement* element = display.gameObject().transform().GetChild(0)->gameObject().GetComponent<UiElement>()) {
    // Child 0 of the list's holder is the panel that BuildList creates there. If another child
    // came first, the element would not be found and the screen would silently miss this event.
    element->onShowFinished.Add(screen, &MissionScreen::OnShow);
  }
  return parts;
}
