#include "scenes/main_menu_scene.h"

#include <memory>
#include <utility>
#include <vector>

#include "analytics/analytics.h"
#include "analytics/analytics_event_logger.h"
#include "analytics/rate_prompt_pieces.h"
#include "audio/audio_settings_manager.h"
#include "audio/debug_sounds_tester.h"
#include "audio/interface_sounds.h"
#include "audio/pelka_sound_bank.h"
#include "audio/sound_player.h"
#include "common/level_names.h"
#include "levelmap/level_progress.h"
#include "levelmap/level_scene_actions.h"
#include "levelmap/level_scene_loader.h"
#include "levelmap/title_screen_enabler.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/rate_prompt.h"
#include "platform/ui/ui_bar.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "scenes/about_button.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/map_screen.h"
#include "scenes/menu_graphs.h"
#include "scenes/menu_hints.h"
#include "scenes/menu_parts.h"
#include "scenes/menu_return.h"
#include "scenes/mission_screen_builder.h"
#include "scenes/next_level_entry.h"
#include "scenes/rate_flow.h"
#include "scenes/rider_name_screen.h"
#include "scenes/settings_links.h"
#include "scenes/shop_screen.h"
#include "scenes/ui_parts.h"
#include "ui/android_back.h"
#include "ui/element_show_hide.h"
#include "ui/event_bridges.h"
#include "ui/event_system_destroy.h"
#include "ui/list_cascade.h"
#include "ui/notification_actions.h"
#include "ui/notification_show_hide.h"
#include "ui/player_settings.h"
#include "ui/tips.h"
#include "ui/toggle_graphic_raycaster.h"
#include "ui/tutorial_flow.h"
#include "ui/tween_transform_local_move.h"
#include "ui/tween_transform_punch_scale.h"

namespace main_menu_scene {

namespace {

using namespace menu_parts;
using ui_parts::Node;
using ui_parts::Text;

// Two entries sharing a row of the main menu: each this wide at most, this far apart.
constexpr float HALF_ROW_WIDTH = 330;
constexpr float HALF_ROW_GAP = 20;

// The loading screen stays up this long at least, so its tip can be read.
constexpr float LOADING_AT_LEAST = 1.2f;

const TipsConfig& Tips() {
  static const TipsConfig tips{{
      {"Tap to jump; tap again on landing to keep your speed.", 100},
      {"Swipe in the air for tricks.\\nChain them for a combo boost.", 200},
      {"Missions pay coins. Check them before you ride.", 100},
      {"A magnet pulls in every coin nearby.", 80},
      {"Rocks end the run; jump them early.", 120},
  }};
  return tips;
}

// Chooses the first screen: the title when asked for, else straight to the main
// menu.
class BootAction : public StateAction {
 public:
  bool showTitle = false;
  bool toMap = false;
  void OnEnter() override { SendEvent(toMap ? "ShowMap" : showTitle ? "ShowTitle" : "SkipTitle"); }
};

// The flow's variable holding the notification the loading screen closes.
constexpr const char* COVERING_NOTIFICATION = "coveringNotification";

// The loading machine's events: the level chosen on the map, or the endless run.
constexpr const char* LOAD_CHOSEN = "LoadChosen";
constexpr const char* LOAD_RUN = "LoadRun";

// The loading screen: the bar fills while its tip can be read, then the load is asked on the loading
// machine (the level chosen on the map when the flow's "playChosenLevel" says so, else the endless
// run) and the bar follows the loader's progress.
class LoadGameAction : public StateAction {
 public:
  UiBar* bar = nullptr;
  LevelSceneLoader* loader = nullptr;
  StateMachineHost* loads = nullptr;
  void OnEnter() override {
    elapsed = 0;
    asked = false;
    chosen = fsm().variables().Get<bool>(PLAY_CHOSEN_LEVEL);
    fsm().variables().Set(PLAY_CHOSEN_LEVEL, false);
    LevelMapPackage& levels = engine().levelMap();
    const MapLevel* level = levels.FindLevel(chosen ? levels.RecentlySelectedLevel() : level_names::ENDLESS);
    levels.SetLevelArguments(level ? level->arguments : std::string());
  }
  void OnUpdate() override {
    elapsed += engine().time().deltaTime();
    if (elapsed >= LOADING_AT_LEAST && !asked) {
      asked = true;
      loads->SendEvent(chosen ? LOAD_CHOSEN : LOAD_RUN);
    }
    const AsyncOperation* op = loader->async.get();
    if (bar) bar->value = op ? 0.5f + 0.5f * op->progress() : 0.5f * std::min(1.0f, elapsed / LOADING_AT_LEAST);
  }

 private:
  float elapsed = 0;
  bool asked = false;
  bool chosen = false;
};

// Nothing the menu still shows or has waiting may come over the loading screen: what waits is
// dropped, and the notification on top is handed to the hide that follows.
class TakeCoveringNotification : public StateAction {
 public:
  FsmVar<GameObject*> notification;
  void OnEnter() override {
    NotificationService* service = NotificationService::Find(engine());
    if (service) service->DropQueued();
    Notification* top = service ? service->Top() : nullptr;
    notification.SetValue(top ? &top->gameObject() : nullptr);
    Finish();
  }
};

// The loads the loading screen asks for, on the menu's loader. A machine of its own, so the menu's
// flow stays on the loading screen while one runs.
StateMachineHost& BuildLoads(Scene& scene, GameObject& loader) {
  auto* fsm = scene.CreateObject(LOAD_FLOW).AddComponent<StateMachineHost>();
  fsm->fsmName = LOAD_FLOW;
  fsm->AddState("Idle").AddTransition(LOAD_CHOSEN, LOAD_CHOSEN).AddTransition(LOAD_RUN, LOAD_RUN);
  fsm->AddState(LOAD_CHOSEN).AddAction<LoadCurrentSelectedLevel>().sceneLoader = &loader;
  auto& run = fsm->AddState(LOAD_RUN).AddAction<LoadSceneAction>();
  run.sceneLoader = &loader;
  run.levelName = std::string(level_names::ENDLESS);
  fsm->SetStartState("Idle");
  return *fsm;
}

// Loads the level selected last behind the loading screen, as the map does for a pressed icon.
void PlaySelectedLevel(StateMachineHost& fsm) {
  fsm.variables().Set(PLAY_CHOSEN_LEVEL, true);
  fsm.SendEvent("PlayLevel");
}

UiButton& Wire(UiButton& button, StateMachineHost& fsm, const char* event) {
  button.onClick.Add([&fsm, event] { fsm.SendEvent(event); });
  return button;
}

void BuildTitle(GameObject& canvas, StateMachineHost& fsm) {
  GameObject& panel = Panel(canvas, "TitlePanel");
  UiText& title = Title(panel, "TitleText", "Pelka", 0.45f);
  title.fontSize = 190;
  GameObject& sub = Node(panel, "TitleSubtitle", {0, 0});
  sub.AddComponent<UiScreenAnchor>()->anchor = {0, 0.12f};
  // The line floats gently while the title is up (still with reduced motion).
  GameObject& line = Node(sub, "TitleSubtitleLine", {0, 0});
  Text(line, 52, TextAlign::Center, {0.85f, 0.9f, 1, 1}).SetText("A ride through day and night");
  auto* floating = line.AddComponent<BraceUI::TweenTransformLocalMove>();
  floating->target = &line;
  floating->to = {0, 14, 0};
  floating->setRelative = true;
  floating->duration = 1.6f;
  floating->easeType = EaseType::InOutSine;
  floating->loops = -1;
  floating->loopType = LoopType::Yoyo;
  auto* element = panel.GetComponent<UiElement>();
  element->onShowStarted.Add(
      [floating] {
        if (!floating->engine().uiElements().instantAnimations) floating->DoPlay();
      },
      floating);
  element->onHideFinished.Add(
      [floating] {
        floating->tweener.Kill();
        floating->target->transform().SetLocalPosition({0, 0, 0});
      },
      floating);
  Wire(StackButton(panel, "StartButton", "Tap to start", 0, GREEN, -0.25f), fsm, "Start");
}

// A stack entry narrowed to one half of its row (`side` -1 left, 1 right), so two share it.
void HalfRow(UiButton& button, float side) {
  auto* anchor = button.GetComponent<UiScreenAnchor>();
  anchor->widthShare *= 0.5f;
  anchor->maxWidth = HALF_ROW_WIDTH;
  anchor->offset.x = side * (HALF_ROW_WIDTH + HALF_ROW_GAP) * 0.5f;
}

ListCascadeInMotion& BuildMainMenu(GameObject& canvas, StateMachineHost& fsm, const MapConfig& map) {
  GameObject& panel = Panel(canvas, "MainMenuPanel");
  Title(panel, "MainMenuTitle", "Pelka", 0.7f);
  rider_name_screen::AddGreeting(panel);
  auto* cascade = panel.AddComponent<ListCascadeInMotion>();
  const struct {
    const char* name;
    const char* label;
    const char* event;
    Color color;
    float row;
    // -1 or 1: the left or right half of a row shared with another entry.
    float side;
  } entries[] = {{"PlayButton", "Play", "Play", GREEN, 0, -1},
                 // The level the map's marker stands on, played without opening the map.
                 {next_level_entry::BUTTON, "", nullptr, BLUE, 0, 1},
                 {"MapButton", "Map", "Map", ORANGE, 1, 0},
                 {"MissionsButton", "Missions", "Missions", BLUE, 2, 0},
                 {"ShopButton", "Shop", "Shop", ORANGE, 3, 0},
                 {"SettingsButton", "Settings", "Settings", GREY, 4, 0}};
  for (const auto& e : entries) {
    UiButton& b = StackButton(panel, e.name, e.label, e.row, e.color, 0.25f);
    if (e.side != 0) HalfRow(b, e.side);
    if (e.event)
      Wire(b, fsm, e.event);
    else
      next_level_entry::Add(b, map, [&fsm] { PlaySelectedLevel(fsm); });
    auto* element = b.gameObject().AddComponent<UiElement>();
    element->elementName = std::string(e.name) + "Entry";
    element->animation = UiAnimationKind::SlideRight;
    element->showDuration = 0.15f;
    element->startHidden = true;
    cascade->elements.push_back(&b.gameObject());
  }
  panel.GetComponent<UiElement>()->onShowStarted.Add([cascade] { cascade->CascadeIn(); }, cascade);
  // Once every entry is in, Play gives a little pulse (not with reduced motion).
  GameObject* play = cascade->elements.front();
  auto* pulse = play->AddComponent<BraceUI::TweenTransformPunchScale>();
  pulse->target = play;
  pulse->punch = {0.12f, 0.12f, 0};
  pulse->duration = 0.45f;
  pulse->vibrato = 4;
  cascade->OnCascadeComplete.Add(
      [pulse] {
        // The cascade's completion comes once per time the menu was shown; one pulse is enough.
        if (!pulse->engine().uiElements().instantAnimations && !pulse->tweener.IsActive()) pulse->DoPlay();
      },
      pulse);
  return *cascade;
}

void BuildLoading(GameObject& canvas, LoadGameAction& load) {
  GameObject& panel = Panel(canvas, "LoadingPanel");
  Title(panel, "LoadingTitle", "Loading", 0.5f);
  GameObject& barObject = Node(panel, "LoadingBar", {0, 0});
  barObject.AddComponent<UiScreenAnchor>()->anchor = {0, 0.1f};
  auto* bar = barObject.AddComponent<UiBar>();
  bar->size = {700, 36};
  bar->value = 0;
  load.bar = bar;
  // Stripes running under the bar show the game is at work even while the bar stands still.
  auto* stripes = ScrollingStripes(panel, "LoadingStripes", {700, 18}, BLUE).AddComponent<UiScreenAnchor>();
  stripes->anchor = {0, 0.1f};
  stripes->offset = {0, -40};
  GameObject& tip = Node(panel, "LoadingTip", {0, 0});
  tip.AddComponent<UiScreenAnchor>()->anchor = {0, -0.3f};
  UiText& text = Text(tip, 46, TextAlign::Center, {0.85f, 0.92f, 1, 1});
  auto* tips = tip.AddComponent<TipsSpawner>();
  tips->config = &Tips();
  tips->duration = 3;
  tips->cooldown = 0.4f;
  tips->startOnAwake = true;
  tips->OnSpawned.Add([&text](const std::string& t) { text.SetText(t); });
  tips->OnDespawned.Add([&text] { text.SetText(""); });
}

void AddState(StateMachineHost& fsm, const char* name, const char* element) {
  FsmState& s = fsm.AddState(name);
  if (element) s.AddAction<ScreenPanelAction>(element);
}

// The first start shows the menu's way around in two dialogs; closing each
// (button or back) goes on, and the second's Missions button opens that screen.
TutorialFlow& BuildTutorial(Scene& scene, StateMachineHost& menu) {
  GameObject& o = scene.CreateObject("MenuTutorial");
  auto* graph = o.AddComponent<BehaviourGraphHost>();
  graph->startOnEnable = false;
  using G = GraphBuilder;
  auto dialog = [](const char* title, const char* message, std::vector<std::string> buttons,
                   std::vector<std::string> events) {
    auto t = std::make_unique<ShowNotificationTask>();
    t->name = DIALOG;
    t->title = title;
    t->message = message;
    t->buttonNames = std::move(buttons);
    t->buttonEvents = std::move(events);
    t->hideEvent = "TutorialNext";
    return G::Action(std::move(t));
  };
  auto openMissions = std::make_unique<FsmEventDispatcherTask>();
  openMissions->target = &menu;
  openMissions->eventName = "Missions";
  graph->SetGraph(G::Sequence(
      dialog("Welcome to Pelka", "<b>Tap</b> to jump.<br>Swipe in the air for tricks.", {"Ok"}, {}),
      G::WaitEvent("TutorialNext"),
      dialog("Missions", "Missions pay <color=#FFD24A>coins</color>.<br>Find them under Missions.",
             {"Ok", "Missions"}, {"TutorialNext", "TutorialMissions"}),
      // A press sends its event before the dialog's hide sends "TutorialNext".
      G::Parallel(ParallelPolicy::FirstResult, G::WaitEvent("TutorialNext"),
                  G::Sequence(G::WaitEvent("TutorialMissions"), G::Action(std::move(openMissions))))));
  auto* flow = o.AddComponent<TutorialFlow>();
  flow->tutorialName = TUTORIAL;
  flow->isOneTime = true;
  flow->owner = graph;
  return *flow;
}

StateMachineHost& BuildFlow(Scene& scene, GameObject& canvas, GameObject& missionsCanvas, bool showTitle) {
  GameObject& o = scene.CreateObject(FLOW);
  auto* fsm = o.AddComponent<StateMachineHost>();
  fsm->fsmName = FLOW;
  BootAction& boot = fsm->AddState("Boot").AddAction<BootAction>();
  boot.showTitle = showTitle;
  MenuReturn& news = MenuReturn::Ensure(scene.engine());
  boot.toMap = std::exchange(news.toMap, false);
  fsm->FindState("Boot")
      ->AddTransition("ShowTitle", "Title")
      .AddTransition("SkipTitle", "MainMenu")
      .AddTransition("ShowMap", "Map");
  AddState(*fsm, "Title", "TitlePanel");
  fsm->FindState("Title")->AddTransition("Start", "MainMenu").AddTransition("Back", "MainMenu");
  AddState(*fsm, "MainMenu", "MainMenuPanel");
  fsm->FindState("MainMenu")
      ->AddTransition("Play", "Loading")
      .AddTransition("PlayLevel", "Loading")
      .AddTransition("Map", "Map")
      .AddTransition("Missions", "Missions")
      .AddTransition("Settings", "Settings")
      .AddTransition("Shop", "Shop")
      .AddTransition("Back", "QuitConfirm");
  AddState(*fsm, "Settings", "SettingsPanel");
  fsm->FindState("Settings")->AddTransition("Back", "MainMenu");
  AddState(*fsm, "Shop", shop_screen::PANEL);
  fsm->FindState("Shop")->AddTransition("Back", "MainMenu");
  AddState(*fsm, "Map", map_screen::ELEMENT);
  fsm->FindState("Map")->AddTransition("Back", "MainMenu").AddTransition("PlayLevel", "Loading");
  AddState(*fsm, "Missions", "MissionsPanel");
  fsm->FindState("Missions")->AddTransition("Back", "MainMenu");
  GameObject* missions = &missionsCanvas;
  auto* missionDisplay = missionsCanvas.AddComponent<ElementShowHide>();
  missionDisplay->SetElementName("MissionDisplay");
  fsm->onStateChanged.Add([missions, missionDisplay](std::string_view state) {
    bool on = state == "Missions";
    missions->SetActive(on);
    if (on) missionDisplay->Show();
  });

  FsmState& quit = fsm->AddState("QuitConfirm");
  auto& ask = quit.AddAction<ShowNotificationAction>();
  ask.prefabName = CONFIRM;
  ask.title = std::string("Leave Pelka?");
  ask.message = std::string("Your progress is saved.");
  ask.buttonNames = {"Yes", "No"};
  ask.buttonEvents = {"QuitYes", "QuitNo"};
  // Back (or No) hides the question and returns to the menu.
  ask.hideEvent = "QuitNo";
  quit.AddTransition("QuitYes", "Quit").AddTransition("QuitNo", "MainMenu");
  ApplicationQuit* quitter = o.AddComponent<ApplicationQuit>();
  struct QuitAction : StateAction {
    ApplicationQuit* quitter = nullptr;
    void OnEnter() override { quitter->Quit(); }
  };
  fsm->AddState("Quit").AddAction<QuitAction>().quitter = quitter;

  FsmState& loading = fsm->AddState("Loading");
  loading.AddAction<ScreenPanelAction>("LoadingPanel");
  loading.AddAction<TakeCoveringNotification>().notification.BindTo(fsm->variables(), COVERING_NOTIFICATION);
  loading.AddAction<HideNotificationAction>().notification.BindTo(fsm->variables(), COVERING_NOTIFICATION);
  // Nothing on the menu takes a touch while the run loads.
  auto& still = loading.AddAction<ToggleGraphicRaycaster>();
  still.uiObject = &canvas;
  still.shouldDisable = true;
  auto& load = loading.AddAction<LoadGameAction>();
  load.loader = o.AddComponent<LevelSceneLoader>();
  load.loads = &BuildLoads(scene, o);
  BuildLoading(canvas, load);
  fsm->SetStartState("Boot");
  return *fsm;
}

// News from the run: a banner per completed mission (queued), and a rating
// prompt when it is due.
void TakeNews(Scene& scene, GameObject& canvas, RatePromptSendMessage& significantEvent) {
  Engine& engine = scene.engine();
  MenuReturn& news = MenuReturn::Ensure(engine);
  auto* service = canvas.GetComponent<NotificationService>();
  for (const std::string& mission : news.completedMissions) {
    NotificationRequest r;
    r.templateName = BANNER;
    r.title = "Mission complete";
    r.message = mission;
    r.lifetime = 2.5f;
    r.addToQueue = true;
    service->Show(std::move(r));
  }
  // The banners come with the star chime.
  if (!news.completedMissions.empty())
    if (auto* chime = canvas.GetComponent<SoundPlayer>()) chime->PlaySfx(PelkaSoundBank::STAR);
  news.completedMissions.clear();
  RatePrompt& prompt = RatePrompt::Ensure(engine);
  prompt.present = [&engine] {
    NotificationService* s = NotificationService::Find(engine);
    if (!s) return;
    NotificationRequest r;
    r.templateName = RATE_PROMPT;
    r.title = "Enjoying Pelka?";
    r.message = "Tell others with a rating.";
    r.buttonNames = {"Rate", "Later", "No"};
    r.addToQueue = true;
    r.buttonCallbacks = rate_flow::PromptAnswers(engine);
    s->Show(std::move(r));
  };
  for (; news.finishedRuns > 0; --news.finishedRuns) significantEvent.Send();
}

// Takes the news when the menu first runs, once the screen it is shown on is known.
class NewsTaker : public Component {
 public:
  GameObject* canvas = nullptr;
  RatePromptSendMessage* significantEvent = nullptr;
  void Start() override { TakeNews(gameObject().scene(), *canvas, *significantEvent); }
};

}  // namespace

void Build(Scene& scene, const GameContent& content) {
  Engine& engine = scene.engine();
  MenuReturn& news = MenuReturn::Ensure(engine);
  std::string tutorialKey = std::string(TUTORIAL) + TutorialFlow::COMPLETED_SUFFIX;
  bool firstStart = !engine.preferences().HasKey(tutorialKey);
  // The title shows after a load when the level's arguments ask for it: the launch's on a first start.
  LevelMapPackage& levels = engine.levelMap();
  if (!news.launched) {
    std::string arguments = news.launchArguments;
    if (firstStart) arguments += std::string(" ") + TitleScreenEnabler::SHOW_TITLE;
    levels.SetLevelArguments(arguments);
  }
  std::string arguments = levels.LevelArguments();
  news.launched = true;
  level_progress::SettleMap(levels, content.levels.map, engine.worldVariables());
  PlayerSettings::Load(engine.preferences()).Apply(engine);

  // The mission screen keeps its own 16:9 layout on a canvas of its own, shown
  // with its state.
  GameObject& missionsCanvas = scene.CreateObject("MissionsCanvas");
  ui_parts::OrderedCanvas(missionsCanvas, 20);
  BuildMissionScreen(scene, content.missions);
  GameObject& canvas = ScreenCanvas(scene, "MenuCanvas", 10);
  canvas.AddComponent<SoundPlayer>();
  StateMachineHost& fsm = BuildFlow(scene, canvas, missionsCanvas, TitleScreenEnabler::ShowsTitle(arguments));
  BuildTitle(canvas, fsm);
  BuildMainMenu(canvas, fsm, content.levels.map);
  map_screen::MapScreen& map = map_screen::Build(canvas, content.levels.map, [&fsm] { fsm.SendEvent("Back"); });
  map.loadSelectedLevel = [&fsm] { PlaySelectedLevel(fsm); };
  SettingsOptions settings;
  settings.onBack = [&fsm] { fsm.SendEvent("Back"); };
  settings.extraRows = [&fsm](GameObject& rows) {
    rider_name_screen::AddSettingsRow(rows, fsm);
    settings_links::LinkRow(rows, "PrivacyButton", "Privacy policy", settings_links::PRIVACY_URL);
    rate_flow::AddSettingsRow(rows);
  };
  about_button::Add(SettingsPanel(canvas, "SettingsPanel", settings));
  shop_screen::Build(canvas, [&fsm] { fsm.SendEvent("Back"); });
  rider_name_screen::Build(canvas, fsm);
  GameObject& missions = Panel(canvas, "MissionsPanel", false);
  Wire(BackButton(missions, "MissionsBackButton"), fsm, "Back");
  missionsCanvas.SetActive(false);

  // The menus' back key: quiet while a notification is up, whose own back
  // handling closes it.
  GameObject& back = scene.CreateObject("AndroidBackMain");
  back.AddComponent<AndroidBackNotificationFilter>()->OnAndroidBack.Add([&fsm] { fsm.SendEvent("Back"); });
  menu_graphs::BuildMenu(scene, back, fsm, BuildTutorial(scene, fsm), "MainMenu", "Loading");
  menu_hints::BuildShopHint(scene, fsm, "MainMenu");

  GameObject& services = scene.CreateObject("MenuServices");
  services.AddComponent<AnalyticsEventLogger>();
  // Off: no attribution service is set up for this build.
  services.AddComponent<AttributionInitializer>()->enableAttribution = false;
  services.AddComponent<RatePromptHandler>();
  services.AddComponent<EventsUntilPromptUpdater>();
  services.AddComponent<RateEventLogger>();
  Analytics::Ensure(engine);
  auto* significantEvent = services.AddComponent<RatePromptSendMessage>();
  significantEvent->message = "LogSignificantEvent";
  auto* newsTaker = services.AddComponent<NewsTaker>();
  newsTaker->canvas = &canvas;
  newsTaker->significantEvent = significantEvent;
  // A tester's buttons for the music events, drawn in the debug panel while the menu runs.
  services.AddComponent<DebugSoundsTester>();
  // Shows the testers' dialog previews of the debug panel, with numbered buttons.
  services.AddComponent<NotificationShowHide>()->notitificationName = DIALOG;
  services.AddComponent<InterfaceSounds>();
  InterfaceSounds::WireClicks(canvas);
  InterfaceSounds::WireClicks(missionsCanvas);
}

void Register(Engine& engine, const GameContent& content, const std::string& launchArguments) {
  AudioSettingsManager::Ensure(engine);
  // Lives with the app and traces every scene load.
  Scene& persistent = engine.scenes().persistentScene();
  persistent.BeginBuild();
  persistent.CreateObject("EventSystem").AddComponent<EventSystemDestroy>();
  persistent.EndBuild();
  MenuReturn::Ensure(engine).launchArguments = launchArguments;
  const GameContent* c = &content;
  engine.scenes().Register(NAME, [c](Scene& scene) { Build(scene, *c); });
}

}  // namespace main_menu_scene
