/*
 * Copies the toggle into the handler, and ends with success even without one.
 */
#include "run/enable_tricks.h"

#include "run/trick_handler.h"

void EnableTricks::OnExecute() {
  if (TrickHandler* handler = trickHandler.value()) handler->trickEnabled = toggle.value();
  EndAction(true);
}
