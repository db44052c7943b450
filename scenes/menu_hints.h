// The main menu's one-time hint: once the player has come back to the main menu a few times without
// it, a bubble points at the shop; it goes when they leave the menu or after a while, and never
// comes again.
#pragma once

class Scene;
class StateMachineHost;
class TutorialFlow;

namespace menu_hints {

inline constexpr const char* SHOP_HINT = "SHOP_HINT";
// Graph events the menu flow sends the hint's graph: the main menu came up, the player left it.
inline constexpr const char* MENU_SHOWN = "MenuShown";
inline constexpr const char* MENU_LEFT = "MenuLeft";
// Returns to the main menu before the bubble shows.
inline constexpr int RETURNS_BEFORE_HINT = 2;
inline constexpr float HINT_SECONDS = 6;

// The hint on a new object "ShopHint"; it counts from when `flow` first is in `mainMenu`.
TutorialFlow& BuildShopHint(Scene& scene, StateMachineHost& flow, const char* mainMenu);

}  // namespace menu_hints
