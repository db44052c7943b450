/*
 * Runs the progression rules as steps of the flows: a step fetches its input, calls on
 * level_progress, the package or an icon, and reports back by an event, Finish or EndAction. Steps
 * that alter the level profile save it before they report, so what follows starts from the stored
 * change.
 */
#include "levelmap/level_progress_actions.h"

#include "levelmap/level_layout.h"
#include "levelmap/level_progress.h"
#include "levelmap/map_icon.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

// Each step that changes the profile commits it at once, as a purchase is.
void UnlockLevel::OnEnter() {
  // The namespace is spelled out because inside this method the bare name means the class itself.
  level_progress::UnlockLevel(engine().levelMap(), levelName.value(), isSetAsFresh.value());
  engine().levelMap().Save();
  Finish();
}

void CanUnlockNextLevel::OnEnter() {
  const MapConfig* map = mapConfig;
  if (!map)
    if (auto* layout = dynamic_cast<BraceUI::MapLayout*>(BraceUI::LevelLayout::currentLayout)) map = layout->mapConfig;
  // Saves only when a level was unlocked; without a map nothing is tried, and the step finishes
  // either way.
  if (map && level_progress::CanUnlockNextLevel(engine().levelMap(), *map)) engine().levelMap().Save();
  Finish();
}

void ResetFreshLevels::OnEnter() {
  level_progress::ResetFreshLevels(engine().levelMap());
  engine().levelMap().Save();
  Finish();
}

void HasFreshCompletedLevel::OnEnter() {
  bool fresh = !engine().levelMap().GetProfileString(level_progress::FRESH_COMPLETED_LEVEL).empty();
  SendEvent(fresh ? pass : fail);
  Finish();
}

void HasFreshUnlockedLevel::OnEnter() {
  bool fresh = !engine().levelMap().GetProfileString(level_progress::FRESH_UNLOCKED_LEVEL).empty();
  SendEvent(fresh ? pass : fail);
  Finish();
}

void IsFreshUnlocked::OnEnter() {
  const auto* name = fsm().variables().Find<std::string>("levelName");
  const LevelMapPackage& package = engine().levelMap();
  // A machine without the variable, or a profile without the mark, counts as not fresh and sends
  // failEvent.
  bool fresh = name && package.HasProfileString(level_progress::FRESH_UNLOCKED_LEVEL) &&
               package.GetProfileString(level_progress::FRESH_UNLOCKED_LEVEL) == name->value;
  SendEvent(fresh ? passEvent : failEvent);
}

void SetWorldVariableStars::OnEnter() {
  level_progress::SetWorldVariableStars(engine().levelMap(), engine().worldVariables());
  Finish();
}

void SetLevelComplete::OnExecute() {
  LevelMapPackage& package = engine().levelMap();
  // Without a current level nothing is marked, but the task still ends with true.
  if (!package.CurrentLevelName().empty()) package.SetCompleted(package.CurrentLevelName(), true);
  package.Save();
  EndAction(true);
}

void SetStarsFromWorldVariable::OnExecute() {
  WorldVariableStore& variables = engine().worldVariables();
  const WorldVariable* v = variables.Has(worldVariableName) ? variables.Find(worldVariableName) : nullptr;
  // A missing counter counts as 0, which sets no stars; a value of 2 sets star_1 and star_2.
  level_progress::SetStarsFrom(engine().levelMap(), v ? v->Value() : 0);
  engine().levelMap().Save();
  EndAction(true);
}

void AddStar::OnExecute() {
  level_progress::AddStar(engine().levelMap(), maxStars);
  engine().levelMap().Save();
  EndAction(true);
}

void IsLockedAction::OnEnter() {
  GameObject* o = icon.value();
  auto* mapIcon = o ? o->GetComponent<BraceUI::MapIcon>() : nullptr;
  // An object without a MapIcon sends neither event.
  if (mapIcon) SendEvent(mapIcon->IsLocked() ? lockedEvent : unlockedEvent);
}
