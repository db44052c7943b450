/*
 * Keeps the ambient and fog colours in step with the sun. Bus messages choose the current phase,
 * and each Update() blends from that phase's palette towards the next one's by the sun's position
 * between the two phase points. The sun itself is moved elsewhere; nothing here advances the phase
 * when the blend reaches its end, so a phase lasts until the next message.
 */
#include "track/ambient_handler.h"

#include "common/environment_event.h"
#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/view/render_settings.h"

void AmbientHandler::OnEnable() {
  engine().messageBus().Listen(PelkaConstants::TIME_CHANGED, this, &AmbientHandler::OnTimeChanged);
}

void AmbientHandler::Start() {
  t = 0;
  time = TimeEvent::Day;
}

void AmbientHandler::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::TIME_CHANGED, this, &AmbientHandler::OnTimeChanged);
}

void AmbientHandler::Update() {
  switch (time) {
    case TimeEvent::Dawn: Blend(dawnAmbientColors, dayAmbientColors, TimeEvent::Dawn, TimeEvent::Day); break;
    case TimeEvent::Day: Blend(dayAmbientColors, duskAmbientColors, TimeEvent::Day, TimeEvent::Dusk); break;
    case TimeEvent::Dusk:
      Blend(duskAmbientColors, duskToNight1AmbientColors, TimeEvent::Dusk, TimeEvent::DuskToNight1);
      break;
    case TimeEvent::DuskToNight1:
      Blend(duskToNight1AmbientColors, duskToNight2AmbientColors, TimeEvent::DuskToNight1, TimeEvent::DuskToNight2);
      break;
    case TimeEvent::DuskToNight2:
      Blend(duskToNight2AmbientColors, nightAmbientColors, TimeEvent::DuskToNight2, TimeEvent::Night);
      break;
    case TimeEvent::Night: break;  // the colours stay as the last blend left them
    case TimeEvent::NightToDawn:
      Blend(nightAmbientColors, dawnAmbientColors, TimeEvent::NightToDawn, TimeEvent::Dawn);
      break;
  }
}

// p and q index timePoints, while the palettes are passed separately, so both pairs must name the
// same phases. If the sun, a point or a palette entry is lacking, it returns before writing, and
// the last colours stay.
void AmbientHandler::Blend(const std::vector<Color>& from, const std::vector<Color>& to, TimeEvent p, TimeEvent q) {
  auto pi = static_cast<size_t>(p), qi = static_cast<size_t>(q);
  if (!sun || pi >= timePoints.size() || qi >= timePoints.size() || !timePoints[pi] || !timePoints[qi]) return;
  if (from.size() < PALETTE_SIZE || to.size() < PALETTE_SIZE) return;
  Vec3 s = sun->transform().position();
  Vec3 a = timePoints[pi]->transform().position();
  Vec3 b = timePoints[qi]->transform().position();
  tx = mathf::InverseLerp(a.x, b.x, s.x);
  ty = mathf::InverseLerp(a.y, b.y, s.y);
  // Averages the progress along x and y: 0.2 on one axis and 0.6 on the other give a blend of 0.4.
  t = (tx + ty) * 0.5f;
  RenderSettings& render = engine().renderSettings();
  render.ambientSkyColor = Color::Lerp(from[0], to[0], t);
  render.ambientEquatorColor = Color::Lerp(from[1], to[1], t);
  render.ambientGroundColor = Color::Lerp(from[1], to[1], t);
  render.fogColor = Color::Lerp(from[2], to[2], t);
}

// A message without a readable phase leaves the current one running. Only dawn and dusk go on to
// publish an event; other phases just switch the blend.
void AmbientHandler::OnTimeChanged(const Message& message) {
  std::optional<TimeEvent> phase = TimeEventFrom(message.data);
  if (!phase) return;
  t = 0;
  time = *phase;
  EnvironmentEvent event;
  if (time == TimeEvent::Dawn)
    event = EnvironmentEvent::Sunrise;
  else if (time == TimeEvent::Dusk)
    event = EnvironmentEvent::Sunset;
  else
    return;
  engine().messageBus().Publish(PelkaConstants::ENVIRONMENT_TRIGGER, this, EnvironmentEventData(event));
}
