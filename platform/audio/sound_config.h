// What a sound manager is configured with: sound groups on buses, music playlists and custom events
// whose reactions start or stop them.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_patch.h"

// Sounds played by one name; each play takes the next variation in turn.
struct SoundGroup {
  std::string name;
  std::string bus;  // empty: no bus
  float volume = 1;
  float pitch = 1;
  // Voices of this group sounding at once; a new play beyond it stops the oldest.
  int voiceLimit = 4;
  std::vector<SoundPatch> variations;
};

struct Playlist {
  std::string name;
  // Tracks play in order, each `repeats` times, and the list starts again.
  std::vector<MusicPattern> tracks;
  int repeats = 4;
  float crossFade = 1.0f;  // seconds when this playlist takes over from another
};

enum class SoundReactionKind { PlayPlaylist, StopPlaylist, PlaySound, StopBus, StopAllSounds };

struct SoundReaction {
  SoundReactionKind kind = SoundReactionKind::PlaySound;
  std::string target;  // playlist, sound group or bus name
  float volume = 1;
};

struct SoundEventConfig {
  std::string name;
  std::vector<SoundReaction> reactions;
};
