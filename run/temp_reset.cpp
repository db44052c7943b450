#include "run/temp_reset.h"

#include "platform/engine/engine.h"
#include "platform/core/message_bus.h"

void TempReset::OnExecute() {
  // The load lands at the end of the frame; the new scene's objects listen again as they wake.
  engine().scenes().LoadScene(GAME_SCENE);
  engine().messageBus().RemoveAll();
  EndAction(true);
}
