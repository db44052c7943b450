// The menus' level-select map: the worlds in a vertical scroll view (world 1
// at the foot), level icons that load their level when pressed, blockers that
// open a dialog to buy or earn the next world, and the you-are-here marker,
// driven by the state machine "MapFlow" each time the screen is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/pool/spawn_pool.h"

class GameObject;
class StateMachineHost;
class UiScrollView;
class UiText;

namespace BraceUI {
class LevelBlocker;
class MapIcon;
class MapLayout;
class NavScreenMove;
class YourHere;
}  // namespace BraceUI
struct MapConfig;

namespace map_screen {

inline constexpr const char* ELEMENT = "MapPanel";
inline constexpr const char* FLOW = "MapFlow";
inline constexpr const char* BACK_BUTTON = "MapBackButton";
// Icons are named ICON_PREFIX + level name, blockers BLOCKER_PREFIX + world index (from 0).
inline constexpr const char* ICON_PREFIX = "Level_";
inline constexpr const char* BLOCKER_PREFIX = "Blocker_";
// Dialog buttons of a blocker.
inline constexpr const char* BUY_BUTTON = "BlockerBuy";
inline constexpr const char* UNLOCK_BUTTON = "BlockerUnlock";
inline constexpr const char* CLOSE_BUTTON = "BlockerClose";
inline constexpr const char* CLOUDS = "MapClouds";
inline constexpr float CLOUD_PARALLAX = 1.5f;
// The clouds' pattern repeats this far down, so however far the map scrolls there are clouds.
inline constexpr float CLOUD_PERIOD = 1300;

// Runs the screen: scrolling by swipes, presses of icons and blockers, the blocker dialog.
class MapScreen : public Component {
 public:
  BraceUI::MapLayout* layout = nullptr;
  UiScrollView* scroll = nullptr;
  GameObject* content = nullptr;
  BraceUI::YourHere* marker = nullptr;
  GameObject* canvas = nullptr;
  StateMachineHost* flow = nullptr;
  UiText* starsText = nullptr;
  // Faint clouds over the map's edges, nearer than the map: they move with it, faster.
  BraceUI::NavScreenMove* clouds = nullptr;
  SpawnTemplate iconTemplate;
  SpawnTemplate blockerTemplate;
  // Asked to load the level chosen on the map (the recently selected level).
  std::function<void()> loadSelectedLevel;

  void OnLevelChosen(BraceUI::MapIcon& icon);
  void OnBlockerPressed(BraceUI::LevelBlocker& blocker);
  // The blocker flow's steps: its dialog (with the flow's text), a shortfall, the unlock by stars,
  // the payment, and the world behind it opened.
  void AskToOpen(BraceUI::LevelBlocker& blocker, const std::string& message);
  void TellShortfall(BraceUI::LevelBlocker& blocker, bool byPurchase);
  void TellUnlocked(BraceUI::LevelBlocker& blocker, const std::string& message);
  bool Pay(const std::string& currency, int price);
  void OpenWorld(BraceUI::LevelBlocker& blocker, const std::string& levelName);
  // Writes on a blocker what opens it.
  void LabelBlocker(BraceUI::LevelBlocker& blocker) const;
  // "level 9": how the player knows a level, by the number on its icon.
  std::string LevelLabel(const std::string& levelName) const;
  // Refreshes the stars shown at the top.
  void RefreshStars();
  // The map's content moved by `delta`: the clouds follow, CLOUD_PARALLAX times as far.
  void DriftClouds(Vec2 delta);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Scroll(float dy);
  void Open(BraceUI::LevelBlocker& blocker, bool byPurchase);
  void AskFlow(BraceUI::LevelBlocker& blocker, const char* event);
  // The menus keep the funds in the store; the world variable follows it before a price is shown.
  void SyncFund(const std::string& currency);
  void StackWorlds();

  bool listening = false;
};

// Builds the screen as the interface element ELEMENT on `canvas`, showing the worlds of `map` (which
// must outlive the scene); `onBack` runs on its back button.
MapScreen& Build(GameObject& canvas, const MapConfig& map, std::function<void()> onBack);

}  // namespace map_screen
