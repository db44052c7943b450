/*
 * Puts lights on a house as child objects placed by fractions of its size. The lantern gets its
 * look, light and pulses at once, and a trigger on the house itself sets off its flicker. The sign
 * gets a flicker that stays off until WarmUpOnSpawn enables it.
 */
#include "scenes/village_lamp.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/view/light.h"
#include "run/trigger_handler.h"
#include "scenes/shape_parts.h"
#include "scenes/warm_up_on_spawn.h"
#include "track/alpha_lerp.h"
#include "track/blue_light_flicker.h"
#include "track/red_light_flicker.h"
#include "track/sin_lerp.h"

namespace {

constexpr int LAMP_SORTING = 4;
constexpr Color LANTERN{1, 0.78f, 0.42f, 1};
constexpr Color SIGN{0.45f, 0.7f, 1, 1};
// Tall enough to catch her on the ground and in a low jump.
constexpr float PASS_HEIGHT = 8;

Light& AddLight(GameObject& lamp, Color color, float range, float intensity) {
  auto* light = lamp.AddComponent<Light>();
  light->color = color;
  light->range = range;
  light->intensity = intensity;
  return *light;
}

}  // namespace

namespace village_lamp {

void AddLantern(GameObject& house, Vec2 houseSize) {
  GameObject& lamp = house.scene().CreateObject("Lantern", &house);
  // A house of size 4 by 5 gets its lantern at x 0.64, y 2.1.
  lamp.transform().SetLocalPosition({houseSize.x * 0.16f, houseSize.y * 0.42f, -0.05f});
  shape_parts::Look(lamp, ShapeKind::Particle, {0.45f, 0.45f}, {1, 0.85f, 0.55f, 0.7f}, LAMP_SORTING);
  auto* glass = lamp.AddComponent<AlphaLerp>();
  glass->amplitude = 0.25f;
  glass->period = 0.45f;
  AddLight(lamp, LANTERN, 2.4f, 2);
  auto* flicker = lamp.AddComponent<RedLightFlicker>();
  auto* pulse = lamp.AddComponent<SinLerp>();
  pulse->amplitude = 0.08f;
  pulse->period = 0.6f;
  // The draught of her passing makes the flame jump.
  house.AddComponent<BoxCollider>(Vec2{0.5f, PASS_HEIGHT}, Vec2{0, PASS_HEIGHT / 2})->SetTrigger(true);
  // The handler sits on the house, beside the trigger box, and reaches across to the flicker on
  // the lamp. The box is centred at half its height, so it spans 0 to 8 above the house's origin.
  auto* passing = house.AddComponent<TriggerHandler>();
  passing->layerName = "Pelka";
  passing->onTrigger.Add(flicker, &RedLightFlicker::ChangeIntensity);
}

void AddSign(GameObject& house, Vec2 houseSize) {
  GameObject& sign = house.scene().CreateObject("Sign", &house);
  sign.transform().SetLocalPosition({-houseSize.x * 0.3f, houseSize.y * 0.66f, -0.05f});
  AddLight(sign, SIGN, 2.8f, 2.5f);
  // Must be on the same object as WarmUpOnSpawn, which looks for it among its own siblings.
  sign.AddComponent<BlueLightFlicker>()->SetEnabled(false);
  sign.AddComponent<WarmUpOnSpawn>();
}

}  // namespace village_lamp
