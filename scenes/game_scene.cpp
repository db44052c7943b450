#include "scenes/game_scene.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_event_logger.h"
#include "audio/audio_settings_manager.h"
#include "audio/music_changer.h"
#include "audio/pelka_sound_bank.h"
#include "common/pelka_layers.h"
#include "levelmap/level_run.h"
#include "missions/mission_system.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "platform/pool/object_pool.h"
#include "platform/spline/spline_computer.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "platform/view/follow_camera.h"
#include "powerups/booster.h"
#include "run/accumulated_distance_checker.h"
#include "run/combo_tracker.h"
#include "run/continue_manager.h"
#include "run/distance_tracker.h"
#include "run/force_set_computer.h"
#include "run/health.h"
#include "run/jump_controller.h"
#include "run/node_connections_handler.h"
#include "run/spline_helper.h"
#include "run/trick_controller.h"
#include "run/trick_display.h"
#include "run/trick_handler.h"
#include "scenes/game_content.h"
#include "scenes/game_scene_parts.h"
#include "scenes/mission_builder.h"
#include "scenes/pause_control.h"
#include "scenes/pause_screen.h"
#include "scenes/powerup_builder.h"
#include "scenes/return_when_passed.h"
#include "scenes/run_counters.h"
#include "scenes/run_mission_list.h"
#include "scenes/run_progress_keeper.h"
#include "scenes/run_stats.h"
#include "scenes/shop_builder.h"
#include "scenes/sky_builder.h"
#include "scenes/track_life_stats.h"
#include "scenes/track_life_templates.h"
#include "scenes/track_templates.h"
#include "track/floating_origin.h"
#include "track/segment_despawner.h"
#include "track/segment_spawner.h"
#include "track/track_variables.h"
#include "ui/player_settings.h"

namespace game_scene {

namespace {

// Keeps the scene's wiring table alive as long as the scene, for the callbacks that use it.
class RunParts : public Component {
 public:
  GameSceneParts parts;
};

// Effects are short-lived; this many covers a fast coin trail.
constexpr int EFFECTS_AT_ONCE = 8;

// Everything a ride can have out at once is built and readied before it starts, so no frame of play
// builds an instance (or allocates for one). Segments out at once: the chain, the oldest waiting its
// second to go and the one being laid; each can have every element it places out.
void PreloadPool(ObjectPool& pool, const GameContent& content) {
  int segments = content.segmentCountLimit + 2;
  std::map<std::string_view, int> mostPerSegment;
  for (const SegmentTemplate& s : content.segments) {
    pool.Preload(s.name, segments);
    std::map<std::string_view, int> here;
    for (const SegmentElement& e : s.elements) ++here[e.type];
    for (const auto& [type, n] : here) mostPerSegment[type] = std::max(mostPerSegment[type], n);
  }
  for (const auto& [type, most] : mostPerSegment)
    if (pool.HasTemplate(type)) pool.Preload(type, most * segments);
  for (const EffectLook& effect : content.trackLife.effects) pool.Preload(effect.name, EFFECTS_AT_ONCE);
  pool.Preload(TrickDisplay::LINE_TEMPLATE, TrickDisplay::LINES_AT_ONCE);
}

void BuildPool(GameSceneParts& p) {
  GameObject& o = p.scene->CreateObject("Pool", p.world);
  p.pool = o.AddComponent<ObjectPool>();
  track_templates::RegisterSegmentTemplates(*p.pool, *p.content);
  track_templates::RegisterElementTemplates(*p.pool);
  RegisterTrackLifeTemplates(*p.pool, p.content->trackLife);
  p.pool->RegisterTemplate(TrickDisplay::LINE_TEMPLATE, ObjectPool::RootBuilder([](GameObject& root) {
                             auto* t = root.AddComponent<UiText>();
                             t->fontSize = 40;
                             t->align = TextAlign::Left;
                             t->bold = true;
                           }));
  PreloadPool(*p.pool, *p.content);
}

void BuildTrack(GameSceneParts& p, Blackboard& bb) {
  GameObject& initial = track_templates::BuildInitialTerrain(*p.scene, p.world, -40, 60);
  p.initialTerrain = &initial;
  p.initialPath = initial.GetComponent<SplineComputer>();
  GameObject& track = p.scene->CreateObject("Track", p.world);
  p.spawner = track.AddComponent<SegmentSpawner>();
  p.spawner->blackboard = &bb;
  p.despawner = track.AddComponent<SegmentDespawner>();
  p.despawner->blackboard = &bb;
  p.despawner->segmentCountLimit = p.content->segmentCountLimit;

  std::vector<std::string> names;
  for (const auto& s : p.content->segments) names.push_back(s.name);
  if (p.levelRun) names = p.levelRun->settings.SegmentDrawList();
  bb.Set(TrackVariables::SEGMENT_PREFABS, names);
  bb.Set(TrackVariables::TUTORIAL_SEGMENTS, p.content->tutorialSegments);
  bb.Set(TrackVariables::DEFAULT_SPLINE_TRANSFORM, &initial);
  bb.Set(TrackVariables::DEFAULT_SPLINE_COMPUTER, p.initialPath);
  bb.Set(TrackVariables::DEFAULT_NODE_CONNECTIONS_HANDLER, initial.GetComponentInChildren<NodeConnectionsHandler>());
  bb.Set(TrackVariables::SPAWNED_SEGMENTS, GameObjectList{});
  bb.Set(ForceSetComputer::NEXT_SPLINE, static_cast<SplineComputer*>(nullptr));
}

// Far from the origin floats get too coarse for the physics' contacts (a landing can sink into the
// ground); the world is moved back under the rider before that, and what keeps world positions of
// its own moves along.
void AddFloatingOrigin(GameSceneParts& p) {
  auto* origin = p.spawner->gameObject().AddComponent<FloatingOrigin>();
  origin->focus = &p.rider->transform();
  origin->follower = p.follower;
  origin->containers = {&p.world->transform(), &p.spawner->transform()};
  FollowCamera* camera = p.camera;
  DistanceTracker* distance = p.distance;
  SplineHelper* helper = p.splineHelper;
  origin->onShifted.Add([camera, distance, helper](Vec3 offset) {
    camera->ShiftFocus(offset.xy());
    distance->startPosition -= offset;
    helper->GetPoints(helper->currentComputer);
  });
}

// The music follows the time of day and the powerups; the rider's moments have their sounds.
void BuildSounds(GameSceneParts& p) {
  p.scene->CreateObject("Music", p.world).AddComponent<MusicChanger>();
  SoundManager* sound = &p.scene->engine().sound();
  auto play = [sound](const char* group) { return [sound, group] { sound->PlaySoundAndForget(group); }; };
  p.jump->onJump.Add(play("Jump"));
  p.jump->onLand.Add(play("Land"));
  p.booster->onSpeedBoostStart.Add(play("Boost"));
  p.combo->onComboFinish.Add([sound](int count) {
    if (count > 0) sound->PlaySoundAndForget("Combo");
  });
  for (TrickController* c : p.tricks->trickControllers)
    c->OnTrickStart.Add([sound](SwipeDirection, float) { sound->PlaySoundAndForget("Trick"); });
}

// What the run tells analytics: its start, each bought continue and each crash by track segment.
void BuildRunAnalytics(GameSceneParts& p) {
  auto* logger = p.scene->CreateObject("AnalyticsEventLogger", p.world).AddComponent<AnalyticsEventLogger>();
  p.graph->onEventReceived.Add([logger](std::string_view event) {
    if (event != "Continue") return;
    logger->IncreaseContinueCount();
    logger->LogContinueCount();
  });
  SplineHelper* helper = p.splineHelper;
  RunStats* stats = p.stats;
  // One crash can be reported by more than one hit; the stats count it once, and so does analytics.
  p.health->onDeath.Add([logger, helper, stats, logged = 0]() mutable {
    if (!helper || stats->crashes == logged) return;
    logged = stats->crashes;
    logger->LogSegmentDeath(helper->currentComputer);
  });
}

// The rider's sensors only need the volumes they are for; sparing the pairs that never matter keeps
// the physics step cheap (the activator is large and overlaps much of the terrain).
void SetLayerCollisions(Physics& physics) {
  using L = PelkaLayers;
  for (int other : {L::ACTIVATOR, L::PELKA, L::ENVIRONMENT, L::SEGMENT})
    physics.SetLayerCollision(L::ACTIVATOR, other, false);
  for (int other : {L::DEFAULT, L::PELKA, L::SEGMENT}) physics.SetLayerCollision(L::ENVIRONMENT, other, false);
}

}  // namespace

void Build(Scene& scene, const GameContent& content) {
  scene.engine().physics().SetGravity({0, content.gravity});
  SetLayerCollisions(scene.engine().physics());
  GameObject& world = scene.CreateObject("World");
  GameSceneParts& p = world.AddComponent<RunParts>()->parts;
  p.scene = &scene;
  p.content = &content;
  p.world = &world;

  GameObject& graphObject = scene.CreateObject("RunGraph", &world);
  p.graph = graphObject.AddComponent<BehaviourGraphHost>();
  Blackboard& bb = p.graph->blackboard();
  graphObject.AddComponent<ForceSetComputer>()->blackboard = &bb;
  p.stats = graphObject.AddComponent<RunStats>();
  p.stats->blackboard = &bb;

  AddLevelRun(p);
  BuildPool(p);
  BuildTrack(p, bb);
  p.stats->spawner = p.spawner;
  BuildRider(p);
  ApplyLevelToRider(p);
  auto* passed = p.initialTerrain->AddComponent<ReturnWhenPassed>();
  passed->rider = &p.rider->transform();
  passed->endX = p.initialPath->EvaluatePosition(1).x;

  GameObject& cameraObject = scene.CreateObject("MainCamera", &world);
  p.camera = cameraObject.AddComponent<FollowCamera>();
  AddFloatingOrigin(p);

  // The cross-run distance counter releases a mystery box every so often.
  scene.CreateObject("MysteryBoxRelease", &world).AddComponent<AccumulatedDistanceChecker>();
  scene.CreateObject("ContinueManager", &world).AddComponent<BraceUI::ContinueManager>()->config =
      content.continueConfig;
  BuildSky(p, content.sky);
  BuildInterface(p);
  p.powerups = BuildPowerups(p, content.powerups);
  AddRunCounters(p);
  AddTrackLifeStats(p);
  BuildMissions(p, content.missions);
  shop_builder::BuildShop(p, content.store);
  AddRunProgressKeeper(p);
  AddRunMissionList(p);
  StateMachineHost& pauseFlow = BuildPauseScreen(p, *p.pause);
  PauseControl* control = p.pause;
  p.pauseButton->onClick.Add([&pauseFlow, control] {
    if (!control->OpenPanel()) pauseFlow.SendEvent("Pause");
  });
  BuildRunGraph(p);
  BuildSounds(p);
  BuildRunAnalytics(p);
  PlayerSettings::Load(scene.engine().preferences()).Apply(scene.engine());
}

void Register(Engine& engine, const GameContent& content) {
  if (!engine.sound().isConfigured()) PelkaSoundBank::Configure(engine.sound());
  AudioSettingsManager::Ensure(engine);
  engine.worldVariables().LoadConfig(content.worldVariables->Root()["variables"]);
  engine.worldVariables().Initialise();
  engine.store().SetCatalogue(content.store.catalogue);
  shop_builder::StartStore(engine.store(), engine.worldVariables());
  engine.levelMap().SetConfiguration(content.levels.configuration);
  const GameContent* c = &content;
  engine.scenes().Register(NAME, [c](Scene& scene) { Build(scene, *c); });
}

}  // namespace game_scene
