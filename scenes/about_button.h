// The settings' "About" button, at the foot of the panel beside Back: it opens the about dialog,
// closed with its Back button or the back key.
#pragma once

class GameObject;

namespace about_button {

inline constexpr const char* NAME = "AboutButton";

void Add(GameObject& panel);

}  // namespace about_button
