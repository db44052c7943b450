#include "track/time_trigger.h"

#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/message_bus.h"
#include "common/pelka_constants.h"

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
