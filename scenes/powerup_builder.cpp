/*
 * Sets up the rider's powerups from the content's tuning: the components on the rider, a
 * controller holding one asset per powerup, and a timer bar for each on the interface. The assets
 * must be in the controller before the timers are built, because each timer looks up its asset
 * there. A missing rider stops the build, while a missing canvas only costs the timers.
 */
#include "scenes/powerup_builder.h"

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_bar.h"
#include "platform/ui/ui_text.h"
#include "powerups/booster.h"
#include "powerups/floater.h"
#include "powerups/magnet_trigger.h"
#include "powerups/powerup_controller.h"
#include "powerups/powerup_timer.h"
#include "powerups/powerup_timer_handler.h"
#include "powerups/powerup_upgrade_data.h"
#include "scenes/game_scene_parts.h"
#include "scenes/powerup_content.h"

namespace {

// Reuses a component the object already has, so building onto a rider that came with one does not
// add a second.
template <class T>
T* Ensure(GameObject& o) {
  if (T* existing = o.GetComponent<T>()) return existing;
  return o.AddComponent<T>();
}

// Copies the fields that all three powerup assets share; AddAssets sets those special to one kind
// itself.
void CopyDurations(PowerupUpgradeData& asset, const PowerupTuning& t) {
  asset.defaultDuration = t.defaultDuration;
  asset.levelsDuration = t.levelsDuration;
  asset.productID = t.productID;
}

// Each asset is filled in completely before it is moved into the controller, which owns it from
// then on; the local pointers are empty afterwards.
void AddAssets(PowerupController& controller, const PowerupContent& c) {
  auto magnet = std::make_unique<MagnetPowerup>();
  CopyDurations(*magnet, c.Of(PowerupType::Magnet));
  auto floating = std::make_unique<FloatPowerup>();
  const PowerupTuning& f = c.Of(PowerupType::Float);
  CopyDurations(*floating, f);
  floating->hoverValue = f.hoverValue;
  floating->transitionSpeed = f.transitionSpeed;
  auto speed = std::make_unique<SpeedPowerup>();
  const PowerupTuning& s = c.Of(PowerupType::Speed);
  CopyDurations(*speed, s);
  speed->maxSpeed = s.maxSpeed;
  speed->accelerationTime = s.accelerationTime;
  controller.powerups.push_back(std::move(magnet));
  controller.powerups.push_back(std::move(floating));
  controller.powerups.push_back(std::move(speed));
}

// Timer order of the handler: speed, float, magnet.
constexpr PowerupType TIMER_ORDER[3] = {PowerupType::Speed, PowerupType::Float, PowerupType::Magnet};

void BuildTimers(GameSceneParts& parts, const PowerupContent& c, PowerupController& controller) {
  GameObject* canvas = parts.canvas;
  if (!canvas) {
    Log::Warn("BuildPowerups: no interface canvas; the powerup timers are left out");
    return;
  }
  GameObject& holder = parts.scene->CreateObject("PowerupTimers", canvas);
  holder.transform().SetLocalPosition({c.timerPosition.x, c.timerPosition.y, 0});
  holder.AddComponent<UiAnchor>()->anchor = {-1, 1};
  auto* handler = holder.AddComponent<PowerupTimerHandler>();
  for (int i = 0; i < 3; ++i) {
    PowerupType type = TIMER_ORDER[i];
    std::string name(PowerupTypeName(type));
    GameObject& o = parts.scene->CreateObject(name + "Timer", &holder);
    // Timers are stacked downwards from the holder: with a spacing of 50 they sit at 0, -50 and
    // -100.
    o.transform().SetLocalPosition({0, -c.timerSpacing * static_cast<float>(i), 0});
    auto* bar = o.AddComponent<UiBar>();
    bar->size = c.timerSize;
    // Indexed by the powerup's enum value, not by `i`, so a change to TIMER_ORDER does not mix up
    // the colours.
    bar->fill = c.timerColors[static_cast<size_t>(type)];
    auto* timer = o.AddComponent<PowerupTimer>();
    timer->energyBar = bar;
    timer->powerupData = controller.Find(type);
    timer->productId = c.Of(type).productID;
    GameObject& label = parts.scene->CreateObject(name + "TimerLabel", &o);
    // Half the bar's width plus a gap of 12 to the left: a bar 200 wide puts the label at -112.
    // The right alignment below makes the text grow away from the bar.
    label.transform().SetLocalPosition({-c.timerSize.x / 2 - 12, 0, 0});
    auto* text = label.AddComponent<UiText>();
    text->SetText(name);
    text->fontSize = 32;
    text->align = TextAlign::Right;
    // Switched off only after the bar, the timer and the label are in place, so timers start
    // hidden. The handler's list still reaches them.
    o.SetActive(false);
    handler->powerupTimer.push_back(timer);
  }
}

}  // namespace

// Returns null only when there is no rider; without a canvas the controller is still returned,
// just with no timers.
PowerupController* BuildPowerups(GameSceneParts& parts, const PowerupContent& c) {
  if (!parts.rider) {
    Log::Error("BuildPowerups: no rider");
    return nullptr;
  }
  GameObject& rider = *parts.rider;
  Ensure<MagnetTrigger>(rider);
  Ensure<Floater>(rider);
  // A booster already named in `parts` takes precedence; otherwise the rider's own is used, or a
  // new one is added.
  Booster* booster = parts.booster ? parts.booster : Ensure<Booster>(rider);
  const PowerupTuning& speed = c.Of(PowerupType::Speed);
  // AddAssets gives the speed asset the same two tuning values, so change them in the content
  // rather than here, or the booster and the asset will differ.
  booster->maxSpeed = speed.maxSpeed;
  booster->accelerationSpeed = speed.accelerationTime;

  GameObject& o = parts.scene->CreateObject("Powerups", parts.world);
  auto* controller = o.AddComponent<PowerupController>();
  controller->player = &rider;
  AddAssets(*controller, c);
  BuildTimers(parts, c, *controller);
  return controller;
}
