/*
 * Mixes effect voices and music into mono blocks and writes each sample to both stereo channels.
 * Play and PlayMusic only set up slots and players; sound advances in Render, which cuts a request
 * into pieces that fit the BLOCK-sized scratch buffers. A fade moves the old track into `fading`,
 * and RenderBlock then ramps both gains sample by sample.
 */
#include "frontend/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr float MASTER = 0.8f;

// Keeps loud moments from clipping harshly.
float SoftClip(float x) { return x / (1.0f + std::fabs(x) * 0.6f); }
}  // namespace

AudioMixer::AudioMixer(float sampleRate) : rate(sampleRate > 0 ? sampleRate : 48000) {}

// Takes the first idle slot; when all are busy, the voice with the longest elapsed time is cut off
// and replaced.
void AudioMixer::Play(uint32_t id, const SoundPatch& patch, float volume, float pitch, int bus) {
  Slot* use = &slots[0];
  for (Slot& s : slots) {
    if (!s.voice.active()) {
      use = &s;
      break;
    }
    if (s.voice.elapsed() > use->voice.elapsed()) use = &s;
  }
  use->id = id;
  use->bus = bus;
  use->voice.lowpassHz = 7000;
  // A xorshift step gives each voice a new seed. The state must never be zero, since it would then
  // stay zero.
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  use->voice.Start(patch, volume, pitch, rate, seed);
}

void AudioMixer::StopVoice(uint32_t id) {
  for (Slot& s : slots)
    if (s.id == id) s.voice.Stop();
}

void AudioMixer::StopBus(int bus) {
  // Negative buses match nothing, so -1 marks a sound that no StopBus call reaches.
  for (Slot& s : slots)
    if (s.bus == bus && bus >= 0) s.voice.Stop();
}

void AudioMixer::StopAll() {
  for (Slot& s : slots) s.voice.Stop();
}

void AudioMixer::PlayMusic(const CompiledMusic* music, float fade, bool isQueued) {
  // Queueing waits only behind a playing track; with none, the music starts at once.
  if (isQueued && current.current()) {
    queued = music;
    return;
  }
  queued = nullptr;
  if (fade > 0 && current.current()) {
    fading = current;
    // The old track fades from its present gain, so interrupting a fade-in causes no jump. At
    // 48000 Hz a 2 second fade steps by 1/96000.
    fadingGain = currentGain;
    currentGain = 0;
    fadeStep = 1.0f / (fade * rate);
  } else {
    // Without a fade, or with nothing current, any track still fading out is cut.
    fading.Clear();
    currentGain = 1;
    fadeStep = 0;
  }
  current.Play(music, rate);
}

void AudioMixer::StopMusic(float fade) {
  queued = nullptr;
  if (!current.current()) return;
  fading = current;
  fadingGain = currentGain;
  current.Clear();
  currentGain = 0;
  // A step of 1 silences the old track on the next rendered sample.
  fadeStep = fade > 0 ? 1.0f / (fade * rate) : 1.0f;
}

bool AudioMixer::IsUsing(const CompiledMusic* music) const {
  return music && (current.current() == music || fading.current() == music || queued == music);
}

int AudioMixer::activeVoices() const {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.voice.active(); }));
}

void AudioMixer::Render(float* stereo, int frames) {
  while (frames > 0) {
    int n = std::min(frames, BLOCK);
    RenderBlock(stereo, n);
    stereo += 2 * n;
    frames -= n;
  }
}

void AudioMixer::RenderBlock(float* stereo, int frames) {
  std::fill_n(fx.begin(), frames, 0.0f);
  std::fill_n(musicA.begin(), frames, 0.0f);
  std::fill_n(musicB.begin(), frames, 0.0f);
  for (Slot& s : slots)
    if (s.voice.active()) s.voice.Render(fx.data(), frames);
  if (current.Render(musicA.data(), frames) && queued) {
    // A new track starts where the old one's pass ended.
    current.Play(queued, rate);
    queued = nullptr;
  }
  if (fading.current()) fading.Render(musicB.data(), frames);
  // A full mute takes 0.15 * 48000 = 7200 samples at 48000 Hz.
  float muteStep = 1.0f / (MUTE_FADE_SECONDS * rate);
  for (int i = 0; i < frames; ++i) {
    fxGain += std::clamp(fxTarget - fxGain, -muteStep, muteStep);
    musicGain += std::clamp(musicTarget - musicGain, -muteStep, muteStep);
    if (fadeStep > 0) {
      currentGain = std::min(currentGain + fadeStep, 1.0f);
      fadingGain = std::max(fadingGain - fadeStep, 0.0f);
    }
    float m = musicA[static_cast<size_t>(i)] * currentGain + musicB[static_cast<size_t>(i)] * fadingGain;
    float v = SoftClip((fx[static_cast<size_t>(i)] * fxGain + m * musicGain) * MASTER);
    stereo[2 * i] = v;
    stereo[2 * i + 1] = v;
  }
  // Clearing lets IsUsing stop reporting the track, unless it is also current or queued.
  if (fadingGain <= 0 && fading.current()) fading.Clear();
}

}  // namespace frontend
