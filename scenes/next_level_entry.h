// The main menu's way straight back into the map's progress: a hand-placed level icon for the level
// the map's marker stands on, which plays it as pressing its icon on the map would.
#pragma once

#include <functional>

#include "platform/core/component.h"

class UiButton;
struct MapConfig;

namespace next_level_entry {

inline constexpr const char* BUTTON = "NextLevelButton";

// Points the level icon on its object at the marker's level each time it is shown, and labels it with
// the level's number on the map (progress made on the map since is shown the next time).
class MarkerLevelIcon : public Component {
 public:
  const MapConfig* map = nullptr;
  void OnEnable() override { Point(); }
  void Point();
};

// Makes `button` a level icon of `map` (which must outlive the scene), registered with the scene's
// icon manager (made here when the scene has none); pressed, its level becomes the selected one and
// `play` runs.
void Add(UiButton& button, const MapConfig& map, std::function<void()> play);

}  // namespace next_level_entry
