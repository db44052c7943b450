// A node of a behaviour graph: ticked by its parent until it ends with success or failure, and
// interrupted when its parent moves on first.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class BehaviourGraphHost;

enum class TaskStatus : uint8_t { Running, Success, Failure };

class GraphNode {
 public:
  GraphNode() = default;
  virtual ~GraphNode() = default;
  GraphNode(const GraphNode&) = delete;
  GraphNode& operator=(const GraphNode&) = delete;

  // Begins the node when it is not running, then advances it; an ended node is no longer active.
  TaskStatus Tick();
  // Stops a running node (and whatever runs beneath it) without a result.
  void Interrupt();
  // Named graph events reach active nodes only.
  void Deliver(std::string_view event);
  // Ties the node (and its children) to the host whose graph it belongs to.
  void Attach(BehaviourGraphHost& host);

  bool isActive() const { return active; }
  BehaviourGraphHost& host() const { return *owner; }
  bool isAttached() const { return owner != nullptr; }

 protected:
  virtual void OnAttach() {}
  virtual void OnBegin() {}
  virtual TaskStatus OnTick() = 0;
  // Also runs when the node ends by itself; `interrupted` tells the two apart.
  virtual void OnEnd(bool /*interrupted*/) {}
  virtual void OnEvent(std::string_view /*event*/) {}

 private:
  BehaviourGraphHost* owner = nullptr;
  bool active = false;
};

using GraphNodePtr = std::unique_ptr<GraphNode>;
