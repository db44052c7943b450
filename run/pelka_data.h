// The rider's tuning: cruising follow speed and jump strength. One shared, read-only asset.
#pragma once

struct PelkaData {
  float defaultSpeed = 10;  // world units per second along the path
  float jumpStrength = 14;  // velocity change along the rider's up direction
};
