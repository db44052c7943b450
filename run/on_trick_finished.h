// Raised when a trick's time has run out, with the finished trick.
#pragma once

#include "platform/core/event.h"
#include "run/trick_data.h"

class OnTrickFinished : public Event<const TrickData&> {};
