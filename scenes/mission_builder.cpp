#include "scenes/mission_builder.h"

#include "missions/mission_content.h"
#include "missions/mission_display.h"
#include "missions/mission_notification.h"
#include "missions/mission_system.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui_element.h"
#include "platform/ui_text.h"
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

// In-run list: three rows low on the screen, below the pause panel and the track she rides on,
// without skip; hidden until a screen shows it.
MissionDisplay& BuildRunList(GameObject& canvas) {
  MissionDisplay& display = mission_ui::BuildList(canvas, {-560, -340}, 60, 38, false, true);
  display.enableSkip = false;
  // Rows start 560 units left of the middle: an upright screen shrinks the list to fit.
  ui_parts::Anchor(display.gameObject(), {0, 0}, {1180, 0});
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
  Text(Node(panel, "MissionNotifTitle", {0, 30}), 30, TextAlign::Center, {1, 0.9f, 0.45f, 1}).SetText("Mission complete");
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
