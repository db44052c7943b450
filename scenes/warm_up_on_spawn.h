// Starts a light's warm-up flicker the first time its pooled object is put out (readying the pool
// must not use it up).
#pragma once

#include "platform/core/component.h"

class WarmUpOnSpawn : public Component {
 public:
  void OnSpawned() override;
};
