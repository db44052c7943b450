// The map's templates, drawn in code: a world (a coloured band with a winding
// path of nodes and a blocker place at its foot), a level icon with its three
// looks and stars, and a world's blocker.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/pool/spawn_pool.h"

class UiText;

namespace BraceUI {
class LevelBlocker;
}

namespace map_templates {

inline constexpr float ICON_SIZE = 170;
inline constexpr float NODE_SPACING = 250;
inline constexpr float BLOCKER_HEIGHT = 190;
inline constexpr const char* ICON_TEMPLATE = "LevelIcon";
inline constexpr const char* BLOCKER_TEMPLATE = "LevelBlocker";

// A world's band is this tall for that many nodes.
float WorldHeight(int nodes);
// Where node k of n stands in its world (origin at the band's centre).
Vec2 NodePosition(int k, int nodes);
// The blocker's place, at the world's foot.
Vec2 BlockerPosition(int nodes);

// A world of `nodes` levels; its icons and blocker come from those templates, which must outlive it.
SpawnTemplate World(const std::string& name, int nodes, const SpawnTemplate* icon, const SpawnTemplate* blocker);
// Writes the world's title on its band and colours it by `tone` (0, 1, 2, ...).
void Decorate(GameObject& world, const std::string& title, int tone);
// Pressed, an icon asks for its level and a blocker calls `onBlocker`.
SpawnTemplate Icon();
SpawnTemplate Blocker(std::function<void(BraceUI::LevelBlocker&)> onBlocker);

// The two texts of a blocker that say what opens it.
class BlockerLabels : public Component {
 public:
  UiText* blocked = nullptr;
  UiText* active = nullptr;
};

}  // namespace map_templates
