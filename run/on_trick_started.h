// Raised when a trick starts, with its swipe and its time; matches PelkaAnimatorController::DoTrick.
#pragma once

#include "platform/core/event.h"
#include "common/swipe_direction.h"

class OnTrickStarted : public Event<SwipeDirection, float> {};
