#include "scenes/map_screen.h"

#include <algorithm>
#include <cmath>

#include "levelmap/level_blocker.h"
#include "levelmap/level_blocker_actions.h"
#include "levelmap/level_layout.h"
#include "levelmap/level_locked_config.h"
#include "levelmap/level_progress.h"
#include "levelmap/level_progress_actions.h"
#include "levelmap/level_tools.h"
#include "levelmap/map_actions.h"
#include "levelmap/map_config.h"
#include "levelmap/map_icon.h"
#include "levelmap/map_icon_group.h"
#include "levelmap/map_movers.h"
#include "levelmap/your_here.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/fsm_state.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "scenes/map_templates.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_parts.h"
#include "ui/screen_utilities.h"

namespace map_screen {

namespace {

using namespace BraceUI;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

// A swipe scrolls the map this many times its length, eased over SCROLL_TIME.
constexpr float SCROLL_GAIN = 1.5f;
constexpr float SCROLL_TIME = 0.3f;
constexpr float HEADER_HEIGHT = 170;
// The flow's variables holding the icons it works on.
constexpr const char* FRESH_COMPLETED_ICON = "freshCompletedIcon";
constexpr const char* FRESH_UNLOCKED_ICON = "freshUnlockedIcon";
constexpr const char* MARKER_ICON = "markerIcon";
constexpr const char* LAST_COMPLETED_ICON = "lastCompletedIcon";
// The profile string naming the dead-end level whose finish the map has celebrated.
constexpr const char* CELEBRATED_LEVEL = "celebrated_level";
// The celebration: a pulse of the icon, as the main menu's Play gives.
constexpr Vec3 CELEBRATION_PUNCH{0.3f, 0.3f, 0};
constexpr float CELEBRATION_TIME = 0.8f;
constexpr int CELEBRATION_VIBRATO = 5;
const Color HEADER_COLOR{0.04f, 0.06f, 0.13f, 1};
constexpr const char* BLOCKER_TITLE = "A new world";

// One template per name the worlds use, with a node for every level of the largest world.
std::vector<SpawnTemplate> WorldTemplates(const LevelConfiguration& levels, const MapConfig& config,
                                          MapScreen& screen) {
  int nodes = 0;
  for (const MapWorldConfig& w : config.worlds)
    if (const MapLevelGroup* group = levels.FindGroup(w.groupName))
      nodes = std::max(nodes, static_cast<int>(group->levels.size()));
  std::vector<SpawnTemplate> out;
  for (const MapWorldConfig& w : config.worlds)
    for (const std::string& name : w.prefabs)
      if (std::none_of(out.begin(), out.end(), [&](const SpawnTemplate& t) { return t.name == name; }))
        out.push_back(map_templates::World(name, nodes, &screen.iconTemplate, &screen.blockerTemplate));
  return out;
}

// Takes the last visit's map down, so it is laid out from the profile as it is now.
class ClearMap : public StateAction {
 public:
  MapLayout* layout = nullptr;
  void OnEnter() override {
    layout->Clear();
    // Icons found last time are back in the pool, soon to stand for other levels.
    for (const char* icon : {FRESH_COMPLETED_ICON, FRESH_UNLOCKED_ICON, MARKER_ICON, LAST_COMPLETED_ICON})
      variables().Set(icon, static_cast<GameObject*>(nullptr));
    Finish();
  }
};

// The icon of the level the marker stands on: the one chosen last, else the last unlocked.
class GetMarkerIcon : public StateAction {
 public:
  MapLayout* layout = nullptr;
  FsmVar<GameObject*> icon;
  void OnEnter() override {
    if (MapIcon* found = layout->GetIcon(level_progress::MarkerLevel(engine().levelMap())))
      icon.SetValue(&found->gameObject());
    Finish();
  }
};

// A finished level that opened nothing after it (the next world's blocker waits, or it was the last
// level of all) has no change of look to play: its icon pulses instead, once per such level.
class CelebrateDeadEnd : public StateAction {
 public:
  FsmVar<GameObject*> icon;
  void OnEnter() override {
    Finish();
    GameObject* o = icon.value();
    auto* found = o ? o->GetComponent<MapIcon>() : nullptr;
    LevelMapPackage& package = engine().levelMap();
    if (!found || !IsDeadEnd(package, found->LevelName())) return;
    if (package.GetProfileString(CELEBRATED_LEVEL) == found->LevelName()) return;
    package.SetProfileString(CELEBRATED_LEVEL, found->LevelName());
    package.Save();
    if (engine().uiElements().instantAnimations) return;
    TransformTweens::PunchScale(engine().tweens(), o->transform(), CELEBRATION_PUNCH, CELEBRATION_TIME,
                                CELEBRATION_VIBRATO)
        .SetLink(o->lifeToken());
  }

 private:
  static bool IsDeadEnd(const LevelMapPackage& package, const std::string& level) {
    const MapLevel* next = package.Configuration().NextLevel(level, LevelType::Level);
    return !next || LevelTools::IsLocked(package, next->name);
  }
};

// Asks for the level chosen on the map to be loaded.
class PlayChosenLevel : public StateAction {
 public:
  MapScreen* screen = nullptr;
  void OnEnter() override {
    Finish();
    if (screen->loadSelectedLevel) screen->loadSelectedLevel();
  }
};

// Waits until every world and icon is in place.
class WaitForMap : public StateAction {
 public:
  MapLayout* layout = nullptr;
  void OnEnter() override {
    layout->OnSpawnedComplete.Add([this] { SendEvent("Spawned"); }, this);
  }
  void OnExit() override { layout->OnSpawnedComplete.RemoveOwner(this); }
};

class ShowStars : public StateAction {
 public:
  MapScreen* screen = nullptr;
  void OnEnter() override {
    screen->RefreshStars();
    Finish();
  }
};

// Names icons and blockers for their level and world (pooled ones come back under other names),
// sends their presses to the screen, and lets blockers answer only while they still block.
class WireMapObjects : public StateAction {
 public:
  MapLayout* layout = nullptr;
  MapScreen* screen = nullptr;
  void OnEnter() override {
    for (size_t w = 0; w < layout->iconGroups.size(); ++w) {
      MapIconGroup* g = layout->iconGroups[w];
      if (!g) continue;
      map_templates::Decorate(g->gameObject(), "World " + std::to_string(w + 1), static_cast<int>(w));
      for (MapIcon* icon : g->icons) {
        icon->gameObject().SetName(std::string(ICON_PREFIX) + icon->LevelName());
        icon->OnLoadLevel.RemoveOwner(screen);
        MapScreen* s = screen;
        icon->OnLoadLevel.Add([s, icon] { s->OnLevelChosen(*icon); }, screen);
      }
      if (!g->blocker) continue;
      g->blocker->gameObject().SetName(std::string(BLOCKER_PREFIX) + std::to_string(w));
      if (auto* button = g->blocker->GetComponent<UiButton>()) button->interactable = g->blocker->IsLocked();
      screen->LabelBlocker(*g->blocker);
    }
    Finish();
  }
};

// The flow's variables for the blocker being opened.
constexpr const char* BLOCKER = "blocker";
constexpr const char* CHOSEN_ICON = "chosenIcon";
constexpr const char* BLOCKER_LEVEL = "blockerLevel";
constexpr const char* BLOCKER_PRICE = "blockerPrice";
constexpr const char* BLOCKER_MESSAGE = "blockerMessage";

// One of the screen's blocker steps, on the blocker in the flow's BLOCKER variable.
class BlockerStep : public StateAction {
 public:
  enum class Kind { Ask, Pay, Unlocked, Open, ShortOfFunds, ShortOfStars };
  MapScreen* screen = nullptr;
  Kind kind = Kind::Ask;
  void OnEnter() override {
    GameObject* o = variables().Get<GameObject*>(BLOCKER);
    LevelBlocker* b = o ? o->GetComponent<LevelBlocker>() : nullptr;
    if (b && b->config && !Run(*b)) {
      SendEvent("Short");
      return;
    }
    Finish();
  }

 private:
  // False when the payment did not go through.
  bool Run(LevelBlocker& b) {
    const std::string message = variables().Get<std::string>(BLOCKER_MESSAGE);
    switch (kind) {
      case Kind::Ask: screen->AskToOpen(b, message); return true;
      case Kind::Pay: return screen->Pay(b.config->currencyId, variables().Get<int>(BLOCKER_PRICE));
      case Kind::Unlocked: screen->TellUnlocked(b, message); return true;
      case Kind::Open: screen->OpenWorld(b, variables().Get<std::string>(BLOCKER_LEVEL)); return true;
      case Kind::ShortOfFunds: screen->TellShortfall(b, true); return true;
      case Kind::ShortOfStars: screen->TellShortfall(b, false); return true;
    }
    return true;
  }
};

FsmState& AddBlockerStep(StateMachineHost& fsm, const char* name, MapScreen& screen, BlockerStep::Kind kind) {
  FsmState& state = fsm.AddState(name);
  auto& step = state.AddAction<BlockerStep>();
  step.screen = &screen;
  step.kind = kind;
  return state;
}

template <class Action>
Action& OnBlocker(FsmState& state, StateMachineHost& fsm) {
  auto& a = state.AddAction<Action>();
  a.blocker.BindTo(fsm.variables(), BLOCKER);
  return a;
}

// A check on the blocker: on to `pass` when it holds, else to `shortOf`.
template <class Check>
void AddBlockerCheck(StateMachineHost& fsm, const char* name, const char* pass, const char* shortOf) {
  FsmState& state = fsm.AddState(name);
  auto& check = OnBlocker<Check>(state, fsm);
  check.passEvent = "Pass";
  check.failEvent = "Short";
  state.AddTransition("Pass", pass).AddTransition("Short", shortOf);
}

// What a press on the laid-out map starts: a level played unless locked; a blocker's dialog and its
// two ways to open the world behind it, paying its price or holding the stars it asks for. Entered
// from Ready only; every way ends there again.
void AddPressStates(StateMachineHost& fsm, MapScreen& screen) {
  using K = BlockerStep::Kind;
  const std::string finished(StateMachineHost::FINISHED);
  FsmState& ready = *fsm.FindState("Ready");
  ready.AddTransition("AskBlocker", "BlockerText").AddTransition("BuyBlocker", "CheckPurchase");
  ready.AddTransition("UnlockBlocker", "CheckUnlock");
  // A level pressed on the map: played unless still locked (its look says so).
  ready.AddTransition("ChooseLevel", "CheckLocked");
  FsmState& chosen = fsm.AddState("CheckLocked");
  auto& locked = chosen.AddAction<IsLockedAction>();
  locked.icon.BindTo(fsm.variables(), CHOSEN_ICON);
  locked.lockedEvent = "Locked";
  locked.unlockedEvent = "Unlocked";
  chosen.AddTransition("Locked", "Ready").AddTransition("Unlocked", "PlayChosen");
  FsmState& play = fsm.AddState("PlayChosen");
  play.AddAction<PlayChosenLevel>().screen = &screen;
  play.AddTransition(finished, "Ready");

  FsmState& text = fsm.AddState("BlockerText");
  OnBlocker<SetPurchaseLevelText>(text, fsm).messageText.BindTo(fsm.variables(), BLOCKER_MESSAGE);
  text.AddTransition(finished, "BlockerAsk");
  AddBlockerStep(fsm, "BlockerAsk", screen, K::Ask).AddTransition(finished, "Ready");

  AddBlockerCheck<CanPurchaseLevel>(fsm, "CheckPurchase", "Price", "ShortOfFunds");
  FsmState& price = fsm.AddState("Price");
  OnBlocker<GetLevelBlockerPrice>(price, fsm).price.BindTo(fsm.variables(), BLOCKER_PRICE);
  price.AddTransition(finished, "Pay");
  AddBlockerStep(fsm, "Pay", screen, K::Pay).AddTransition("Short", "Ready").AddTransition(finished, "OpenWorld");

  AddBlockerCheck<CanUnlockLevel>(fsm, "CheckUnlock", "UnlockText", "ShortOfStars");
  FsmState& unlockText = fsm.AddState("UnlockText");
  OnBlocker<SetUnlockLevelText>(unlockText, fsm).messageText.BindTo(fsm.variables(), BLOCKER_MESSAGE);
  unlockText.AddTransition(finished, "Unlocked");
  AddBlockerStep(fsm, "Unlocked", screen, K::Unlocked).AddTransition(finished, "OpenWorld");

  FsmState& open = fsm.AddState("OpenWorld");
  OnBlocker<GetLevelBlockerLevelName>(open, fsm).levelName.BindTo(fsm.variables(), BLOCKER_LEVEL);
  open.AddTransition(finished, "Unblock");
  FsmState& unblock = AddBlockerStep(fsm, "Unblock", screen, K::Open);
  OnBlocker<ChangeBlockerState>(unblock, fsm).state = std::string(LevelBlocker::UNBLOCKED);
  unblock.AddTransition(finished, "Ready");

  AddBlockerStep(fsm, "ShortOfFunds", screen, K::ShortOfFunds).AddTransition(finished, "Ready");
  AddBlockerStep(fsm, "ShortOfStars", screen, K::ShortOfStars).AddTransition(finished, "Ready");
}

// Opening the screen lays the map out, settles the last run's progress, plays the fresh levels'
// change of look and brings the marker to the level to play next.
StateMachineHost& BuildFlow(Scene& scene, MapLayout& layout, GameObject& marker, MapScreen& screen) {
  auto* fsm = scene.CreateObject(FLOW).AddComponent<StateMachineHost>();
  fsm->fsmName = FLOW;
  fsm->AddState("Idle").AddTransition("Open", "Clear");
  fsm->AddGlobalTransition("Open", "Clear");
  FsmState& clear = fsm->AddState("Clear");
  clear.AddAction<ClearMap>().layout = &layout;
  clear.AddTransition(std::string(StateMachineHost::FINISHED), "Generate");

  FsmState& generate = fsm->AddState("Generate");
  generate.AddAction<GenerateLevels>();
  generate.AddAction<WaitForMap>().layout = &layout;
  generate.AddTransition("Spawned", "Progress");

  FsmState& progress = fsm->AddState("Progress");
  progress.AddAction<CanUnlockNextLevel>().mapConfig = layout.mapConfig;
  progress.AddAction<SetWorldVariableStars>();
  progress.AddAction<ShowLevels>();
  auto& wire = progress.AddAction<WireMapObjects>();
  wire.layout = &layout;
  wire.screen = &screen;
  progress.AddAction<ShowStars>().screen = &screen;
  progress.AddTransition(std::string(StateMachineHost::FINISHED), "CheckFresh");

  FsmState& check = fsm->AddState("CheckFresh");
  auto& fresh = check.AddAction<HasFreshUnlockedLevel>();
  fresh.pass = "Fresh";
  fresh.fail = "NotFresh";
  check.AddTransition("Fresh", "FreshCompleted").AddTransition("NotFresh", "CheckFreshCompleted");

  // A level completed with nothing opened after it (its world's blocker waits) still turns gold.
  FsmState& checkCompleted = fsm->AddState("CheckFreshCompleted");
  auto& freshCompleted = checkCompleted.AddAction<HasFreshCompletedLevel>();
  freshCompleted.pass = "Fresh";
  freshCompleted.fail = "NotFresh";
  checkCompleted.AddTransition("Fresh", "CompletedAlone").AddTransition("NotFresh", "CheckDeadEnd");
  FsmState& deadEnd = fsm->AddState("CheckDeadEnd");
  deadEnd.AddAction<GetLastCompletedIcon>().icon.BindTo(fsm->variables(), LAST_COMPLETED_ICON);
  deadEnd.AddAction<CelebrateDeadEnd>().icon.BindTo(fsm->variables(), LAST_COMPLETED_ICON);
  deadEnd.AddTransition(std::string(StateMachineHost::FINISHED), "PlaceMarker");
  FsmState& alone = fsm->AddState("CompletedAlone");
  alone.AddAction<GetFreshCompletedIcon>().icon.BindTo(fsm->variables(), FRESH_COMPLETED_ICON);
  alone.AddAction<SetIconStateCompleted>().mapIcon.BindTo(fsm->variables(), FRESH_COMPLETED_ICON);
  alone.AddAction<ResetFreshLevels>();
  alone.AddTransition(std::string(StateMachineHost::FINISHED), "PlaceMarker");

  // The completed level turns gold where the marker stands, then the marker walks to the new one.
  FsmState& completed = fsm->AddState("FreshCompleted");
  completed.AddAction<GetFreshCompletedIcon>().icon.BindTo(fsm->variables(), FRESH_COMPLETED_ICON);
  completed.AddAction<SetIconStateCompleted>().mapIcon.BindTo(fsm->variables(), FRESH_COMPLETED_ICON);
  auto& start = completed.AddAction<SetYourHereTarget>();
  start.yourHere = &marker;
  start.target.BindTo(fsm->variables(), FRESH_COMPLETED_ICON);
  completed.AddTransition(std::string(StateMachineHost::FINISHED), "FreshUnlocked");

  FsmState& unlocked = fsm->AddState("FreshUnlocked");
  unlocked.AddAction<GetFreshUnlockedIcon>().icon.BindTo(fsm->variables(), FRESH_UNLOCKED_ICON);
  unlocked.AddAction<SetIconStateUnlocked>().mapIcon.BindTo(fsm->variables(), FRESH_UNLOCKED_ICON);
  auto& walk = unlocked.AddAction<SetYourHereTarget>();
  walk.yourHere = &marker;
  walk.target.BindTo(fsm->variables(), FRESH_UNLOCKED_ICON);
  walk.isTween = true;
  unlocked.AddTransition(std::string(StateMachineHost::FINISHED), "Settle");

  FsmState& settle = fsm->AddState("Settle");
  settle.AddAction<ResetFreshLevels>();
  settle.AddTransition(std::string(StateMachineHost::FINISHED), "Ready");

  FsmState& place = fsm->AddState("PlaceMarker");
  // The last unlocked icon stands in when the marker's level has none on this map.
  place.AddAction<GetLastUnlockedIcon>().icon.BindTo(fsm->variables(), MARKER_ICON);
  auto& markerIcon = place.AddAction<GetMarkerIcon>();
  markerIcon.layout = &layout;
  markerIcon.icon.BindTo(fsm->variables(), MARKER_ICON);
  auto& here = place.AddAction<SetYourHereTarget>();
  here.yourHere = &marker;
  here.target.BindTo(fsm->variables(), MARKER_ICON);
  place.AddTransition(std::string(StateMachineHost::FINISHED), "Ready");
  fsm->AddState("Ready");
  AddPressStates(*fsm, screen);
  fsm->SetStartState("Idle");
  return *fsm;
}

}  // namespace

void MapScreen::OnEnable() {
  if (listening) return;
  listening = true;
  engine().gestures().swipeEnded.Add([this](Vec2 v) { Scroll(v.y); }, this);
}

void MapScreen::OnDisable() {
  if (!listening) return;
  listening = false;
  engine().gestures().swipeEnded.RemoveOwner(this);
}

void MapScreen::Scroll(float dy) {
  if (!scroll) return;
  auto* screen = gameObject().GetComponentInParent<UiScreenCanvas>();
  float unitsPerPixel = screen && screen->pixelsPerUnit() > 0 ? 1 / screen->pixelsPerUnit() : 1;
  // Swipes point up for a finger moving up, which drags the map up and shows what lies below.
  float target = std::clamp(scroll->scrollOffset() + dy * unitsPerPixel * SCROLL_GAIN, 0.0f, scroll->maxOffset());
  UiScrollView* view = scroll;
  engine()
      .tweens()
      .To([view] { return view->scrollOffset(); }, [view](float v) { view->SetOffset(v); }, target, SCROLL_TIME)
      .SetEase(EaseType::OutQuad)
      .SetLink(lifeToken());
}

void MapScreen::LateUpdate() {
  if (auto* screen = gameObject().GetComponentInParent<UiScreenCanvas>(); screen && scroll) {
    scroll->viewport = screen->size();
    scroll->viewport.y -= HEADER_HEIGHT;
  }
  StackWorlds();
}

// Worlds lie top-down in their sibling order (the last world spawned is first, at the top).
void MapScreen::StackWorlds() {
  if (!content || !scroll) return;
  float y = 0;
  for (Transform* child : content->transform().children()) {
    GameObject& o = child->gameObject();
    if (o.isDestroyed() || !o.GetComponent<MapIconGroup>()) continue;
    auto* band = o.GetComponent<UiImage>();
    float h = band ? band->size.y : 0;
    child->SetLocalPosition({0, -(y + h * 0.5f), 0});
    y += h;
  }
  scroll->contentLength = y;
  scroll->SetOffset(scroll->scrollOffset());
}

void MapScreen::OnLevelChosen(MapIcon& icon) {
  // Only a map that is laid out and still takes presses.
  if (!flow || flow->activeStateName() != "Ready") return;
  flow->variables().Set(CHOSEN_ICON, &icon.gameObject());
  flow->SendEvent("ChooseLevel");
}

void MapScreen::DriftClouds(Vec2 delta) {
  if (!clouds) return;
  clouds->MoveRelative(delta * CLOUD_PARALLAX);
  Vec3 p = clouds->transform().localPosition();
  float y = std::fmod(p.y, CLOUD_PERIOD);
  clouds->transform().SetLocalPosition({p.x, y > 0 ? y - CLOUD_PERIOD : y, p.z});
}

void MapScreen::RefreshStars() {
  WorldVariable* stars = engine().worldVariables().Find(level_progress::STARS_VARIABLE);
  if (starsText) starsText->SetInt(stars ? stars->Value() : 0);
}

void MapScreen::OnBlockerPressed(LevelBlocker& blocker) {
  if (!blocker.config || !blocker.IsLocked()) return;
  if (blocker.IsActive()) SyncFund(blocker.config->currencyId);
  AskFlow(blocker, "AskBlocker");
}

void MapScreen::AskFlow(LevelBlocker& blocker, const char* event) {
  if (!flow || flow->activeStateName() != "Ready") return;
  flow->variables().Set(BLOCKER, &blocker.gameObject());
  flow->SendEvent(event);
}

void MapScreen::AskToOpen(LevelBlocker& blocker, const std::string& message) {
  NotificationService* service = NotificationService::Find(engine());
  if (!service || !blocker.config) return;
  const LevelLockedConfig& c = *blocker.config;
  NotificationRequest r;
  r.templateName = menu_parts::DIALOG;
  r.title = c.purchaseNotifConfig.data.title.empty() ? BLOCKER_TITLE : c.purchaseNotifConfig.data.title;
  if (!blocker.IsActive()) {
    r.message = "Finish " + LevelLabel(c.levelCompleteRequirement) + " to reach it.";
    r.buttonNames = {CLOSE_BUTTON};
    r.buttonTexts = {"Ok"};
    service->Show(std::move(r));
    return;
  }
  r.message = message;
  LevelBlocker* b = &blocker;
  if (c.isPurchasable) {
    r.buttonNames.push_back(BUY_BUTTON);
    r.buttonTexts.push_back(c.GetPurchaseLevelButtonText() + " " + c.currencyId);
    r.buttonCallbacks.push_back([this, b] { Open(*b, true); });
  }
  if (c.isUnlockable) {
    r.buttonNames.push_back(UNLOCK_BUTTON);
    r.buttonTexts.push_back("Unlock");
    r.buttonCallbacks.push_back([this, b] { Open(*b, false); });
  }
  r.buttonNames.push_back(CLOSE_BUTTON);
  r.buttonTexts.push_back("Not now");
  service->Show(std::move(r));
}

void MapScreen::SyncFund(const std::string& currency) {
  StorePackage& store = engine().store();
  WorldVariable* v = engine().worldVariables().Find(currency);
  if (v && store.HasFunds(currency)) v->SetDirect(store.GetFunds(currency));
}

void MapScreen::Open(LevelBlocker& blocker, bool byPurchase) {
  if (!blocker.config || !blocker.IsLocked()) return;
  AskFlow(blocker, byPurchase ? "BuyBlocker" : "UnlockBlocker");
}

void MapScreen::TellShortfall(LevelBlocker& blocker, bool byPurchase) {
  NotificationService* service = NotificationService::Find(engine());
  if (!service || !blocker.config) return;
  const LevelLockedConfig& c = *blocker.config;
  const WorldVariable* counter = engine().worldVariables().Find(c.requirementId);
  NotificationRequest r;
  r.templateName = menu_parts::DIALOG;
  r.title = byPurchase ? "Not enough " + c.currencyId : "Not enough " + c.requirementId;
  r.message = byPurchase ? "It costs " + std::to_string(c.price) + " " + c.currencyId + "."
                         : LevelLockedConfig::Format("You have {0} of the {1} " + c.requirementId + " it takes.",
                                                     counter ? counter->Value() : 0, c.requirement);
  r.buttonNames = {CLOSE_BUTTON};
  r.buttonTexts = {"Ok"};
  r.addToQueue = true;
  service->Show(std::move(r));
}

void MapScreen::TellUnlocked(LevelBlocker& blocker, const std::string& message) {
  NotificationService* service = NotificationService::Find(engine());
  if (!service || !blocker.config) return;
  const LevelLockedConfig& c = *blocker.config;
  NotificationRequest r;
  r.templateName = menu_parts::DIALOG;
  r.title = c.unlockedNotifConfig.data.title.empty() ? BLOCKER_TITLE : c.unlockedNotifConfig.data.title;
  r.message = message;
  r.buttonNames = {CLOSE_BUTTON};
  r.buttonTexts = {"Ok"};
  r.addToQueue = true;
  service->Show(std::move(r));
}

void MapScreen::OpenWorld(LevelBlocker& blocker, const std::string& levelName) {
  LevelMapPackage& package = engine().levelMap();
  level_progress::UnlockLevel(package, levelName, false);
  package.Save();
  if (auto* button = blocker.GetComponent<UiButton>()) button->interactable = false;
  MapIcon* icon = layout ? layout->GetIcon(levelName) : nullptr;
  if (!icon) return;
  icon->SetUnlocked();
  // The new world's first level is where the player goes next.
  icon->SetAsRecentlySelected();
  if (marker) marker->GoToTarget(*icon, true);
}

bool MapScreen::Pay(const std::string& currency, int price) {
  WorldVariable* v = engine().worldVariables().Find(currency);
  if (!v || v->Value() < price || !v->SetIfAllowed(v->Value() - price)) return false;
  StorePackage& store = engine().store();
  if (store.HasFunds(currency)) store.SetFunds(currency, v->Value());
  return true;
}

std::string MapScreen::LevelLabel(const std::string& levelName) const {
  MapIcon* icon = layout ? layout->GetIcon(levelName) : nullptr;
  return icon ? "level " + std::to_string(icon->levelIndex + 1) : levelName;
}

void MapScreen::LabelBlocker(LevelBlocker& blocker) const {
  auto* labels = blocker.GetComponent<map_templates::BlockerLabels>();
  if (!labels || !blocker.config) return;
  const LevelLockedConfig& c = *blocker.config;
  if (labels->blocked) labels->blocked->SetText("Finish " + LevelLabel(c.levelCompleteRequirement) + " first");
  std::string ways;
  if (c.isPurchasable) ways = std::to_string(c.price) + " " + c.currencyId;
  if (c.isUnlockable) ways += (ways.empty() ? "" : " or ") + std::to_string(c.requirement) + " " + c.requirementId;
  if (labels->active) labels->active->SetText("Open with " + ways);
}

namespace {

// Two clouds a period, one at each edge, clear of the path's icons, over enough periods to fill the
// tallest screen wherever the layer stands within its period.
void BuildClouds(GameObject& layer) {
  constexpr int PERIODS = 5;
  constexpr float EDGE = 700;
  const Color puff{1, 1, 1, 0.16f};
  for (int k = -2; k < PERIODS - 2; ++k) {
    for (int side = -1; side <= 1; side += 2) {
      float y = -static_cast<float>(k) * CLOUD_PERIOD - (side > 0 ? CLOUD_PERIOD * 0.5f : 0);
      GameObject& cloud = Node(layer, "Cloud", {static_cast<float>(side) * EDGE, y});
      Image(cloud, {420, 150}, puff, ImageShape::Circle);
      Image(Node(cloud, "Puff", {static_cast<float>(-side) * 90, 50}), {240, 160}, puff, ImageShape::Circle);
    }
  }
}

}  // namespace

MapScreen& Build(GameObject& canvas, const MapConfig& map, std::function<void()> onBack) {
  Scene& scene = canvas.scene();
  scene.CreateObject("MapIconsPool").AddComponent<SpawnPool>(MapIconGroup::POOL);
  GameObject& panel = menu_parts::Panel(canvas, ELEMENT);

  // Built inactive, so the layout wakes with its configuration in place.
  GameObject& view = Node(panel, "MapScroll", {0, -HEADER_HEIGHT * 0.5f});
  view.SetActive(false);
  auto* scroll = view.AddComponent<UiScrollView>();
  scroll->vertical = true;
  auto* centre = view.AddComponent<UiScrollCenter>();
  centre->scrollView = scroll;
  GameObject& content = Node(view, "MapContent", {0, 0});
  content.AddComponent<MapMove>();
  GameObject& markerObject = Node(content, "YourHere", {0, 0});
  auto* marker = markerObject.AddComponent<YourHere>();
  markerObject.AddComponent<LastSiblingSetter>();
  GameObject& pin = Node(markerObject, "Pin", {0, map_templates::ICON_SIZE * 0.75f});
  Image(pin, {110, 110}, {1, 1, 1, 1}, ImageShape::Rect).icon = "pin";
  auto* pinElement = pin.AddComponent<UiElement>();
  pinElement->elementName = "YourHerePin";
  pinElement->startHidden = true;
  marker->elements = {pinElement};

  auto* screen = panel.AddComponent<MapScreen>();
  screen->iconTemplate = map_templates::Icon();
  screen->blockerTemplate = map_templates::Blocker([screen](LevelBlocker& b) { screen->OnBlockerPressed(b); });
  auto* layout = view.AddComponent<MapLayout>();
  layout->mapConfig = &map;
  layout->worldTemplates = WorldTemplates(scene.engine().levelMap().Configuration(), map, *screen);
  layout->content = &content;
  layout->ensureVisible = centre;
  screen->layout = layout;
  screen->scroll = scroll;
  screen->content = &content;
  screen->marker = marker;
  // Over the content (the scroll view's first child), under the header.
  GameObject& clouds = Node(view, CLOUDS, {0, 0});
  BuildClouds(clouds);
  screen->clouds = clouds.AddComponent<NavScreenMove>();
  content.AddComponent<AnchoredPositionDelta>()->OnPositionDelta.Add(screen, &MapScreen::DriftClouds);
  view.SetActive(true);

  // The header over the map: title, stars, back.
  GameObject& header = Node(panel, "MapHeader", {0, 0});
  auto* headerAnchor = header.AddComponent<UiScreenAnchor>();
  headerAnchor->anchor = {0, 1};
  headerAnchor->offset = {0, -HEADER_HEIGHT * 0.5f};
  Image(header, {8000, HEADER_HEIGHT}, HEADER_COLOR, ImageShape::Rect);
  // The title sits in the header's middle, sized to stay inside it.
  UiText& title = menu_parts::Title(panel, "MapTitle", "Map", 1);
  title.fontSize = 72;
  title.GetComponent<UiScreenAnchor>()->offset = {0, -HEADER_HEIGHT * 0.5f};
  GameObject& stars = Node(panel, "MapStars", {0, 0});
  auto* starsAnchor = stars.AddComponent<UiScreenAnchor>();
  starsAnchor->anchor = {1, 1};
  starsAnchor->offset = {-190, -HEADER_HEIGHT * 0.5f};
  Image(Node(stars, "MapStarsIcon", {-50, 0}), {70, 70}, {1, 1, 1, 1}, ImageShape::Rect).icon = "star";
  screen->starsText = &Text(Node(stars, "MapStarsText", {20, 0}), 56, TextAlign::Left, {1, 0.9f, 0.45f, 1});
  screen->starsText->bold = true;
  // Back sits in the header, clear of the map.
  UiButton& back = menu_parts::BackButton(panel, BACK_BUTTON);
  back.onClick.Add(std::move(onBack));
  auto* backAnchor = back.GetComponent<UiScreenAnchor>();
  backAnchor->anchor = {-1, 1};
  backAnchor->offset = {back.size.x * 0.5f + 30, -HEADER_HEIGHT * 0.5f};

  screen->flow = &BuildFlow(scene, *layout, markerObject, *screen);
  StateMachineHost* flow = screen->flow;
  panel.GetComponent<UiElement>()->onShowStarted.Add([flow] { flow->SendEvent("Open"); }, flow);
  return *screen;
}

}  // namespace map_screen
