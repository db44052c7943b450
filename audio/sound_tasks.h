// The run graph's sound tasks in one include: fire an event, play a group, stop a bus.
#pragma once

#include "audio/fire_sound_event.h"
#include "audio/play_sound.h"
#include "audio/stop_sound.h"
