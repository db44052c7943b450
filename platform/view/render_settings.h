// Scene-wide render colours that the game writes and the frontend reads.
#pragma once

#include "platform/core/math.h"

struct RenderSettings {
  Color ambientSkyColor{0.55f, 0.75f, 0.95f, 1};
  Color ambientEquatorColor{0.85f, 0.9f, 0.95f, 1};
  Color ambientGroundColor{0.85f, 0.9f, 0.95f, 1};
  Color fogColor{0.8f, 0.85f, 0.9f, 1};
  bool fog = true;
};
