// The sound manager's output on SDL2's audio device: a callback that runs the mixer. Stays silent
// (and reports it) when no device opens; under CI the dummy driver keeps it quiet.
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "frontend/audio_mixer.h"
#include "platform/audio/sound_sink.h"

namespace frontend {

class AudioDevice : public SoundSink {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  static constexpr int BUFFER_FRAMES = 1024;

  AudioDevice() = default;
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default device (initialising SDL's audio); false leaves it silent.
  bool Open();
  void Close();
  bool isOpen() const { return device != 0; }
  void Apply(const SoundCommand& command) override;

  // True where the environment asks for silence (CI, the dummy driver).
  static bool WantsSilence();

 private:
  static void Callback(void* user, Uint8* stream, int length);
  void ReleaseUnused();

  SDL_AudioDeviceID device = 0;
  std::unique_ptr<AudioMixer> mixer;
  std::vector<std::unique_ptr<CompiledMusic>> library;
  bool initialisedAudio = false;
};

}  // namespace frontend
