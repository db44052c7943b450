// One generated sound: an oscillator with pitch sweep, arpeggio, vibrato, envelope and a gentle
// low-pass. Renders on the audio thread without allocating.
#pragma once

#include <cstdint>

#include "platform/audio/sound_patch.h"

namespace frontend {

class SynthVoice {
 public:
  static constexpr float STOP_SECONDS = 0.012f;

  void Start(const SoundPatch& patch, float volume, float pitch, float sampleRate, uint32_t noiseSeed);
  // Adds the voice into a mono buffer; false once it has finished.
  bool Render(float* out, int frames);
  // Fades out quickly instead of clicking.
  void Stop();
  bool active() const { return playing; }
  float elapsed() const { return time; }

  // Cut-off of the smoothing filter, in Hz (0 leaves it open).
  float lowpassHz = 0;

 private:
  float Oscillator();
  float Envelope() const;

  SoundPatch patch;
  float volume = 1, pitch = 1, rate = 48000;
  float time = 0, phase = 0;
  float held = 0, filtered = 0, filterK = 1;
  float stopLeft = -1;
  uint32_t noise = 1;
  bool playing = false;
};

}  // namespace frontend
