// The behaviour-graph host: a component that runs one graph of action and condition tasks every
// frame, owns its blackboard, and receives named events (to this host or broadcast to all).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/flow/blackboard.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/graph_node.h"

class Engine;

// The graph starts when the host is enabled (startOnEnable) and advances in Update; the host's
// disabling stops it. Events reach the nodes waiting at that moment and take effect at the next tick;
// an event no node waits for is dropped. A graph that ends raises onGraphFinished(success) and, with
// `repeat`, starts over on the next frame. StopGraph ends it without that notification.
class BehaviourGraphHost : public Component {
 public:
  bool startOnEnable = true;
  bool repeat = false;

  // Replaces the graph (stopping the old one).
  void SetGraph(GraphNodePtr root);
  GraphNode* graph() const { return rootNode.get(); }
  Blackboard& blackboard() { return board; }
  const Blackboard& blackboard() const { return board; }

  void StartGraph();
  void StopGraph();
  void Restart();
  bool isRunning() const { return running; }

  // One step of the graph; Update calls it every frame.
  void Tick();

  void SendEvent(std::string_view name);
  // To every enabled host of the current engine.
  static void BroadcastEvent(std::string_view name);
  static void BroadcastEvent(EngineCore& engine, std::string_view name);

  Event<bool> onGraphFinished;
  // Every event this host received while its graph ran.
  Event<std::string_view> onEventReceived;

  ~BehaviourGraphHost() override;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopNow();

  Blackboard board;
  GraphNodePtr rootNode;
  bool running = false;
  bool ticking = false;
  bool stopRequested = false;
  bool restartRequested = false;
  bool registered = false;
};
