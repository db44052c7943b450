// The menu's shop: a tab per store group, a grid of its items revealed diagonally, the focused item's
// preview (the rider in the costume, the price in its currency, the upgrade bars) with its one action
// button, and the purchase flows behind that button: gems cover a coin shortfall after a
// confirmation, and coin packs go through the purchase service's own confirmation.
#pragma once

#include <functional>

class GameObject;

namespace shop_screen {

inline constexpr const char* PANEL = "ShopPanel";
inline constexpr const char* FLOW = "ShopFlow";

// Builds the shop panel on a menu canvas, hidden until its state shows it; `onBack` leaves the shop.
GameObject& Build(GameObject& canvas, std::function<void()> onBack);

}  // namespace shop_screen
