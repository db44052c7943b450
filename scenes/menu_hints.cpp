/*
 * Joins a one-time tutorial to a small graph and to the menu flow's state changes. The state
 * callback starts the tutorial on the menu's first showing and afterwards turns each change into
 * one of two graph events. The graph counts the first kind, shows the bubble, and hides it on the
 * second kind or on the timeout, whichever comes first. The showing and hiding tasks share the
 * notification through one blackboard variable.
 */
#include "scenes/menu_hints.h"

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "scenes/menu_parts.h"
#include "ui/event_bridges.h"
#include "ui/notification_actions.h"
#include "ui/tutorial_flow.h"

namespace menu_hints {

namespace {

// Both tasks must bind to this same variable, or the hide step would not know which bubble to
// close.
constexpr const char* HINT_VARIABLE = "hint";

}  // namespace

TutorialFlow& BuildShopHint(Scene& scene, StateMachineHost& flow, const char* mainMenu) {
  GameObject& o = scene.CreateObject("ShopHint");
  auto* graph = o.AddComponent<BehaviourGraphHost>();
  graph->startOnEnable = false;
  using G = GraphBuilder;
  auto returns = std::make_unique<CheckEventCount>();
  returns->eventName = MENU_SHOWN;
  // With 2, the first showing only starts the tutorial, the second and third are counted, and the
  // bubble comes up on the third.
  returns->eventCount = RETURNS_BEFORE_HINT;
  auto show = std::make_unique<ShowEventDialogTask>();
  show->name = menu_parts::HINT;
  show->title = "Tip";
  show->message = "Coins buy upgrades in the <b>Shop</b>:<br>powerups last longer.";
  show->saveTo.BindTo(graph->blackboard(), HINT_VARIABLE);
  auto hide = std::make_unique<HideNotificationTask>();
  hide->notification.BindTo(graph->blackboard(), HINT_VARIABLE);
  graph->SetGraph(G::Sequence(G::WaitUntil(std::move(returns)), G::Action(std::move(show)),
                              G::Parallel(ParallelPolicy::FirstResult, G::WaitEvent(MENU_LEFT),
                                          G::WaitSeconds(HINT_SECONDS)),
                              G::Action(std::move(hide))));
  auto* hint = o.AddComponent<TutorialFlow>();
  hint->tutorialName = SHOP_HINT;
  hint->isOneTime = true;
  hint->owner = graph;
  // A copy, so the callback does not depend on the caller's pointer and compares text with text.
  std::string menu = mainMenu;
  flow.onStateChanged.Add(
      [graph, hint, menu, started = false](std::string_view state) mutable {
        // Counting starts with the menu's first showing, so only returns to it count.
        if (state == menu && !started) {
          started = true;
          hint->GoStart();
          return;
        }
        graph->SendEvent(state == menu ? MENU_SHOWN : MENU_LEFT);
      },
      graph);
  return *hint;
}

}  // namespace menu_hints
