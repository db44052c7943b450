/*
 * Two timers registered on the component drive it: a repeating one re-rolls the light's intensity,
 * and a one-shot ends the component by cancelling both and destroying it.
 */
#include "track/blue_light_flicker.h"

#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/view/light.h"

void BlueLightFlicker::Start() {
  if (!m_PointLight) m_PointLight = GetComponent<Light>();
  Timers& timers = engine().timers();
  timers.StartRepeating(this, &BlueLightFlicker::Flicker, INTERVAL, Timers::ENDLESS);
  timers.StartOnce(this, &BlueLightFlicker::Remove, LIFETIME);
}

// Covers removal before LIFETIME is up, when both timers would still be pending on this object.
void BlueLightFlicker::OnDestroy() { engine().timers().CancelAll(this); }

void BlueLightFlicker::Flicker() {
  if (m_PointLight) m_PointLight->intensity = engine().lookRandom().Range(0.0f, MAX_INTENSITY);
}

void BlueLightFlicker::Remove() {
  engine().timers().CancelAll(this);
  Destroy();
}
