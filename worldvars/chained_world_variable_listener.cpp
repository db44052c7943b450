/*
 * Keeps the listeners of one variable as a singly linked chain: the newest sits in the variable's
 * slot and holds the one it replaced.
 */
#include "worldvars/chained_world_variable_listener.h"

void ChainedWorldVariableListener::AttachTo(WorldVariable* target) {
  if (target == variable && target && target->Listener() == this) return;
  Detach();
  if (!target) return;
  variable = target;
  next = target->Listener();
  target->SetListener(this);
}

void ChainedWorldVariableListener::Detach() {
  if (!variable) return;
  WorldVariableListener* current = variable->Listener();
  if (current == this) {
    variable->SetListener(next);
  } else {
    // Someone attached after us: unhook from the link that forwards to us.
    while (auto* link = dynamic_cast<ChainedWorldVariableListener*>(current)) {
      // With the chain C, B, A, detaching B makes C forward straight to A.
      if (link->next == this) {
        link->next = next;
        break;
      }
      current = link->next;
    }
  }
  variable = nullptr;
  next = nullptr;
}
