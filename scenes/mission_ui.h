// Small pieces shared by the builders of the mission interface (run scene and mission screen).
#pragma once

#include <string>

#include "platform/core/math.h"

class GameObject;
class MissionDisplay;
class MissionDisplayController;
class Scene;
class UiButton;

namespace mission_ui {

// The scene's interface root (the object with a Canvas), made when there is none.
GameObject& FindOrMakeCanvas(Scene& scene);
// The mission screens' blue button.
UiButton& Button(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& label);

// The list holder (awake while the list is hidden) and, under it, the "MissionDisplay" element with
// three rows at `rowsAt` (first row), `rowStep` apart; rows get skip buttons when `withSkip`.
MissionDisplay& BuildList(GameObject& canvas, Vec2 rowsAt, float rowStep, float fontSize, bool withSkip,
                          bool startHidden);

}  // namespace mission_ui
