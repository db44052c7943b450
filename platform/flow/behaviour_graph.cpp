/*
 * Runs a graph from the component's Update and keeps its start, stop and event handling
 * consistent. While the nodes are being ticked, stops and restarts are only noted in flags, and
 * Tick carries them out once the root has returned. The host registry, kept up to date by OnEnable
 * and OnDisable, is what broadcasts walk.
 */
#include "platform/flow/behaviour_graph.h"

#include "platform/core/engine_core.h"
#include "platform/core/log.h"
#include "platform/flow/host_registry.h"

void BehaviourGraphHost::SetGraph(GraphNodePtr root) {
  if (ticking) {
    Log::Error("BehaviourGraphHost: a graph cannot be replaced while it runs");
    return;
  }
  bool wasRunning = running;
  StopNow();
  rootNode = std::move(root);
  if (rootNode) rootNode->Attach(*this);
  if (wasRunning || (startOnEnable && isActiveAndEnabled())) StartGraph();
}

void BehaviourGraphHost::StartGraph() {
  if (!rootNode) {
    Log::Warn("BehaviourGraphHost: no graph to start on {}", gameObject().name());
    return;
  }
  // A stop is already pending and would undo a plain start, so the start is recorded as a restart.
  if (ticking && stopRequested) {
    restartRequested = true;
    return;
  }
  running = true;
}

void BehaviourGraphHost::StopGraph() {
  if (ticking) {
    stopRequested = true;
    restartRequested = false;
    return;
  }
  StopNow();
}

void BehaviourGraphHost::Restart() {
  if (ticking) {
    stopRequested = true;
    restartRequested = true;
    return;
  }
  StopNow();
  StartGraph();
}

void BehaviourGraphHost::StopNow() {
  running = false;
  if (rootNode) rootNode->Interrupt();
}

void BehaviourGraphHost::Tick() {
  if (!running || !rootNode || ticking) return;
  ticking = true;
  TaskStatus status = rootNode->Tick();
  ticking = false;

  // A requested stop outranks this tick's status: even if the graph has just succeeded,
  // onGraphFinished is not raised.
  if (stopRequested) {
    stopRequested = false;
    StopNow();
    if (restartRequested) {
      restartRequested = false;
      StartGraph();
    }
    return;
  }
  if (status == TaskStatus::Running) return;
  running = false;
  onGraphFinished.Invoke(status == TaskStatus::Success);
  // Checked again after the notification, since a listener may have started the graph itself or
  // disabled the host.
  if (repeat && !running && isActiveAndEnabled()) StartGraph();
}

void BehaviourGraphHost::SendEvent(std::string_view name) {
  if (!running || !rootNode) return;
  onEventReceived.Invoke(name);
  rootNode->Deliver(name);
}

void BehaviourGraphHost::BroadcastEvent(std::string_view name) { BroadcastEvent(EngineCore::Current(), name); }

void BehaviourGraphHost::BroadcastEvent(EngineCore& engine, std::string_view name) {
  HostRegistry<BehaviourGraphHost>::ForEach(engine, [name](BehaviourGraphHost& host) { host.SendEvent(name); });
}

BehaviourGraphHost::~BehaviourGraphHost() {
  // Never leave a dangling entry, whatever path took the host down.
  if (registered) HostRegistry<BehaviourGraphHost>::Unregister(this);
}

void BehaviourGraphHost::OnEnable() {
  HostRegistry<BehaviourGraphHost>::Register(core(), this);
  registered = true;
  if (startOnEnable && rootNode && !running) StartGraph();
}

void BehaviourGraphHost::Update() { Tick(); }

void BehaviourGraphHost::OnDisable() {
  HostRegistry<BehaviourGraphHost>::Unregister(this);
  registered = false;
  // When a node disables its own host during a tick, this only requests the stop, and it cancels
  // any pending restart.
  StopGraph();
}

void BehaviourGraphHost::OnDestroy() {
  if (registered) HostRegistry<BehaviourGraphHost>::Unregister(this);
  registered = false;
}
