// Blends the scene's ambient and fog colours from one phase's palette to the next by where the sun
// stands between the two phase points, and raises sunrise and sunset as dawn and dusk begin.
#pragma once

#include <vector>

#include "common/time_event.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class GameObject;
struct Message;

class AmbientHandler : public Component {
 public:
  // Palette entries: sky, equator (also ground), fog.
  static constexpr int PALETTE_SIZE = 3;

  GameObject* sun = nullptr;
  // Where each phase begins, indexed by TimeEvent.
  std::vector<GameObject*> timePoints;
  std::vector<Color> dawnAmbientColors;
  std::vector<Color> dayAmbientColors;
  std::vector<Color> duskAmbientColors;
  std::vector<Color> duskToNight1AmbientColors;
  std::vector<Color> duskToNight2AmbientColors;
  std::vector<Color> nightAmbientColors;

  float t = 0;
  float tx = 0, ty = 0;
  TimeEvent time = TimeEvent::Day;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnTimeChanged(const Message& message);

 private:
  void Blend(const std::vector<Color>& from, const std::vector<Color>& to, TimeEvent p, TimeEvent q);
};
