// Sets the light on its object to a random intensity whenever ChangeIntensity is called (wired to
// other components or animation events).
#pragma once

#include "platform/core/component.h"

class Light;

class RedLightFlicker : public Component {
 public:
  static constexpr float MAX_INTENSITY = 3;

  Light* m_PointLight = nullptr;

  void Start() override;
  void ChangeIntensity();
};
