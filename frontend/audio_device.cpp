/*
 * Opens an SDL audio device and feeds it from an AudioMixer. The mixer is shared by two threads:
 * SDL's audio thread renders through Callback, while Apply changes it under the device lock.
 * Compiled music is owned by the library, and the mixer receives only raw pointers, so a piece
 * must outlive its use there. Commands that arrive while no device is open are dropped.
 */
#include "frontend/audio_device.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace frontend {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::WantsSilence() {
  const char* ci = std::getenv("CI");
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return (ci && std::strcmp(ci, "true") == 0) || (driver && std::strcmp(driver, "dummy") == 0);
}

bool AudioDevice::Open() {
  if (device) return true;
  // The hint has to come before the audio subsystem starts, because SDL picks its driver then.
  if (WantsSilence()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info("No audio: {}", SDL_GetError());
      return false;
    }
    // Remembered so that Close shuts down the subsystem only if this object started it.
    initialisedAudio = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = BUFFER_FRAMES;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  mixer = std::make_unique<AudioMixer>(static_cast<float>(SAMPLE_RATE));
  // Allowing no format changes makes SDL convert where needed, so Callback can count on stereo
  // floats at SAMPLE_RATE.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    Log::Info("No audio device: {}", SDL_GetError());
    mixer.reset();
    return false;
  }
  // SDL opens devices paused; rendering begins here.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioDevice::Close() {
  // Closing the device first ends the callbacks, so the mixer and the music can then be freed.
  if (device) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  mixer.reset();
  library.clear();
  if (initialisedAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedAudio = false;
  }
}

void AudioDevice::Callback(void* user, Uint8* stream, int length) {
  auto* self = static_cast<AudioDevice*>(user);
  // A frame is two 4-byte floats, so 4096 bytes make 512 frames.
  int frames = length / static_cast<int>(2 * sizeof(float));
  if (!self->mixer) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  self->mixer->Render(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::Apply(const SoundCommand& c) {
  if (!device || !mixer) return;
  // Music is read into notes here, outside the lock; the audio thread only plays it.
  std::unique_ptr<CompiledMusic> compiled;
  if (c.kind == SoundCommand::Kind::PlayMusic && c.music)
    compiled = std::make_unique<CompiledMusic>(CompiledMusic::Compile(*c.music));
  SDL_LockAudioDevice(device);
  switch (c.kind) {
    case SoundCommand::Kind::PlayVoice:
      if (c.patch) mixer->Play(c.voice, *c.patch, c.volume, c.pitch, c.bus);
      break;
    case SoundCommand::Kind::StopVoice: mixer->StopVoice(c.voice); break;
    case SoundCommand::Kind::StopBus: mixer->StopBus(c.bus); break;
    case SoundCommand::Kind::StopAllVoices: mixer->StopAll(); break;
    case SoundCommand::Kind::PlayMusic:
      if (compiled) mixer->PlayMusic(compiled.get(), c.fade, c.queued);
      break;
    case SoundCommand::Kind::StopMusic: mixer->StopMusic(c.fade); break;
    case SoundCommand::Kind::MuteEffects: mixer->SetEffectsMuted(c.muted); break;
    case SoundCommand::Kind::MuteMusic: mixer->SetMusicMuted(c.muted); break;
    case SoundCommand::Kind::EffectsVolume: mixer->SetEffectsVolume(c.volume); break;
    case SoundCommand::Kind::MusicVolume: mixer->SetMusicVolume(c.volume); break;
  }
  SDL_UnlockAudioDevice(device);
  // Moving the unique_ptr leaves the music at the same address, so the mixer's pointer stays
  // valid.
  if (compiled) library.push_back(std::move(compiled));
  ReleaseUnused();
}

void AudioDevice::ReleaseUnused() {
  // Up to three pieces are kept without checking.
  if (library.size() < 4) return;
  // Pieces the mixer no longer plays are freed here, never on the audio thread.
  SDL_LockAudioDevice(device);
  std::vector<bool> used(library.size());
  for (size_t i = 0; i < library.size(); ++i) used[i] = mixer->IsUsing(library[i].get());
  SDL_UnlockAudioDevice(device);
  size_t k = 0;
  // The predicate runs once per element in order, so k follows the index in used.
  std::erase_if(library, [&](const std::unique_ptr<CompiledMusic>&) { return !used[k++]; });
}

}  // namespace frontend
