#include "track/time_trigger.h"

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/message_bus.h"
#include "run/pelka_constants.h"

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
  if (xPos != thisXPos || yPos != thisYPos) return;
  engine().messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(timeToTrigger));
}
