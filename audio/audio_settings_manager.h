// The player's two sound settings, music on/off and effects on/off: kept in the preferences and
// applied to the sound manager. One for the whole app; it lives in the scene that survives loads.
#pragma once

#include "platform/core/component.h"
#include "platform/core/life_token.h"

class AudioSettingsManager : public Component {
 public:
  static constexpr const char* sfxKey = "SfxStatus";
  static constexpr const char* bgmKey = "BgmStatus";

  // The surviving instance, or null.
  static AudioSettingsManager* Instance();
  // The instance, made in the persistent scene when there is none yet.
  static AudioSettingsManager& Ensure(Engine& engine);

  bool SfxStatus() const { return _sfxStatus; }
  void SetSfxStatus(bool value);
  bool BgmStatus() const { return _bgmStatus; }
  void SetBgmStatus(bool value);
  void ApplySettings();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool LoadSetting(const char* key);

  bool _sfxStatus = true;
  bool _bgmStatus = true;
  static inline AudioSettingsManager* instance = nullptr;
  static inline LifeToken instanceLife;
};
