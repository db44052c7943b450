// A generated sound effect: one oscillator with a pitch sweep, a short arpeggio and an envelope.
// Plain data, so the game's sound bank can describe sounds without any audio library.
#pragma once

#include <array>
#include <cstdint>

enum class Waveform : uint8_t { Sine, Square, Triangle, Saw, Noise };

struct SoundPatch {
  static constexpr int MAX_STEPS = 4;

  Waveform wave = Waveform::Sine;
  float frequency = 440;   // Hz at the start
  float frequencyEnd = 0;  // Hz reached at the end; 0 keeps the start frequency
  float attack = 0.005f;   // seconds to full level
  float decay = 0.12f;     // seconds from full level down to `sustain`
  float sustain = 0;       // level held after the decay, 0..1
  float release = 0.05f;   // seconds of fade at the end of `duration`
  float duration = 0.25f;  // total length in seconds, release included
  float gain = 0.5f;
  float duty = 0.5f;       // pulse width of a square wave
  float noiseMix = 0;      // 0..1 of noise blended into the tone
  float vibratoDepth = 0;  // fraction of the frequency
  float vibratoRate = 0;   // Hz
  // Arpeggio: frequency ratios played one after another, `stepTime` seconds each (0 steps = none).
  std::array<float, MAX_STEPS> steps{1, 1, 1, 1};
  int stepCount = 0;
  float stepTime = 0.06f;
};
