/*
 * Turns an ordinary button into a level icon that follows the map's marker. Add puts the icon, its
 * loader and the marker component on the button's object, and a press goes through the loader to
 * `play`. Point then refreshes the icon, the label and whether the button can be pressed.
 */
#include "scenes/next_level_entry.h"

#include <string>
#include <utility>

#include "levelmap/level_layout.h"
#include "levelmap/level_progress.h"
#include "levelmap/level_selection.h"
#include "levelmap/map_config.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace next_level_entry {

namespace {

using namespace BraceUI::LevelSelection;

// The level's number as its icon on the map shows it (levels counted world after world); 0 when the
// map does not show it.
int NumberOnMap(const LevelMapPackage& package, const MapConfig& map, const std::string& levelName) {
  // Worlds whose group is missing from the package are skipped. `k` counts from zero: the third
  // level (k = 2) of a world with 10 levels before it gets 10 + 2 + 1 = 13.
  for (const MapWorldConfig& world : map.worlds) {
    const MapLevelGroup* group = package.FindGroup(world.groupName);
    if (!group) continue;
    for (size_t k = 0; k < group->levels.size(); ++k)
      if (group->levels[k].name == levelName)
        return BraceUI::LevelsBeforeGroup(package, map, world.groupName) + static_cast<int>(k) + 1;
  }
  return 0;
}

}  // namespace

void MarkerLevelIcon::Point() {
  auto* icon = GetComponent<LevelIcon>();
  if (!icon || !map) return;
  const LevelMapPackage& package = engine().levelMap();
  const MapLevel* level = package.FindLevel(level_progress::MarkerLevel(package));
  // Zero stands both for a marker without a level and for a level the map does not show. The icon
  // then keeps what it had, so the button is disabled to stop it from starting that level.
  int number = level ? NumberOnMap(package, *map, level->name) : 0;
  if (number > 0) icon->Init(*level);
  if (auto* button = GetComponent<UiButton>()) button->interactable = number > 0;
  // Its label may not count as active yet while the entry is being shown.
  if (auto* text = gameObject().GetComponentInChildren<UiText>(true))
    text->SetText(number > 0 ? "Level " + std::to_string(number) : "Next level");
}

void Add(UiButton& button, const MapConfig& map, std::function<void()> play) {
  Scene& scene = button.gameObject().scene();
  if (!LevelIconManager::Instance(scene)) scene.CreateObject("LevelIcons").AddComponent<LevelIconManager>();
  GameObject& o = button.gameObject();
  o.AddComponent<LevelIcon>();
  auto* loader = o.AddComponent<LevelIconLoader>();
  loader->OnLoadLevel.Add(std::move(play));
  button.onClick.Add(loader, &LevelIconLoader::LoadLevel);
  auto* marker = o.AddComponent<MarkerLevelIcon>();
  marker->map = &map;
  // If adding the component already ran OnEnable, `map` was still null and Point() returned early,
  // so the first refresh is made here.
  marker->Point();
}

}  // namespace next_level_entry
