#include "levelmap/title_screen_enabler.h"

#include "platform/core/game_object.h"

void TitleScreenEnabler::Start() {
  if (titleScreen) titleScreen->SetActive(ShowsTitle(levelArguments));
}
