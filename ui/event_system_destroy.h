// Writes "On Scene Loaded" for every scene that finishes loading while it is active: a trace of the
// loads in the log, kept on the menu's services. Destroy() does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"

class EventSystemDestroy : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void Destroy() {}
  int loadsSeen() const { return seen; }

 private:
  void SceneLoaded(Scene&, LoadSceneMode) {
    ++seen;
    Log::Info("On Scene Loaded");
  }
  int seen = 0;
};
