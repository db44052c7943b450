// The run graph: set-up, riding, airborne, crashed, the continue offer, continued, results, restart.
#include <algorithm>
#include <memory>
#include <string>

#include "audio/pelka_sound_bank.h"
#include "audio/sound_tasks.h"
#include "common/shape_renderer.h"
#include "levelmap/level_result_star.h"
#include "levelmap/level_run.h"
#include "missions/mission_system.h"
#include "platform/core/saturating.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/fsm_state.h"
#include "platform/flow/state_machine.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/view/follow_camera.h"
#include "powerups/booster.h"
#include "powerups/setup_powerups.h"
#include "run/best_score.h"
#include "run/change_speed_from_contour.h"
#include "run/combo_tracker.h"
#include "run/continue_screen.h"
#include "run/distance_tracker.h"
#include "run/follow_contour_airborne.h"
#include "run/force_set_computer.h"
#include "run/health.h"
#include "run/jump_controller.h"
#include "run/pelka_init_action.h"
#include "run/pelka_reset.h"
#include "run/pelka_timer.h"
#include "run/player_death.h"
#include "run/post_jump_action.h"
#include "run/reset_action.h"
#include "run/result_display_handler.h"
#include "run/result_star.h"
#include "run/result_variables.h"
#include "run/run_graph_tasks.h"
#include "run/show_result_star_action.h"
#include "run/trick_controller.h"
#include "run/trick_handler.h"
#include "scenes/continue_grace.h"
#include "scenes/game_content.h"
#include "scenes/game_scene_parts.h"
#include "scenes/results_skip.h"
#include "scenes/run_mission_list.h"
#include "scenes/run_result.h"
#include "scenes/run_stats.h"
#include "scenes/slow_motion_guard.h"
#include "scenes/ui_parts.h"
#include "track/despawn_all.h"
#include "track/particle_player_controller.h"
#include "track/segment_despawner.h"
#include "track/segment_spawner.h"
#include "track/spawn_segment_action.h"
#include "track/tutorial_tasks.h"
#include "ui/element_show_hide.h"
#include "worldvars/world_variable_tasks.h"

namespace game_scene {

namespace {

using G = GraphBuilder;

constexpr const char* LANDING_DUST = "LandingDust";

// Waits for the player's answer to the continue offer: success on "Continue", failure on "Decline".
class AwaitContinueChoice : public ActionTask {
 public:
  void OnGraphEvent(std::string_view event) override {
    if (event == "Continue") EndAction(true);
    if (event == "Decline") EndAction(false);
  }
};

// A fresh offer for every crash: the screen reads the gems when it wakes and shows its price once.
void ShowContinueOffer(GameSceneParts& p) {
  using namespace ui_parts;
  Scene& scene = *p.scene;
  scene.BeginBuild();
  // On the right (at the bottom on an upright screen), so the crashed rider stays in view; below the
  // pause button's corner.
  GameObject& panel = Node(*p.canvas, ContinueScreen::ELEMENT, {-490, 0});
  UiAnchor& anchor = Anchor(panel, {1, 0}, {760, 620});
  anchor.portrait = UiPlacement{{0, -1}, {0, 340}};
  auto* element = panel.AddComponent<UiElement>();
  element->elementName = ContinueScreen::ELEMENT;
  element->animation = UiAnimationKind::Pop;
  Image(panel, {760, 620}, {0.07f, 0.1f, 0.22f, 0.92f});
  auto text = [&](const char* name, Vec2 at, float size, Color color) -> UiText& {
    UiText& t = Text(Node(panel, name, at), size, TextAlign::Center, color);
    t.bold = true;
    return t;
  };
  text("OfferTitle", {0, 230}, 76, {1, 1, 1, 1}).SetText("Continue?");
  UiText& cost = text("GemCost", {40, 120}, 64, {0.5f, 0.9f, 1, 1});
  Image(Node(panel, "GemIcon", {-60, 120}), {56, 56}, {0.4f, 0.85f, 1, 1}, ImageShape::Circle).icon = "gem";
  UiText& seconds = text("Countdown", {0, 0}, 110, {1, 0.85f, 0.3f, 1});
  UiImage& ring = Image(Node(panel, "CountdownRing", {0, 0}), {200, 200}, {1, 0.85f, 0.3f, 1}, ImageShape::Ring);
  auto* screen = panel.AddComponent<ContinueScreen>();
  screen->gemCost = &cost;
  auto* timer = panel.AddComponent<PelkaTimer>();
  timer->displayText = &seconds;
  timer->timerImage = &ring;
  timer->time = p.content->continueSeconds;
  UiButton& yes =
      Button(panel, ContinueScreen::CONTINUE_BUTTON, {-180, -200}, {320, 110}, "Continue", {0.2f, 0.7f, 0.35f, 1});
  UiButton& no =
      Button(panel, ContinueScreen::DECLINE_BUTTON, {180, -200}, {320, 110}, "No thanks", {0.55f, 0.2f, 0.25f, 1});
  BehaviourGraphHost* graph = p.graph;
  RunStats* stats = p.stats;
  yes.onClick.Add([screen, graph, stats] {
    if (!screen->OnContinue()) return;
    stats->OnContinue();
    graph->SendEvent("Continue");
  });
  auto decline = [screen, graph] {
    if (!screen->isOpen()) return;
    screen->Close();
    graph->SendEvent("Decline");
  };
  no.onClick.Add(decline);
  timer->onTimerElapsed.Add(decline);
  scene.EndBuild();
}

void HideContinueOffer(GameSceneParts& p) {
  if (GameObject* offer = p.scene->Find(ContinueScreen::ELEMENT)) offer->Destroy();
}

// Stars earned for the run's total, by the configured thresholds; the total may beat the best so far.
void AwardStars(GameSceneParts& p) {
  WorldVariableStore& vars = p.scene->engine().worldVariables();
  // A level's stars are by its own thresholds, and its results total them over the levels instead.
  const std::vector<int>& thresholds =
      p.levelRun ? p.levelRun->settings.starThresholds : p.content->results.starThresholds;
  RunResult result = RunResult::Of(vars, thresholds);
  if (WorldVariable* earned = vars.Find(ResultVariables::STARS_EARNED)) earned->SetDirect(result.stars);
  WorldVariable* all = p.levelRun ? nullptr : vars.Find("Stars");
  if (all) all->SetDirect(saturating::Add(all->Value(), result.stars));
  if (p.bestScore) p.bestScore->Record(result.totalScore);
}

StateMachineHost& BuildStarMachine(GameSceneParts& p) {
  GameObject& o = p.results->gameObject();
  auto* fsm = o.AddComponent<StateMachineHost>();
  fsm->fsmName = "ResultStars";
  fsm->AddState("Idle");
  for (size_t i = 0; i < p.stars.size(); ++i) {
    FsmState& state = fsm->AddState("Star" + std::to_string(i));
    auto& show = state.AddAction<BraceUI::ShowResultStarAction>();
    show.starTweener = &p.stars[i]->gameObject();
    show.onCompleteEvent = "StarShown";
    state.AddTransition("StarShown", i + 1 < p.stars.size() ? "Star" + std::to_string(i + 1) : "Done");
  }
  fsm->AddState("Done");
  fsm->SetStartState("Idle");
  return *fsm;
}

// Taps and swipes reach the rider only while she rides: not under the continue offer or the results.
GraphNodePtr ToggleInput(GameSceneParts& p, bool open) {
  InputToggler* input = nullptr;
  auto node = G::ActionInto(input);
  input->inputHandler = p.input;
  input->isActive = open;
  input->isActiveSwipe = open;
  return node;
}

GraphNodePtr SetUp(GameSceneParts& p, Blackboard& bb) {
  TutorialChecker* checker = nullptr;
  SpawnSegmentAction* tutorial = nullptr;
  EnableTricks* tricks = nullptr;
  auto setUp =
      G::Sequence(G::ActionInto(checker),
                  G::Selector(G::Sequence(G::Check([&bb, &p] {
                                            return bb.Get<bool>("isTutorial") && !p.content->tutorialSegments.empty();
                                          }),
                                          G::ActionInto(tutorial)),
                              G::Action<PreGameSetup>()),
                  ToggleInput(p, true), G::ActionInto(tricks));
  checker->isTutorial.BindTo(bb, "isTutorial");
  tutorial->segmentSpawner = p.spawner;
  tutorial->indexValue = static_cast<int>(p.content->tutorialSegments.size());
  // Tricks belong to the rider in the air: her jump allows them, her landing or crash ends them.
  tricks->trickHandler = p.tricks;
  tricks->toggle = false;
  return setUp;
}

GraphNodePtr Init(GameSceneParts& p, Blackboard& bb) {
  PelkaInitAction* init = nullptr;
  auto node = G::ActionInto(init);
  init->acceleration = p.accelerator;
  init->followCam = p.camera;
  if (p.missions) init->onPlayStarted.Add(p.missions, &MissionSystem::StartTrackingMissions);
  init->pelkaRbody = p.body;
  init->pelkaSpliner = p.follower;
  init->targetSplineComputer.BindTo(bb, ForceSetComputer::NEXT_SPLINE);
  return node;
}

// Riding, airborne, landing, again and again until the crash interrupts it.
GraphNodePtr Riding(GameSceneParts& p, Blackboard& bb) {
  ChangeSpeedFromContour* slope = nullptr;
  FollowContourAirborne* air = nullptr;
  PostJumpAction* post = nullptr;
  PelkaLanded* landed = nullptr;
  ParticlePlayerController* dust = nullptr;
  auto loop = G::RepeatForever(G::Sequence(G::UntilEvent("Jumped", G::ActionInto(slope)),
                                           G::UntilEvent("Landed", G::ActionInto(air)), G::ActionInto(post),
                                           G::ActionInto(landed), G::ActionInto(dust)));
  const SlopeTuning& t = p.content->slope;
  slope->pelkaTransform = &p.rider->transform();
  slope->accelerator = p.accelerator;
  slope->isBoosting.BindTo(bb, "isBoosting");
  slope->accelerateThreshold = t.accelerateThreshold;
  slope->deccelerateThreshold = t.deccelerateThreshold;
  slope->maxAccelerationValue = t.maxAccelerationValue;
  slope->accelerationRate = t.accelerationRate;
  slope->maxDeccelerationValue = t.maxDeccelerationValue;
  slope->deccelerationRate = t.deccelerationRate;
  air->splineHelper = p.splineHelper;
  air->jumpController = p.jump;
  post->comboTracker = p.combo;
  if (p.booster) post->onComboBoost.Add(p.booster, &Booster::SpeedBoost);
  landed->splineFollower = p.follower;
  // A puff of dust at her feet as she touches down.
  dust->vfxContainer = p.landingDust;
  dust->particleName = std::string(LANDING_DUST);
  return loop;
}

GraphNodePtr SetTimeScale(float scale) {
  auto task = std::make_unique<TimeScalerAction>();
  task->timeScale = scale;
  return G::Action(std::move(task));
}

// The crash sounds, plays out in slow motion, and is back at full speed before anything is offered.
GraphNodePtr Crash(GameSceneParts& p) {
  PlayerDeath* death = nullptr;
  PlaySound* sound = nullptr;
  const GameContent::SlowMotion& slow = p.content->crashSlowMotion;
  SlowMotionGuard* guard = p.graph->gameObject().AddComponent<SlowMotionGuard>();
  auto node = G::Sequence(G::ActionInto(sound), G::Do([guard] { guard->slowed = true; }), SetTimeScale(slow.timeScale),
                          G::ActionInto(death), ToggleInput(p, false), G::WaitSeconds(slow.seconds), SetTimeScale(1),
                          G::Do([guard] { guard->slowed = false; }));
  sound->soundGroupName = std::string(PelkaSoundBank::CRASH);
  death->splineFollower = p.follower;
  death->pelkaAnimator = p.animator;
  if (p.missions) death->onRoundEnd.Add(p.missions, &MissionSystem::OnRoundEnd);
  death->comboTracker = p.combo;
  death->accelerator = p.accelerator;
  return node;
}

// She stops at the finish line of a level: no sound, no slow motion, no crash pose.
GraphNodePtr Finish(GameSceneParts& p) {
  PlayerDeath* stop = nullptr;
  auto node = G::Sequence(ToggleInput(p, false), G::ActionInto(stop));
  stop->splineFollower = p.follower;
  if (p.missions) stop->onRoundEnd.Add(p.missions, &MissionSystem::OnRoundEnd);
  stop->comboTracker = p.combo;
  stop->accelerator = p.accelerator;
  return node;
}

// She is put on her path at once (not at the next physics step), so the distance goes on from there.
void ResumeRiding(GameSceneParts& p) {
  p.follower->ApplyMotion();
  p.distance->StartCounting();
}

GraphNodePtr Continued(GameSceneParts& p, Blackboard& bb) {
  PelkaReset* reset = nullptr;
  ContinueGrace* grace = p.graph->gameObject().AddComponent<ContinueGrace>();
  grace->health = p.health;
  // Offered only to a player whose "gems" pay for it: the variable the offer pays from.
  auto node = G::Sequence(
      G::Condition<CheckIfSufficientGems>(), G::Do([&p] { ShowContinueOffer(p); }), G::Action<AwaitContinueChoice>(),
      G::Do([&p] { HideContinueOffer(p); }), G::Do([grace] { grace->Begin(); }), G::ActionInto(reset),
      G::Do([&p] { p.jump->ReturnToGround(); }), Init(p, bb), G::Do([&p] { ResumeRiding(p); }), ToggleInput(p, true));
  reset->pelkaAnimator = p.animator;
  reset->comboTracker = p.combo;
  reset->accelerator = p.accelerator;
  reset->speedlinesSpr = p.speedLines ? p.speedLines->GetComponent<ShapeRenderer>() : nullptr;
  return node;
}

// ElementShowTask or UIHideElementTask on the elements named `name`.
template <class Task>
GraphNodePtr ElementTask(const char* name) {
  auto task = std::make_unique<Task>();
  task->elementName = name;
  return G::Action(std::move(task));
}

GraphNodePtr ShowElement(const char* name) { return ElementTask<ElementShowTask>(name); }
GraphNodePtr HideElement(const char* name) { return ElementTask<UIHideElementTask>(name); }

GraphNodePtr Results(GameSceneParts& p, StateMachineHost& stars) {
  ResultDisplayHandler* results = p.results;
  ResultsSkip* skip = p.results->gameObject().AddComponent<ResultsSkip>();
  skip->results = results;
  skip->starMachine = &stars;
  skip->stars = p.stars;
  // The total counts up from nothing, line by line.
  auto zeroTotal = std::make_unique<ResetWorldVariablesAction>();
  zeroTotal->worldVariableToReset = {ResultVariables::TOTAL_SCORE};
  // The run is over: its pause button goes with the results.
  return G::Sequence(
      G::Do([&p] { HideContinueOffer(p); }), HideElement(PAUSE_BUTTON), ShowElement(ResultDisplayHandler::ELEMENT),
      G::Do([skip] { skip->Begin(); }), G::Action(std::move(zeroTotal)), G::Do([results] { results->StartSequence(); }),
      G::WaitUntil([results] { return !results->isSequenceRunning(); }), G::Do([&p] { AwardStars(p); }),
      RecordLevelResult(p), G::Do([skip] { skip->StartStars(); }),
      G::WaitUntil([&stars] { return stars.activeStateName() == "Done"; }), G::Do([&p] {
        // Recorded by now: the level's best takes this run's stars in.
        for (LevelResultStar* best : p.levelBestStars) best->Show();
      }),
      G::Do([skip] { skip->End(); }), G::Do([results] { results->ShowAll(); }),
      G::Do([results] { results->LogAnalyticsEvents(); }), G::Action<ResetAction>(), G::Action<TutorialEnd>(),
      ShowElement("RestartButton"), G::Do([&p] { p.stats->Finish(); }), G::WaitEvent("NeverComes"));
}

}  // namespace

void BuildRunGraph(GameSceneParts& p) {
  Blackboard& bb = p.graph->blackboard();
  StateMachineHost& stars = BuildStarMachine(p);
  // One life: ride until the crash, then continue (success: the next life) or finish the run.
  // A level's finish ends the ride as a crash does, without the crash and the continue offer.
  LevelRun* level = p.levelRun;
  auto finished = [level] { return level && level->finished; };
  auto life =
      G::Sequence(G::UntilEvent("OnDeath", Riding(p, bb)),
                  G::Selector(G::Sequence(G::Invert(G::Check(finished)), Crash(p), Continued(p, bb)),
                              G::Sequence(G::Selector(G::Invert(G::Check(finished)), Finish(p)), Results(p, stars))));
  SetupPowerups* powerups = nullptr;
  RunMissionList* missionList = p.missionList;
  auto flow = G::Sequence(SetUp(p, bb), G::ActionInto(powerups), Init(p, bb), G::Do([missionList] {
                            if (missionList) missionList->ShowAtStart();
                          }),
                          G::RepeatForever(std::move(life)));
  powerups->powerupController = p.powerups;
  // Restarting silences what still rings of this run and hands its segments back to the pool before
  // the scene goes.
  StopSound* quiet = nullptr;
  DespawnAll* despawn = nullptr;
  p.graph->SetGraph(G::Parallel(
      ParallelPolicy::FirstResult, std::move(flow),
      G::Sequence(G::WaitEvent("Restart"), G::ActionInto(quiet), G::ActionInto(despawn), G::Action<TempReset>())));
  quiet->busName = std::string(PelkaSoundBank::EFFECTS_BUS);
  despawn->segmentBoard = p.despawner;

  // The rider's events that move the graph.
  BehaviourGraphHost* graph = p.graph;
  RunStats* stats = p.stats;
  p.jump->onJump.Add([graph, stats] {
    stats->OnJump();
    graph->SendEvent("Jumped");
  });
  p.jump->onLand.Add([graph, stats] {
    stats->OnLand();
    graph->SendEvent("Landed");
  });
  FollowCamera* camera = p.camera;
  Rigidbody* body = p.body;
  JumpController* jump = p.jump;
  DistanceTracker* distance = p.distance;
  p.health->onDeath.Add([graph, stats, camera, body, jump, distance] {
    // What she hit stops her: she does not fly on or up, she only goes on falling (into a gap, or down
    // to the ground after a hit in the air). The run's distance is what she had come at the crash.
    Vec2 v = body->velocity();
    body->SetVelocity({0, std::min(v.y, 0.0f)});
    jump->ReturnToGround();
    distance->StopCounting();
    stats->OnCrash();
    camera->Shake("PlayerHit");
    graph->SendEvent("OnDeath");
  });
  if (p.levelRun)
    p.levelRun->onFinished.Add([graph, distance] {
      distance->StopCounting();
      graph->SendEvent("OnDeath");
    });
  p.booster->onSpeedBoostStart.Add([&bb] { bb.Set("isBoosting", true); });
  p.booster->onSpeedBoostEnd.Add([&bb] { bb.Set("isBoosting", false); });
  p.combo->onComboFinish.Add(stats, &RunStats::OnCombo);
  for (TrickController* c : p.tricks->trickControllers)
    c->onTrickFinished.Add([stats](const TrickData&) { stats->OnTrick(); });
  bb.Set("isBoosting", false);
}

}  // namespace game_scene
