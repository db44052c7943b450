/*
 * Connects the debug panel to the level map, the store, the preferences, the account and the
 * dialog previewer. Two constant tables pair each panel name with a member function; the
 * constructor registers them, and the name checks search the same tables. Properties only hold
 * numbers, which the commands read when they run: Stars feeds the star writers, Gems and Coins the
 * fund changes, DialogButtons the previews. So a script sets a property first and then runs the
 * command that uses it.
 */
#include "debug/debug_options.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/level_names.h"
#include "levelmap/level_progress.h"
#include "levelmap/level_tools.h"
#include "platform/account/account_service.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/debug/debug_panel.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/preferences.h"
#include "platform/store/store_package.h"
#include "platform/ui/rate_prompt.h"
#include "shop/profile_save_data.h"
#include "ui/notification_show_hide.h"

namespace {

// A command's panel name and the member function it runs; the returned text is empty on success
// and a reason otherwise.
struct CommandEntry {
  const char* name;
  std::string (DebugOptions::*run)();
};

// A command missing from this table is neither registered with the panel nor found by IsCommand.
// The array's size has to grow with the list.
constexpr std::array<CommandEntry, 14> COMMANDS = {{
    {"UnlockAllLevels", &DebugOptions::UnlockAllLevels},
    {"CompleteCurrentLevel", &DebugOptions::CompleteCurrentLevel},
    {"CompleteAllLevels", &DebugOptions::CompleteAllLevels},
    {"SetStarsAllLevels", &DebugOptions::SetStarsAllLevels},
    {"AddGems", &DebugOptions::AddGems},
    {"SubtractGems", &DebugOptions::SubtractGems},
    {"AddCoins", &DebugOptions::AddCoins},
    {"SubtractCoins", &DebugOptions::SubtractCoins},
    {"ClearAll", &DebugOptions::ClearAll},
    {"ClearAllPreferences", &DebugOptions::ClearAllPreferences},
    {"TriggerRateUsEvent", &DebugOptions::TriggerRateUsEvent},
    {"ClearServerData", &DebugOptions::ClearServerData},
    {"PreviewDialog", &DebugOptions::PreviewDialog},
    {"PreviewStickyDialog", &DebugOptions::PreviewStickyDialog},
}};

struct PropertyEntry {
  const char* name;
  int (DebugOptions::*get)() const;
  void (DebugOptions::*set)(int);
};

constexpr const char* NO_LEVELS = "the level map has no levels";

// Every level of the active configuration, whatever its type.
template <class F>
bool ForEveryLevel(LevelMapPackage& map, F&& f) {
  // The list is gathered before the first call to f. An empty list gives false, which the callers
  // turn into NO_LEVELS.
  std::vector<const MapLevel*> all = map.Configuration().AllLevels();
  for (const MapLevel* level : all) f(level->name);
  return !all.empty();
}

// The setters apply their own limits: DialogButtons set to 0 becomes 1, and 25 becomes 10, while
// the other three take the number as given.
constexpr std::array<PropertyEntry, 4> PROPERTIES = {{
    {"Stars", &DebugOptions::Stars, &DebugOptions::SetStars},
    {"Gems", &DebugOptions::Gems, &DebugOptions::SetGems},
    {"Coins", &DebugOptions::Coins, &DebugOptions::SetCoins},
    {"DialogButtons", &DebugOptions::DialogButtons, &DebugOptions::SetDialogButtons},
}};

}  // namespace

DebugOptions::DebugOptions(Engine& engine) : engine(engine) {
  // The lambdas copy the member pointer out of the entry but hold this as a plain pointer, so the
  // object has to stay at one address for as long as the panel can call them. Current meets this
  // by creating it on the heap and handing the panel its unique_ptr.
  for (const PropertyEntry& p : PROPERTIES)
    AddProperty(
        p.name, [this, get = p.get] { return (this->*get)(); }, [this, set = p.set](int v) { (this->*set)(v); });
  for (const CommandEntry& c : COMMANDS) AddCommand(c.name, [this, run = c.run] { return (this->*run)(); });
}

DebugOptions& DebugOptions::Current(Engine& engine) {
  DebugPanel& panel = engine.debugPanel();
  // The lookup goes by type, so later calls find the registered instance and the typed-in numbers
  // survive between commands.
  if (auto* options = panel.RegisteredAs<DebugOptions>()) return *options;
  return static_cast<DebugOptions&>(panel.Register(std::make_unique<DebugOptions>(engine)));
}

bool DebugOptions::IsCommand(std::string_view name) {
  // One side is a string_view, so this compares the text, not the pointers; case matters.
  return std::any_of(COMMANDS.begin(), COMMANDS.end(), [name](const CommandEntry& c) { return c.name == name; });
}

bool DebugOptions::IsProperty(std::string_view name) {
  return std::any_of(PROPERTIES.begin(), PROPERTIES.end(), [name](const PropertyEntry& p) { return p.name == name; });
}

// All three flags are written, so a lower Stars also takes away the higher stars.
void DebugOptions::WriteStars(const std::string& level) {
  LevelMapPackage& map = engine.levelMap();
  // With stars at 2 this writes true, true, false; 0 clears all three flags, and anything above 3
  // sets all three.
  for (int n = 1; n <= STAR_COUNT; ++n) map.SetProperty(level, level_progress::StarProperty(n), n <= stars);
}

std::string DebugOptions::UnlockAllLevels() {
  LevelMapPackage& map = engine.levelMap();
  return ForEveryLevel(map, [&map](const std::string& level) { map.SetLocked(level, false); }) ? "" : NO_LEVELS;
}

std::string DebugOptions::CompleteCurrentLevel() {
  LevelMapPackage& map = engine.levelMap();
  // The level completed is the last unlocked one, which need not be the one being played.
  const MapLevel* level = LevelTools::GetLastUnlockedLevel(map);
  if (!level) return "no level is unlocked";
  std::string name = level->name;
  Log::Info("LastUnlocked: {}", name);
  map.SetCompleted(name, true);
  WriteStars(name);
  // Screens change through the level package where it has the menu, with the menu's own arguments
  // (not the launch's, which would bring the title back).
  if (const MapLevel* menu = map.FindLevel(level_names::MAIN_MENU)) {
    // The arguments have to be in place before the load starts. If the load is refused, control
    // falls through to loading the scene directly.
    map.SetLevelArguments(menu->arguments);
    if (map.LoadLevelAsync(menu->name)) return {};
  }
  // By this point the level is already completed and its stars written, so this message reports
  // only that the screen could not change.
  if (!engine.scenes().IsRegistered(RETURN_SCENE)) return std::string("there is no scene ") + RETURN_SCENE;
  engine.scenes().LoadSceneAsync(RETURN_SCENE);
  return {};
}

std::string DebugOptions::CompleteAllLevels() {
  LevelMapPackage& map = engine.levelMap();
  return ForEveryLevel(map, [&map](const std::string& level) { map.SetCompleted(level, true); }) ? "" : NO_LEVELS;
}

std::string DebugOptions::SetStarsAllLevels() {
  return ForEveryLevel(engine.levelMap(), [this](const std::string& level) { WriteStars(level); }) ? "" : NO_LEVELS;
}

std::string DebugOptions::ChangeFunds(const char* currency, int amount, bool subtract) {
  StorePackage& store = engine.store();
  // The sum is done in long long, so a balance near the int limit cannot overflow before the
  // clamp. Subtracting 100 from a balance of 50 gives -50, which is stored as 0.
  long long funds = store.GetFunds(currency);
  long long changed = subtract ? funds - amount : funds + amount;
  // A balance is never negative, and never more than a save may carry to another device.
  store.SetFunds(currency, static_cast<int>(std::clamp<long long>(changed, 0, BraceUI::InventoryData::MAX_FUNDS)));
  return {};
}

std::string DebugOptions::AddGems() { return ChangeFunds(GEMS_CURRENCY, gems, false); }
std::string DebugOptions::SubtractGems() { return ChangeFunds(GEMS_CURRENCY, gems, true); }
std::string DebugOptions::AddCoins() { return ChangeFunds(COINS_CURRENCY, coins, false); }
std::string DebugOptions::SubtractCoins() { return ChangeFunds(COINS_CURRENCY, coins, true); }

std::string DebugOptions::ClearAll() {
  engine.store().ClearAll();
  return {};
}

std::string DebugOptions::ClearAllPreferences() {
  Preferences& prefs = engine.preferences();
  prefs.DeleteAll();
  // The result is kept because the quit is requested whether or not the save worked.
  bool saved = prefs.Save();
  engine.RequestQuit();
  return saved ? std::string() : "the preferences were cleared but could not be saved";
}

std::string DebugOptions::TriggerRateUsEvent() {
  RatePrompt::Ensure(engine).LogSignificantEvent(true);
  return {};
}

// The player's server data is erased whatever the answer; the answer is only logged.
std::string DebugOptions::ClearServerData() {
  // The callback captures nothing, so it does not depend on this object still existing when the
  // answer arrives. The empty return says only that the request was made.
  engine.account().EraseServerData(
      [](bool success) { Log::Info("ClearServerData: {}", success ? "erased" : "could not be erased"); });
  return {};
}

std::string DebugOptions::Preview(const char* templateName) {
  auto* previewer = engine.scenes().FindObjectOfType<NotificationShowHide>();
  if (!previewer) return "no screen here previews dialogs";
  // The previous preview goes first, and the button count is set before Show is called for the new
  // dialog.
  previewer->Hide();
  previewer->buttonCount = dialogButtons;
  previewer->Show(templateName);
  // Success is judged by whether a notification is current after Show.
  return previewer->currentNotification() ? std::string() : std::string("this screen has no template ") + templateName;
}
