// The event type of an accepted swipe: listeners receive its direction.
#pragma once

#include "platform/event.h"
#include "run/swipe_direction.h"

using OnSwipe = Event<SwipeDirection>;
