/*
 * Turns a sound patch into samples added to a mono buffer. Start copies the patch, resets the
 * running state and works out the filter coefficient, so lowpassHz has to be set before it. Render
 * then goes sample by sample: Oscillator advances the phase and noise, Envelope sets the level
 * from the same clock, and the product passes the filter and, after Stop, a short fade. Reaching
 * the patch's duration or the end of the fade clears playing, after which Render adds nothing.
 */
#include "frontend/synth_voice.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr float TWO_PI = 6.28318530718f;
}

void SynthVoice::Start(const SoundPatch& p, float vol, float pitchScale, float sampleRate, uint32_t noiseSeed) {
  patch = p;
  volume = vol;
  pitch = pitchScale;
  rate = sampleRate;
  time = 0;
  phase = 0;
  held = 0;
  filtered = 0;
  stopLeft = -1;
  // Xorshift never leaves zero, so a zero seed is replaced.
  noise = noiseSeed ? noiseSeed : 0x9E3779B9u;
  // The share of the gap closed per sample: 1000 Hz at 48000 gives 1 - exp(-0.131), about 0.123,
  // while 1 passes samples unchanged.
  filterK = lowpassHz > 0 ? 1 - std::exp(-TWO_PI * lowpassHz / rate) : 1;
  playing = patch.duration > 0;
}

void SynthVoice::Stop() {
  // A repeated call leaves a running fade alone rather than restarting it.
  if (playing && stopLeft < 0) stopLeft = STOP_SECONDS;
}

float SynthVoice::Envelope() const {
  float e;
  if (time < patch.attack) {
    e = patch.attack > 0 ? time / patch.attack : 1;
  } else if (time < patch.attack + patch.decay) {
    float k = patch.decay > 0 ? (time - patch.attack) / patch.decay : 1;
    e = 1 + (patch.sustain - 1) * k;
  } else {
    e = patch.sustain;
    // Percussive sounds (no sustain) ring out over what is left.
    if (patch.sustain <= 0) e = 0;
  }
  float left = patch.duration - time;
  // The release overlaps the end of the duration: with 0.2 left of a 0.4 release the level is
  // halved.
  if (patch.release > 0 && left < patch.release) e *= std::max(left, 0.0f) / patch.release;
  if (patch.sustain <= 0 && time >= patch.attack + patch.decay) return 0;
  return e;
}

float SynthVoice::Oscillator() {
  float f = patch.frequency;
  if (patch.frequencyEnd > 0 && patch.duration > 0)
    f *= std::pow(patch.frequencyEnd / patch.frequency, std::min(time / patch.duration, 1.0f));
  if (patch.stepCount > 0 && patch.stepTime > 0) {
    // With 0.1 per step, time 0.25 picks steps[2]; the last step holds once the list runs out.
    int step = std::min(static_cast<int>(time / patch.stepTime), patch.stepCount - 1);
    f *= patch.steps[static_cast<size_t>(step)];
  }
  if (patch.vibratoDepth > 0) f *= 1 + patch.vibratoDepth * std::sin(TWO_PI * patch.vibratoRate * time);
  f *= pitch;
  float before = phase;
  phase += f / rate;
  bool wrapped = false;
  while (phase >= 1) {
    phase -= 1;
    wrapped = true;
  }
  auto random = [this]() {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<float>(noise & 0xFFFF) / 32768.0f - 1.0f;
  };
  float tone = 0;
  switch (patch.wave) {
    case Waveform::Sine: tone = std::sin(TWO_PI * phase); break;
    case Waveform::Square: tone = phase < patch.duty ? 0.8f : -0.8f; break;
    case Waveform::Triangle: tone = 4 * std::fabs(phase - 0.5f) - 1; break;
    case Waveform::Saw: tone = (2 * phase - 1) * 0.8f; break;
    case Waveform::Noise:
      // Sample-and-hold noise: the frequency sets how coarse it sounds.
      if (wrapped || before == 0) held = random();
      tone = held;
      break;
  }
  if (patch.noiseMix > 0) tone = tone * (1 - patch.noiseMix) + random() * patch.noiseMix;
  return tone;
}

bool SynthVoice::Render(float* out, int frames) {
  if (!playing) return false;
  float dt = 1.0f / rate;
  float gain = volume * patch.gain;
  for (int i = 0; i < frames; ++i) {
    if (time >= patch.duration) {
      playing = false;
      return false;
    }
    float s = Oscillator() * Envelope() * gain;
    filtered += (s - filtered) * filterK;
    float fade = 1;
    if (stopLeft >= 0) {
      fade = stopLeft / STOP_SECONDS;
      stopLeft -= dt;
      if (stopLeft <= 0) {
        playing = false;
        return false;
      }
    }
    out[i] += filtered * fade;
    time += dt;
  }
  return true;
}

}  // namespace frontend
