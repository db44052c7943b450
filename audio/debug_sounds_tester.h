// Test buttons that fire the music events by hand.
#pragma once

#include <string_view>

#include "platform/core/component.h"

class DebugSoundsTester : public Component {
 public:
  void Dawn() { Fire("Dawn"); }
  void Day() { Fire("Day"); }
  void Dusk() { Fire("Dusk"); }
  void Night() { Fire("Night"); }
  void SpeedBoostLoop() { Fire("Speed Boost Loop"); }
  void MagnetLoop() { Fire("Magnet Loop"); }
  void FlyLoop() { Fire("Fly Loop"); }

 private:
  void Fire(std::string_view soundEvent);
};
