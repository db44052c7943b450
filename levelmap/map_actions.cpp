/*
 * Connects a flow with the map on screen. The actions reach the map through the shared
 * LevelLayout::currentLayout, and icons pass between steps as object variables, written through
 * StoreIcon and read through IconOn. Except for SetYourHereTarget, which can wait for its marker,
 * they finish inside OnEnter whether or not they found anything to act on.
 */
#include "levelmap/map_actions.h"

#include "levelmap/level_layout.h"
#include "levelmap/level_tools.h"
#include "levelmap/map_icon.h"
#include "levelmap/your_here.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"

namespace BraceUI {

namespace {

void StoreIcon(FsmVar<GameObject*>& into, const std::string& levelName) {
  LevelLayout* layout = LevelLayout::currentLayout;
  MapIcon* icon = layout && !levelName.empty() ? layout->GetIcon(levelName) : nullptr;
  // Written only when an icon was found; otherwise the variable keeps its former value.
  if (icon) into.SetValue(&icon->gameObject());
}

MapIcon* IconOn(const FsmVar<GameObject*>& object) {
  GameObject* o = object.value();
  return o ? o->GetComponent<MapIcon>() : nullptr;
}

}  // namespace

void GenerateLevels::OnEnter() {
  if (LevelLayout::currentLayout) LevelLayout::currentLayout->Generate();
  Finish();
}

void ShowLevels::OnEnter() {
  if (LevelLayout::currentLayout) LevelLayout::currentLayout->Show();
  Finish();
}

void GetFreshCompletedIcon::OnEnter() {
  StoreIcon(icon, engine().levelMap().GetProfileString(LevelLayout::FreshCompletedLevelProperty));
  Finish();
}

void GetFreshUnlockedIcon::OnEnter() {
  StoreIcon(icon, engine().levelMap().GetProfileString(LevelLayout::FreshUnlockedLevelProperty));
  Finish();
}

void GetLastCompletedIcon::OnEnter() {
  const MapLevel* last = LevelTools::GetLastCompletedLevel(engine().levelMap());
  if (last) StoreIcon(icon, (*last).name);
  Finish();
}

void GetLastUnlockedIcon::OnEnter() {
  const MapLevel* last = LevelTools::GetLastUnlockedLevel(engine().levelMap());
  if (last) StoreIcon(icon, (*last).name);
  Finish();
}

void SetIconStateCompleted::OnEnter() {
  if (MapIcon* icon = IconOn(mapIcon)) icon->SetCompleted();
  Finish();
}

void SetIconStateUnlocked::OnEnter() {
  if (MapIcon* icon = IconOn(mapIcon)) icon->SetUnlocked();
  Finish();
}

void SetYourHereTarget::OnEnter() {
  GameObject* marker = yourHere.value();
  auto* here = marker ? marker->GetComponent<YourHere>() : nullptr;
  MapIcon* icon = IconOn(target);
  // With no marker or no icon there is no arrival to wait for, so the step finishes here and
  // completeEvent is not sent.
  if (!here || !icon) {
    Finish();
    return;
  }
  // An arrival after the state was left belongs to an old visit.
  int thisVisit = visit;
  // The callback may run after the state machine is gone, so it carries a life token and tests
  // that first; only then may it read `visit` through `this`. A callback made at visit 0 is
  // ignored once OnExit has raised the count to 1.
  here->GoToTarget(*icon, isTween.value(), [this, thisVisit, life = fsm().lifeToken()] {
    if (life.expired() || thisVisit != visit) return;
    if (completeEvent.empty())
      Finish();
    else
      SendEvent(completeEvent);
  });
}

}  // namespace BraceUI
