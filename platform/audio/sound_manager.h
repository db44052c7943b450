// The sound manager: sound groups on buses, music playlists, custom events with configured reactions,
// an effects mute and a music mute. Logic only; a SoundSink (the frontend's mixer) makes the sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_config.h"
#include "platform/audio/sound_sink.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class SoundManager {
 public:
  static constexpr int MAX_PENDING = 64;

  SoundManager();

  // Configuration. Adding a name again replaces its earlier entry.
  void AddBus(std::string_view name);
  void AddGroup(SoundGroup group);
  void AddPlaylist(Playlist playlist);
  void AddEvent(SoundEventConfig event);
  void ClearConfiguration();
  bool HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }
  bool HasPlaylist(std::string_view name) const { return FindPlaylist(name) >= 0; }
  bool HasEvent(std::string_view name) const { return FindEvent(name) >= 0; }
  bool isConfigured() const { return !groups.empty() || !playlists.empty() || !events.empty(); }

  // Runs the reactions configured for the event; false (and nothing happens) for an unknown name.
  bool FireCustomEvent(std::string_view name, Vec3 origin = {});
  // Plays the group once and forgets it; pitch multiplies the group's own; a delay waits that many
  // seconds first. False when the group is unknown or effects are muted.
  bool PlaySoundAndForget(std::string_view group, float volume = 1, std::optional<float> pitch = {},
                          float delaySeconds = 0);
  // Stops every sound of the bus, and the plays still waiting on it.
  void StopBus(std::string_view bus);
  void StopAllSounds();

  // Effects mixer mute: muted effects are not started; what plays goes quiet.
  void SetEffectsMuted(bool muted);
  bool effectsMuted() const { return fxMuted; }
  // Music mute: playlists keep running silently, so unmuting resumes the current one.
  void MuteAllPlaylists() { SetMusicMuted(true); }
  void UnmuteAllPlaylists() { SetMusicMuted(false); }
  bool playlistsMuted() const { return musicMuted; }
  // The player's mixer volumes, 0..1 (kept apart from the mutes).
  void SetEffectsVolume(float volume);
  void SetMusicVolume(float volume);
  float effectsVolume() const { return fxVolume; }
  float musicVolume() const { return musicLevel; }

  // Switches to the playlist (cross-fading); the playlist already playing carries on.
  bool StartPlaylist(std::string_view name);
  void StopPlaylist(float fade = 0.5f);
  // Empty when no music plays.
  std::string_view currentPlaylist() const;
  int currentTrack() const { return trackIndex; }

  // Advances delayed plays, the voices' lifetimes and the playlist's tracks (real seconds).
  void Update(float unscaledDeltaTime);

  // The audio output; null detaches it. The sink is told the current music and mutes at once.
  void SetSink(SoundSink* sink);
  SoundSink* sink() const { return output; }

  int ActiveVoiceCount(std::string_view bus = {}) const;
  int PendingCount() const { return static_cast<int>(pending.size()); }

  // Every custom event as it is fired (debug panel, tests).
  Event<std::string_view> eventFired;

 private:
  struct Voice {
    uint32_t id = 0;
    int group = -1;
    int bus = -1;
    float remaining = 0;
  };
  struct PendingPlay {
    int group = -1;
    float volume = 1;
    float pitch = 1;
    float wait = 0;
  };

  int FindGroup(std::string_view name) const;
  int FindPlaylist(std::string_view name) const;
  int FindEvent(std::string_view name) const;
  int FindBus(std::string_view name) const;
  void Start(int group, float volume, float pitch);
  void StopVoice(size_t index);
  void SetMusicMuted(bool muted);
  void SendMusic(float fade, bool queued = false);
  void SendVolume(SoundCommand::Kind kind, float volume);
  void Send(const SoundCommand& command) {
    if (output) output->Apply(command);
  }
  void React(const SoundReaction& reaction);

  std::vector<std::string> buses;
  std::vector<SoundGroup> groups;
  std::vector<Playlist> playlists;
  std::vector<SoundEventConfig> events;
  std::vector<Voice> voices;
  std::vector<PendingPlay> pending;
  std::vector<uint32_t> variationTurn;
  SoundSink* output = nullptr;
  uint32_t nextVoice = 1;
  int playlist = -1;
  int trackIndex = 0;
  int trackRepeat = 0;
  float trackElapsed = 0;
  bool fxMuted = false;
  bool musicMuted = false;
  float fxVolume = 1;
  float musicLevel = 1;
};
