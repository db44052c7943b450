// Flickers the light on its object for a few seconds (every 0.1 s a random intensity), then removes
// itself; the light keeps its last intensity.
#pragma once

#include "platform/core/component.h"

class Light;

class BlueLightFlicker : public Component {
 public:
  static constexpr float INTERVAL = 0.1f;
  static constexpr float LIFETIME = 5;
  static constexpr float MAX_INTENSITY = 3;

  Light* m_PointLight = nullptr;

  void Start() override;
  void OnDestroy() override;

 private:
  void Flicker();
  void Remove();
};
