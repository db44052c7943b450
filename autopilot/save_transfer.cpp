/*
 * Runs each transfer on a full engine that is never stepped. Content is loaded first, the engine
 * is opened on the player's data directory, and the game scene is registered before the save data
 * code touches the store and the level map.
 */
#include "autopilot/save_transfer.h"

#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/store/store_package.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/shop_builder.h"
#include "shop/profile_save_data.h"

namespace save_transfer {

namespace {

EngineOptions OptionsFor(const std::string& dataDir) {
  EngineOptions o;
  o.dataDir = dataDir;
  return o;
}

}  // namespace

void Export(const std::filesystem::path& contentDir, const std::string& dataDir, const std::filesystem::path& file) {
  GameContent content = GameContent::Load(contentDir);
  Engine engine(OptionsFor(dataDir));
  game_scene::Register(engine, content);
  BraceUI::ProfileSaveData::ExportToFile(file, engine.store(), &engine.levelMap());
}

void Import(const std::filesystem::path& contentDir, const std::string& dataDir, const std::filesystem::path& file) {
  GameContent content = GameContent::Load(contentDir);
  Engine engine(OptionsFor(dataDir));
  game_scene::Register(engine, content);
  BraceUI::ProfileSaveData::ImportFromFile(file, engine.store(), &engine.levelMap());
  // The import fills the store, while the world variables hold the funds a second time; this
  // brings the two into line before the engine goes away.
  shop_builder::CopyFundsToVariables(engine.store(), engine.worldVariables());
}

}  // namespace save_transfer
