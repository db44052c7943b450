// The event type of an accepted swipe: listeners receive its direction.
#pragma once

#include "platform/core/event.h"
#include "common/swipe_direction.h"

using OnSwipe = Event<SwipeDirection>;
