// Level icons placed by hand in a scene: each registers with the scene's one
// icon manager while it is active, and its loader asks for its level.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

class Scene;
struct MapLevel;

namespace BraceUI::LevelSelection {

class LevelIcon : public Component {
 public:
  const MapLevel* level = nullptr;
  const std::string& Name() const;
  const std::string& Arguments() const;
  void Init(const MapLevel& newLevel) { level = &newLevel; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// The scene's single registry of level icons, made ready on first use.
class LevelIconManager : public Component {
 public:
  std::vector<LevelIcon*> icons;

  // The scene's manager (Init run once), or null when the scene has none.
  static LevelIconManager* Instance(const Scene& scene);
  void Init();
  void RegisterIcon(LevelIcon& icon);
  void UnRegisterIcon(LevelIcon& icon);

 private:
  bool initialised = false;
};

class LevelIconLoader : public Component {
 public:
  Event<> OnLoadLevel;
  // The level of the icon on this object becomes the selected one.
  void LoadLevel();
};

}  // namespace BraceUI::LevelSelection
