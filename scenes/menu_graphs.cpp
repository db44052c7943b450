#include "scenes/menu_graphs.h"

#include <memory>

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

namespace menu_graphs {

namespace {

template <class T>
std::unique_ptr<T> Switch(GameObject* main, GameObject* game) {
  auto task = std::make_unique<T>();
  task->androidBackMain = main;
  task->androidBackGame = game;
  return task;
}

}  // namespace

GameObject& BuildMenu(Scene& scene, GameObject& androidBackMain, StateMachineHost& flow, const char* loading) {
  GameObject& o = scene.CreateObject("MenuBackKeys");
  using G = GraphBuilder;
  o.AddComponent<BehaviourGraphHost>()->SetGraph(
      G::Sequence(G::Action(Switch<EnableAndroidBackMain>(&androidBackMain, nullptr)), G::WaitEvent(LOAD),
                  G::Action(Switch<DisableAndroidBack>(&androidBackMain, nullptr)), G::Action<GarbageCollector>()));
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
