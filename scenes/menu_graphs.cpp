/*
 * Builds two behaviour graphs, each on a new object of its own, and returns that object. The
 * menu's graph is one sequence, so a step starts only when the one before it has ended. It is tied
 * to the menu flow at two points: it polls the flow's active state before starting the tutorial,
 * and an action added to the loading state sends the event that releases its last steps. The run's
 * graph has a single step.
 */
#include "scenes/menu_graphs.h"

#include <memory>
#include <string>

#include "audio/fire_sound_event.h"
#include "audio/menu_music.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "ui/android_back.h"
#include "ui/event_bridges.h"
#include "ui/garbage_collector.h"
#include "ui/tutorial_flow.h"

namespace menu_graphs {

namespace {

// Sets both handlers whatever T is, so T needs both fields; callers here pass null for the one
// they do not handle.
template <class T>
std::unique_ptr<T> Switch(GameObject* main, GameObject* game) {
  auto task = std::make_unique<T>();
  task->androidBackMain = main;
  task->androidBackGame = game;
  return task;
}

}  // namespace

GameObject& BuildMenu(Scene& scene, GameObject& androidBackMain, StateMachineHost& flow, TutorialFlow& tutorial,
                      const char* mainMenu, const char* loading) {
  GameObject& o = scene.CreateObject("MenuGraph");
  using G = GraphBuilder;
  auto music = std::make_unique<FireSoundEvent>();
  // The hour is read while the graph is built, not when the sound is fired.
  music->soundEvent = std::string(MenuMusic::ForHour(MenuMusic::LocalHour()));
  auto start = std::make_unique<StartTutorialFlowTask>();
  start->flow = &tutorial;
  // The lambda keeps `mainMenu` as a bare pointer, so that string must outlive the graph.
  o.AddComponent<BehaviourGraphHost>()->SetGraph(
      G::Sequence(G::Action(std::move(music)), G::Action(Switch<EnableAndroidBackMain>(&androidBackMain, nullptr)),
                  // Polled rather than waited for as an event: the menu may be up before the graph gets here.
                  G::WaitUntil([fsm = &flow, mainMenu] { return fsm->activeStateName() == mainMenu; }),
                  G::Action(std::move(start)), G::WaitEvent(LOAD),
                  G::Action(Switch<DisableAndroidBack>(&androidBackMain, nullptr)), G::Action<GarbageCollector>()));
  // The sending end of WaitEvent(LOAD) above; both must use the same name.
  auto& send = flow.FindState(loading)->AddAction<SendGraphEvent>();
  send.fsm_ = &o;
  send.eventName = LOAD;
  return o;
}

GameObject& BuildRun(Scene& scene, GameObject& androidBackGame, GameObject* parent) {
  GameObject& o = scene.CreateObject("RunBackKeys", parent);
  using G = GraphBuilder;
  o.AddComponent<BehaviourGraphHost>()->SetGraph(
      G::Sequence(G::Action(Switch<EnableAndroidBackGame>(nullptr, &androidBackGame))));
  return o;
}

}  // namespace menu_graphs
