// The numbers and one-shot commands that testers get in the debug panel: unlock and complete
// levels, set their stars, change funds, clear saved data, preview dialogs. The one instance
// belongs to the engine's debug panel and is made the first time it is asked for.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/debug/debug_options_object.h"

class Engine;

class DebugOptions final : public DebugOptionsObject {
 public:
  static constexpr const char* GEMS_CURRENCY = "gems";
  static constexpr const char* COINS_CURRENCY = "coins";
  // The scene CompleteCurrentLevel returns to (through the menu's level where the level map has one).
  static constexpr const char* RETURN_SCENE = "MainMenu";
  // Star flags written per level: "star_1" to "star_3".
  static constexpr int STAR_COUNT = 3;
  // The screens' dialog templates the previews show: a plain dialog, and one the back key leaves up.
  static constexpr const char* PREVIEW_TEMPLATE = "Dialog";
  static constexpr const char* STICKY_TEMPLATE = "StickyDialog";
  // Numbered buttons of a preview: at least one, so even the sticky dialog can be closed.
  static constexpr int MAX_DIALOG_BUTTONS = 10;

  explicit DebugOptions(Engine& engine);

  // The instance registered with the engine's debug panel, registered now if there is none.
  static DebugOptions& Current(Engine& engine);
  // Whether a command or property of this name exists (scripts are checked before they run).
  static bool IsCommand(std::string_view name);
  static bool IsProperty(std::string_view name);

  int Stars() const { return stars; }
  int Gems() const { return gems; }
  int Coins() const { return coins; }
  void SetStars(int value) { Change(stars, value, "Stars"); }
  void SetGems(int value) { Change(gems, value, "Gems"); }
  void SetCoins(int value) { Change(coins, value, "Coins"); }
  int DialogButtons() const { return dialogButtons; }
  void SetDialogButtons(int value) { Change(dialogButtons, std::clamp(value, 1, MAX_DIALOG_BUTTONS), "DialogButtons"); }

  // The commands; each returns why it could not do its work, empty when it did.
  std::string UnlockAllLevels();
  std::string CompleteCurrentLevel();
  std::string CompleteAllLevels();
  std::string SetStarsAllLevels();
  std::string AddGems();
  std::string SubtractGems();
  std::string AddCoins();
  std::string SubtractCoins();
  std::string ClearAll();
  std::string ClearAllPreferences();
  std::string TriggerRateUsEvent();
  std::string ClearServerData();
  std::string PreviewDialog() { return Preview(PREVIEW_TEMPLATE); }
  std::string PreviewStickyDialog() { return Preview(STICKY_TEMPLATE); }

 private:
  void WriteStars(const std::string& level);
  // funds + amount, kept within what a save may hold.
  std::string ChangeFunds(const char* currency, int amount, bool subtract);
  // Shows the template with DialogButtons numbered buttons through the screen's previewer, in place
  // of the last preview.
  std::string Preview(const char* templateName);

  Engine& engine;
  int stars = 0;
  int gems = 1;
  int coins = 100;
  int dialogButtons = 3;
};
