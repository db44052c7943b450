#include "scenes/mission_builder.h"

#include "missions/mission_content.h"
#include "missions/mission_display.h"
#include "missions/mission_notification.h"
#include "missions/mission_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "scenes/game_scene_parts.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_parts.h"
#include "track/environment_event_tracker.h"

namespace {

using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

// The goals count environment events on the tracker object, so its tracker must sit there.
void EnsureEnvironmentTracker(GameSceneParts& p) {
  if (p.rider->GetComponent<EnvironmentEventTracker>()) return;
  if (p.scene->FindObjectOfType<EnvironmentEventTracker>(true)) {
    Log::Info("An environment event tracker sits off the rider; the mission goals use the one added to her");
  }
  p.rider->AddComponent<EnvironmentEventTracker>();
}

// In-run list: three rows low in the middle of the screen, under the pause panel and below the track
// the rider starts on, without skip; hidden until shown. A dark backing keeps the rows readable.
MissionDisplay& BuildRunList(GameObject& canvas) {
  constexpr Vec2 FIRST_ROW{-410, -392};
  constexpr float ROW_STEP = 46;
  MissionDisplay& display = mission_ui::BuildList(canvas, FIRST_ROW, ROW_STEP, 32, false, true);
  display.enableSkip = false;
  GameObject& panel = display.gameObject().GetComponentInChildren<UiElement>(true)->gameObject();
  GameObject& back = Node(panel, "MissionListBack", {0, FIRST_ROW.y - ROW_STEP * 0.6f});
  Image(back, {900, 216}, {0.05f, 0.08f, 0.16f, 0.78f});
  back.transform().SetSiblingIndex(0);
  GameObject& title = Node(panel, "MissionListTitle", {FIRST_ROW.x, FIRST_ROW.y + ROW_STEP * 0.9f});
  Text(title, 28, TextAlign::Left, {1, 0.9f, 0.45f, 1}).SetText("Missions");
  title.transform().SetSiblingIndex(1);
  // An upright screen shrinks the list to fit.
  ui_parts::Anchor(display.gameObject(), {0, 0}, {940, 0});
  return display;
}

void BuildNotification(GameObject& canvas) {
  GameObject& holder = Node(canvas, "MissionNotification", {0, 0});
  auto* notification = holder.AddComponent<MissionNotification>();
  // Under the top edge, clear of the counters, the powerup bars and the pause button; upright, where
  // those take the whole width, below them and the combo list.
  GameObject& panel = Node(holder, MissionNotification::ELEMENT, {0, -230});
  ui_parts::Anchor(panel, {0, 1}, {960, 120}).portrait = UiPlacement{{0, 1}, {0, -680}};
  auto* element = panel.AddComponent<UiElement>();
  element->elementName = MissionNotification::ELEMENT;
  element->startHidden = true;
  element->animation = UiAnimationKind::Pop;
  Image(panel, {960, 120}, {0.08f, 0.3f, 0.15f, 0.9f});
  Text(Node(panel, "MissionNotifTitle", {0, 30}), 30, TextAlign::Center, {1, 0.9f, 0.45f, 1})
      .SetText("Mission complete");
  UiText& text = Text(Node(panel, "MissionNotifText", {0, -18}), 44, TextAlign::Center);
  text.bold = true;
  notification->missionText = &text;
}

}  // namespace

MissionSystem* BuildMissions(GameSceneParts& parts, const MissionContent& content) {
  Scene& scene = *parts.scene;
  GameObject& holder = scene.CreateObject("Missions", parts.world);
  auto* system = holder.AddComponent<MissionSystem>();
  system->levels = content.LevelPointers();
  system->endlessLevel = content.Endless();
  system->trackerGO = parts.rider;
  if (parts.rider) {
    EnsureEnvironmentTracker(parts);
  } else {
    Log::Error("Missions: the scene has no rider; goals are not tracked");
  }

  GameObject& canvas = parts.canvas ? *parts.canvas : mission_ui::FindOrMakeCanvas(scene);
  system->missionDisplay = &BuildRunList(canvas);
  BuildNotification(canvas);
  parts.missions = system;
  return system;
}
