/*
 * Builds the interface pieces that the mission builders share. BuildList nests rows under a panel
 * under a holder and collects the row controllers in the display, which callers then go through to
 * wire events.
 */
#include "scenes/mission_ui.h"

#include "missions/mission_display.h"
#include "missions/mission_display_controller.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"
#include "scenes/ui_parts.h"

namespace mission_ui {

namespace {
constexpr int ROWS = 3;
using ui_parts::Node;
using ui_parts::Text;
}  // namespace

// The first live object with a Canvas wins, in scene order; destroyed objects can still be listed,
// so they are passed over.
GameObject& FindOrMakeCanvas(Scene& scene) {
  for (const auto& o : scene.objects())
    if (!o->isDestroyed() && o->GetComponent<Canvas>()) return *o;
  GameObject& canvas = scene.CreateObject("Canvas");
  ui_parts::OrderedCanvas(canvas, 100);
  return canvas;
}

UiButton& Button(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& label) {
  return ui_parts::Button(parent, name, at, size, label, {0.2f, 0.6f, 0.9f, 1}, 40);
}

MissionDisplay& BuildList(GameObject& canvas, Vec2 rowsAt, float rowStep, float fontSize, bool withSkip,
                          bool startHidden) {
  GameObject& holder = Node(canvas, "MissionList", {0, 0});
  auto* display = holder.AddComponent<MissionDisplay>();
  GameObject& panel = Node(holder, MissionDisplay::ELEMENT, {0, 0});
  auto* element = panel.AddComponent<UiElement>();
  element->elementName = MissionDisplay::ELEMENT;
  element->startHidden = startHidden;
  for (int i = 0; i < ROWS; ++i) {
    std::string index = std::to_string(i);
    // Rows go downwards from `rowsAt`: with y 180 and a step of 150 they sit at 180, 30 and -120.
    GameObject& row = Node(panel, "MissionRow" + index, {rowsAt.x, rowsAt.y - rowStep * static_cast<float>(i)});
    auto* controller = row.AddComponent<MissionDisplayController>();
    controller->missionText = &Text(Node(row, "MissionText" + index, {0, 0}), fontSize, TextAlign::Left);
    if (withSkip) controller->skipButton = &Button(row, "SkipButton" + index, {1250, 0}, {200, 90}, "Skip");
    // Pushed in top to bottom order, so index 0 in the display is the first row.
    display->missionDisplays.push_back(controller);
  }
  return *display;
}

}  // namespace mission_ui
