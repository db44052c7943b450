// The player's settings beyond music and effects on/off: the two volumes,
// screen shake, reduced motion and whether the tutorial runs on the next start;
// kept in the preferences and applied to the engine.
#pragma once

class Engine;
class Preferences;

struct PlayerSettings {
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";
  static constexpr const char* SFX_VOLUME = "SfxVolume";
  static constexpr const char* SCREEN_SHAKE = "ScreenShake";
  static constexpr const char* REDUCED_MOTION = "ReducedMotion";
  static constexpr const char* MENU_TUTORIAL = "MenuTutorial";
  // Volumes go in steps of this many percent.
  static constexpr int VOLUME_STEP = 10;

  int musicVolume = 80;  // percent
  int sfxVolume = 100;   // percent
  bool screenShake = true;
  bool reducedMotion = false;

  // Missing or out-of-range values read as the defaults above.
  static PlayerSettings Load(const Preferences& prefs);
  void Save(Preferences& prefs) const;
  // Volumes to the sound manager, reduced motion to the interface animations;
  // screen shake is read by the run's camera when the run is built.
  void Apply(Engine& engine) const;
  static int StepVolume(int percent, int steps);
};
