// The mixer behind the audio device: effect voices on buses, the music with cross-fades, and the
// mutes, mixed to stereo. Free of SDL, so it can be tested.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/music_player.h"
#include "frontend/synth_voice.h"

namespace frontend {

// The device calls Render from its audio thread and everything else under the device's lock.
class AudioMixer {
 public:
  static constexpr int MAX_VOICES = 32;
  static constexpr int BLOCK = 1024;
  static constexpr float MUTE_FADE_SECONDS = 0.15f;

  explicit AudioMixer(float sampleRate);

  void Play(uint32_t id, const SoundPatch& patch, float volume, float pitch, int bus);
  void StopVoice(uint32_t id);
  void StopBus(int bus);
  void StopAll();
  void SetEffectsMuted(bool muted) {
    fxMuted = muted;
    fxTarget = muted ? 0.0f : fxVolume;
  }
  void SetMusicMuted(bool muted) {
    musicMuted = muted;
    musicTarget = muted ? 0.0f : musicVolume;
  }
  // The player's volumes, 0..1; a mute keeps them for when it is lifted.
  void SetEffectsVolume(float volume) {
    fxVolume = volume;
    SetEffectsMuted(fxMuted);
  }
  void SetMusicVolume(float volume) {
    musicVolume = volume;
    SetMusicMuted(musicMuted);
  }
  // `music` is owned by the caller and must stay alive while IsUsing says so.
  void PlayMusic(const CompiledMusic* music, float fade, bool queued);
  void StopMusic(float fade);
  bool IsUsing(const CompiledMusic* music) const;

  // Fills interleaved stereo floats.
  void Render(float* stereo, int frames);
  float sampleRate() const { return rate; }
  int activeVoices() const;

 private:
  struct Slot {
    SynthVoice voice;
    uint32_t id = 0;
    int bus = -1;
  };
  void RenderBlock(float* stereo, int frames);

  float rate;
  std::array<Slot, MAX_VOICES> slots{};
  MusicPlayer current, fading;
  const CompiledMusic* queued = nullptr;
  float currentGain = 1, fadingGain = 0, fadeStep = 0;
  float fxGain = 1, fxTarget = 1, musicGain = 1, musicTarget = 1;
  float fxVolume = 1, musicVolume = 1;
  bool fxMuted = false, musicMuted = false;
  uint32_t seed = 2463534242u;
  std::array<float, BLOCK> fx{};
  std::array<float, BLOCK> musicA{};
  std::array<float, BLOCK> musicB{};
};

}  // namespace frontend
