#include "track/time_trigger.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

double TimeTrigger::Round(double value) { return mathf::RoundHalfEven(value, DECIMALS); }

void TimeTrigger::Start() {
  Vec3 p = transform().position();
  thisXPos = Round(p.x);
  thisYPos = Round(p.y);
}

void TimeTrigger::OnTriggerStay(Collider& other) {
  Vec3 p = other.gameObject().transform().position();
  xPos = Round(p.x);
  yPos = Round(p.y);
  if (!other.gameObject().CompareTag(SUN_TAG)) return;
  if (xPos != thisXPos || yPos != thisYPos || announced) return;
  // The sun moves less than the rounding step per physics step, so it can sit on the point for two
  // steps; a second announcement would count a second sunset.
  announced = true;
  engine().messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(timeToTrigger));
}

void TimeTrigger::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(SUN_TAG)) announced = false;
}
