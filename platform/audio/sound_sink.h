// The commands a sound manager gives the audio output (the frontend's mixer): which voices and music
// start and stop, and the mutes. Without a sink the manager keeps its state and stays silent.
#pragma once

#include <cstdint>

#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_patch.h"

struct SoundCommand {
  enum class Kind : uint8_t {
    PlayVoice,
    StopVoice,
    StopBus,
    StopAllVoices,
    PlayMusic,
    StopMusic,
    MuteEffects,
    MuteMusic,
    EffectsVolume,
    MusicVolume
  };

  Kind kind = Kind::PlayVoice;
  uint32_t voice = 0;                   // PlayVoice, StopVoice
  int bus = -1;                         // PlayVoice, StopBus (index of the bus, -1 none)
  const SoundPatch* patch = nullptr;    // PlayVoice: valid during the call only
  const MusicPattern* music = nullptr;  // PlayMusic: valid during the call only
  float volume = 1;
  float pitch = 1;
  float fade = 0;       // PlayMusic, StopMusic: seconds of cross-fade
  bool muted = false;   // MuteEffects, MuteMusic
  bool queued = false;  // PlayMusic: starts when the current pass ends
};

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void Apply(const SoundCommand& command) = 0;
};
