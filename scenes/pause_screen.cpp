#include "scenes/pause_screen.h"

#include "audio/interface_sounds.h"
#include "audio/pelka_sound_bank.h"
#include "audio/sound_controller.h"
#include "common/level_names.h"
#include "levelmap/level_scene_actions.h"
#include "missions/mission.h"
#include "missions/mission_data.h"
#include "missions/mission_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "scenes/game_scene_parts.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_graphs.h"
#include "scenes/menu_parts.h"
#include "scenes/menu_return.h"
#include "scenes/pause_control.h"
#include "scenes/run_stats.h"
#include "ui/android_back.h"
#include "ui/event_bridges.h"

namespace game_scene {

namespace {

using namespace menu_parts;

// Pauses through the control when its state is entered, resumes when the run
// state is; a focus lost while riding pauses too.
class PauseStateAction : public StateAction {
 public:
  PauseStateAction(PauseControl& control, bool paused) : control(control), paused(paused) {}
  void OnEnter() override {
    if (control.isPaused() != paused) control.Toggle();
  }
  void OnUpdate() override {
    if (!paused && !engine().hasFocus() && !control.OpenPanel()) SendEvent("Pause");
  }

 private:
  PauseControl& control;
  bool paused;
};

// Content without a menu level asks nothing of the scenes: the menu scene then loads directly.
class MenuSceneFallback : public StateAction {
 public:
  void OnEnter() override {
    if (!engine().scenes().hasPendingLoads()) engine().scenes().LoadScene(main_menu_scene::NAME);
    Finish();
  }
};

// A machine of its own, so the pause flow's state (the screen reported until the menu arrives) stays.
StateMachineHost& BuildLeaveFlow(GameSceneParts& p) {
  auto* fsm = p.scene->CreateObject(LEAVE_FLOW).AddComponent<StateMachineHost>();
  fsm->fsmName = LEAVE_FLOW;
  fsm->AddState("Ride").AddTransition("Leave", "Leave");
  FsmState& leave = fsm->AddState("Leave");
  leave.AddAction<LoadLevelAction>().levelName = std::string(level_names::MAIN_MENU);
  leave.AddAction<MenuSceneFallback>();
  fsm->SetStartState("Ride");
  return *fsm;
}

UiButton& Wire(UiButton& b, StateMachineHost& fsm, const char* event) {
  b.onClick.Add([&fsm, event] { fsm.SendEvent(event); });
  return b;
}

}  // namespace

void LeaveRun(GameSceneParts& p) {
  Engine& engine = p.scene->engine();
  if (p.pause) p.pause->Leave();
  // Mid-ride the round is still open: close it as a crash would, so every goal
  // keeps this run's progress.
  if (p.missions && p.missions->isTracking()) p.missions->OnRoundEnd();
  if (p.stats && p.stats->finished) ++MenuReturn::Ensure(engine).finishedRuns;
  MenuReturn::Ensure(engine).toMap = p.levelRun != nullptr;
  engine.time().SetTimeScale(1);
  engine.Flush();
  p.leaveFlow->SendEvent("Leave");
}

StateMachineHost& BuildPauseScreen(GameSceneParts& p, PauseControl& control) {
  GameObject& canvas = ScreenCanvas(*p.scene, "PauseCanvas", 200);
  GameObject& flowObject = p.scene->CreateObject(PAUSE_FLOW, p.world);
  auto* fsm = flowObject.AddComponent<StateMachineHost>();
  fsm->fsmName = PAUSE_FLOW;
  fsm->AddState("Run").AddAction<PauseStateAction>(control, false);
  fsm->AddState("Pause").AddAction<PauseStateAction>(control, true);
  fsm->AddState("PauseSettings").AddAction<ScreenPanelAction>("PauseSettingsPanel");
  fsm->FindState("Run")->AddTransition("Pause", "Pause").AddTransition("Back", "Pause");
  fsm->FindState("Pause")
      ->AddTransition("Resume", "Run")
      .AddTransition("Back", "Run")
      .AddTransition("Settings", "PauseSettings");
  fsm->FindState("PauseSettings")->AddTransition("Back", "Pause");
  fsm->SetStartState("Run");

  GameObject& panel = Panel(canvas, PauseControl::PANEL);
  Title(panel, "PauseTitle", "Paused", 0.6f);
  Wire(StackButton(panel, "ResumeButton", "Resume", 0, GREEN, 0.3f), *fsm, "Resume");
  UiButton& restart = StackButton(panel, "PauseRestartButton", "Restart", 1, ORANGE, 0.3f);
  Wire(StackButton(panel, "PauseSettingsButton", "Settings", 2, GREY, 0.3f), *fsm, "Settings");
  UiButton& quit = StackButton(panel, "PauseQuitButton", "Quit to menu", 3, BLUE, 0.3f);
  BehaviourGraphHost* graph = p.graph;
  restart.onClick.Add([fsm, graph, &control] {
    fsm->SendEvent("Resume");
    control.Leave();
    graph->SendEvent("Restart");
  });
  quit.onClick.Add([&p] { LeaveRun(p); });

  SettingsOptions settings;
  settings.withTutorial = false;
  settings.prefix = "Pause";
  settings.backButton = "PauseSettingsBackButton";
  settings.onBack = [fsm] { fsm->SendEvent("Back"); };
  SettingsPanel(canvas, "PauseSettingsPanel", settings);

  // The pause is announced on the bus as "GAME_PAUSE" / "GAME_UNPAUSE"; the run's effects stop
  // while it lasts (a boost's loop would play on over the still game).
  auto* announcer = flowObject.AddComponent<PauseEventDispatcher>();
  control.onPauseChanged.Add([announcer](bool paused) { paused ? announcer->Pause() : announcer->Unpause(); },
                             announcer);
  auto* effects = flowObject.AddComponent<SoundController>();
  flowObject.AddComponent<PauseEventListener>()->OnPaused.Add(
      [effects] { effects->StopSfx(PelkaSoundBank::EFFECTS_BUS); }, effects);
  flowObject.AddComponent<InterfaceSounds>();
  InterfaceSounds::WireClicks(canvas);

  // The run's back key: quiet while a notification is up, and the answer of the continue offer or the
  // results while one of them covers the run.
  GameObject& back = p.scene->CreateObject("AndroidBackGame", p.world);
  back.AddComponent<AndroidBackNotificationFilter>()->OnAndroidBack.Add([fsm, &control] {
    if (!control.AnswerOpenPanel()) fsm->SendEvent("Back");
  });
  menu_graphs::BuildRun(*p.scene, back, p.world);

  // The menu shows a banner for each mission this run completed.
  if (p.missions) {
    Engine* engine = &p.scene->engine();
    p.missions->onMissionCompleted.Add([engine](Mission& m) {
      MenuReturn::Ensure(*engine).completedMissions.push_back(m.missionData->missionDescription);
    });
  }
  p.leaveFlow = &BuildLeaveFlow(p);
  return *fsm;
}

}  // namespace game_scene
