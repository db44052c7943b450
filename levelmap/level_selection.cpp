/*
 * Keeps the level icons of a scene in one registry and turns a chosen icon into the package's
 * selected level. Icons look up the manager when enabled and take themselves out when disabled or
 * destroyed; the registry holds plain pointers and does not own them.
 */
#include "levelmap/level_selection.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"

namespace BraceUI::LevelSelection {

namespace {

// Name and Arguments return references, so an icon without a level needs a string that outlives
// the call.
const std::string NONE;

}  // namespace

const std::string& LevelIcon::Name() const { return level ? level->name : NONE; }

const std::string& LevelIcon::Arguments() const { return level ? level->arguments : NONE; }

void LevelIcon::OnEnable() {
  if (LevelIconManager* manager = LevelIconManager::Instance(gameObject().scene())) manager->RegisterIcon(*this);
}

void LevelIcon::OnDisable() {
  if (LevelIconManager* manager = LevelIconManager::Instance(gameObject().scene())) manager->UnRegisterIcon(*this);
}

void LevelIcon::OnDestroy() { OnDisable(); }

LevelIconManager* LevelIconManager::Instance(const Scene& scene) {
  auto* manager = scene.FindObjectOfType<LevelIconManager>(true);
  if (manager) manager->Init();
  return manager;
}

void LevelIconManager::Init() {
  // Instance calls this on every lookup; without the flag each lookup would empty the registry.
  if (initialised) return;
  initialised = true;
  icons.clear();
}

void LevelIconManager::RegisterIcon(LevelIcon& icon) {
  if (std::find(icons.begin(), icons.end(), &icon) == icons.end()) icons.push_back(&icon);
}

void LevelIconManager::UnRegisterIcon(LevelIcon& icon) { std::erase(icons, &icon); }

void LevelIconLoader::LoadLevel() {
  auto* icon = GetComponent<LevelIcon>();
  if (!icon || !icon->level) return;
  LevelMapPackage& package = engine().levelMap();
  package.SetRecentlySelectedLevel(icon->Name());
  package.SetLevelArguments(icon->Arguments());
  // Raised last, so listeners find the name and the arguments already in the package.
  OnLoadLevel.Invoke();
}

}  // namespace BraceUI::LevelSelection
