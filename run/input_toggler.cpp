/*
 * Inverts its two active flags into the handler's blocked flags, then ends.
 */
#include "run/input_toggler.h"

#include "run/input_handler.h"

void InputToggler::OnExecute() {
  if (InputHandler* input = inputHandler.value()) {
    input->blockedTap = !isActive;
    input->blockedSwipe = !isActiveSwipe;
  }
  EndAction(true);
}
