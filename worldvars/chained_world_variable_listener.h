// A world-variable listener that shares its variable: the store keeps one listener per variable, so
// each link keeps the listener it replaced and passes every change on to it.
#pragma once

#include "platform/storage/world_variable.h"

// Order inside a link is up to the subclass: links that only report a change report before
// forwarding, links that write the variable again forward first, so every other listener has seen
// the change before the nested assignment reports the next one.
class ChainedWorldVariableListener : public WorldVariableListener {
 public:
  ChainedWorldVariableListener() = default;
  ~ChainedWorldVariableListener() override { Detach(); }
  ChainedWorldVariableListener(const ChainedWorldVariableListener&) = delete;
  ChainedWorldVariableListener& operator=(const ChainedWorldVariableListener&) = delete;

  // Becomes the variable's listener; the one it replaces becomes the next link. Null does nothing.
  void AttachTo(WorldVariable* target);
  // Leaves the chain wherever it sits in it, joining its neighbours.
  void Detach();

  WorldVariable* attachedVariable() const { return variable; }
  WorldVariableListener* nextListener() const { return next; }

 protected:
  void ForwardValue(int newValue, int oldValue) const {
    if (next) next->UpdateValue(newValue, oldValue);
  }
  void ForwardFloatValue(float newValue, float oldValue) const {
    if (next) next->UpdateFloatValue(newValue, oldValue);
  }

 private:
  WorldVariable* variable = nullptr;
  WorldVariableListener* next = nullptr;
};
