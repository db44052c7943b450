// The lamps of a village house: a lantern by the door that flickers as the rider rushes past and
// pulses softly, and on the first house a blue sign that warms up when the village comes into play.
#pragma once

#include "platform/core/math.h"

class GameObject;

namespace village_lamp {

// House pieces stand on their origin; `houseSize` places the lamps on its front.
void AddLantern(GameObject& house, Vec2 houseSize);
void AddSign(GameObject& house, Vec2 houseSize);

}  // namespace village_lamp
