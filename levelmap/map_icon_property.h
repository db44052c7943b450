// The parts an icon's look is made of: each loads the level it shows and can
// be shown and hidden; the stars a level earned, and a plain interface element.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class UiElement;

namespace BraceUI {

class MapIconProperty : public Component {
 public:
  std::string levelName;
  virtual void Load(const std::string& name) { levelName = name; }
  virtual void Show() {}
  virtual void Hide() {}
};

class MapIconStars : public MapIconProperty {
 public:
  static constexpr const char* STAR_PREFIX = "star_";

  std::vector<UiElement*> stars;
  int starsCount = 0;

  // Counts the stars the level earned, at most one per star element.
  void Load(const std::string& name) override;
  // Shows (animated) the first starsCount stars; the others stay as they are.
  void Show() override;
  void Hide() override;
};

// Shows and hides the interface element on its own object.
class MapIconCanvasProperty : public MapIconProperty {
 public:
  void Show() override;
  void Hide() override;
};

}  // namespace BraceUI
