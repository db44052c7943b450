// Dresses the rider in the costume selected in the store's "Avatar" group: the figure's look and the
// trail effect follow the skin's number ("01" to "05" in its name; 0 for the classic costume).
#pragma once

#include <string>

#include "platform/core/component.h"

class ShapeRenderer;

class SkinChanger : public Component {
 public:
  static constexpr const char* AVATAR_GROUP = "Avatar";
  static constexpr int TRAIL_COUNT = 6;

  // The figure drawn in code; its variant is the costume.
  ShapeRenderer* figure = nullptr;
  // The trail lit for the worn skin (0 to 5).
  int litTrail = 0;
  std::string skinName;

  void Start() override { ChangeSkin(); }
  void ChangeSkin();

  // 1 to 5 for the first of "01".."05" that the name contains, else 0.
  static int TrailIndexOf(const std::string& skinName);
};
