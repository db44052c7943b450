// The game's sounds and music, all generated: the sound manager's groups, buses, playlists and the
// custom events the music changer, the powerups and the test buttons fire.
#pragma once

class SoundManager;

struct PelkaSoundBank {
  // Buses.
  static constexpr const char* EFFECTS_BUS = "Effects";
  static constexpr const char* INTERFACE_BUS = "Interface";
  // Sound groups the scene can play by name.
  static constexpr const char* JUMP = "Jump";
  static constexpr const char* LAND = "Land";
  static constexpr const char* COIN = "Coin";
  static constexpr const char* COIN_BAG = "CoinBag";
  static constexpr const char* GEM = "Gem";
  static constexpr const char* TRICK = "Trick";
  static constexpr const char* COMBO = "Combo";
  static constexpr const char* BOOST = "Boost";
  static constexpr const char* CRASH = "Crash";
  static constexpr const char* POWERUP = "Powerup";
  static constexpr const char* HIGH_FIVE = "HighFive";
  static constexpr const char* BUTTON = "Button";
  static constexpr const char* STAR = "Star";
  static constexpr const char* COUNTDOWN = "Countdown";
  static constexpr const char* EQUIP = "Equip";

  // Fills the manager (replacing entries of the same names).
  static void Configure(SoundManager& sound);
};
