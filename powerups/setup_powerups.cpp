/*
 * Calls the controller's mapping and ends the task, with failure when no controller is set and
 * success otherwise.
 */
#include "powerups/setup_powerups.h"

#include "platform/core/log.h"
#include "powerups/powerup_controller.h"

void SetupPowerups::OnExecute() {
  PowerupController* controller = powerupController.value();
  if (!controller) {
    Log::Error("SetupPowerups: no powerup controller");
    EndAction(false);
    return;
  }
  controller->MapPowerups();
  EndAction(true);
}
