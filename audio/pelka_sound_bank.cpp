/*
 * Builds the game's sound effects and music from numbers and step strings and registers them with
 * the sound manager. Small helpers fill in a patch, a group, a pattern or a playlist, and Effects
 * and Playlists use them for the actual content. Configure runs these and then adds the events
 * that start the playlists. Everything is tied together by name: a group names its bus and an
 * event names its playlist, so a renamed entry must be changed at both ends.
 */
#include "audio/pelka_sound_bank.h"

#include <string>
#include <utility>

#include "platform/audio/sound_manager.h"

namespace {

// A single note going from one frequency to another. Callers adjust the returned patch for
// whatever is not a parameter here, such as duty, noise or vibrato.
SoundPatch Tone(Waveform wave, float from, float to, float duration, float gain) {
  SoundPatch p;
  p.wave = wave;
  p.frequency = from;
  p.frequencyEnd = to;
  p.duration = duration;
  // Follows the duration unless the caller overrides it: a 0.4 second tone gets a decay of 0.32.
  p.decay = duration * 0.8f;
  p.gain = gain;
  return p;
}

// A run of notes given as ratios of the base frequency, each lasting stepTime. The ratios for
// COIN_BAG, 1, 1.26, 1.5 and 2 on 784, stand for about 784, 988, 1176 and 1568.
SoundPatch Arpeggio(Waveform wave, float base, std::initializer_list<float> ratios, float stepTime, float gain) {
  // The length covers all steps plus a tail of 0.12 seconds: two steps of 0.07 give 0.26.
  SoundPatch p = Tone(wave, base, 0, stepTime * static_cast<float>(ratios.size()) + 0.12f, gain);
  // Also the write index of the loop below, so it has to start at zero.
  p.stepCount = 0;
  for (float r : ratios) {
    // Steps beyond the fixed array are dropped rather than written past its end.
    if (p.stepCount == SoundPatch::MAX_STEPS) break;
    p.steps[static_cast<size_t>(p.stepCount++)] = r;
  }
  p.stepTime = stepTime;
  p.sustain = 0.5f;
  // Replaces the decay Tone derived from the whole length, which would stretch over several of the
  // short steps.
  p.decay = 0.05f;
  p.release = 0.1f;
  return p;
}

// Registers one named group. The list's elements are const, so the patches are copied into the
// group, which is then moved into the manager; later changes to a caller's patch do not reach it.
void Group(SoundManager& sound, const char* name, const char* bus, std::initializer_list<SoundPatch> variations,
           int voiceLimit = 4) {
  SoundGroup g;
  g.name = name;
  g.bus = bus;
  g.voiceLimit = voiceLimit;
  g.variations.assign(variations.begin(), variations.end());
  sound.AddGroup(std::move(g));
}

// Sounds of the ride go to the effects bus and those of the screens to the interface bus, so
// StopBus can silence one set without the other. The last argument of each Group call is its voice
// limit.
void Effects(SoundManager& sound) {
  const char* fx = PelkaSoundBank::EFFECTS_BUS;
  const char* ui = PelkaSoundBank::INTERFACE_BUS;
  SoundPatch jump = Tone(Waveform::Square, 280, 720, 0.18f, 0.22f);
  jump.duty = 0.3f;
  // Copied after duty is set, so the two variations differ only in pitch: 280 to 720 against 300
  // to 780.
  SoundPatch jump2 = jump;
  jump2.frequency = 300;
  jump2.frequencyEnd = 780;
  Group(sound, PelkaSoundBank::JUMP, fx, {jump, jump2}, 2);

  SoundPatch land = Tone(Waveform::Sine, 140, 55, 0.16f, 0.5f);
  land.noiseMix = 0.35f;
  Group(sound, PelkaSoundBank::LAND, fx, {land}, 2);

  SoundPatch coin = Arpeggio(Waveform::Square, 988, {1.0f, 1.335f}, 0.07f, 0.16f);
  coin.duty = 0.25f;
  Group(sound, PelkaSoundBank::COIN, fx, {coin}, 3);
  Group(sound, PelkaSoundBank::COIN_BAG, fx, {Arpeggio(Waveform::Square, 784, {1.0f, 1.26f, 1.5f, 2.0f}, 0.06f, 0.16f)},
        2);

  SoundPatch gem = Arpeggio(Waveform::Sine, 1568, {1.0f, 1.5f, 2.0f}, 0.06f, 0.25f);
  gem.vibratoDepth = 0.01f;
  gem.vibratoRate = 9;
  Group(sound, PelkaSoundBank::GEM, fx, {gem}, 2);

  SoundPatch trick = Tone(Waveform::Saw, 420, 1250, 0.24f, 0.12f);
  trick.noiseMix = 0.35f;
  Group(sound, PelkaSoundBank::TRICK, fx, {trick}, 2);
  Group(sound, PelkaSoundBank::COMBO, fx, {Arpeggio(Waveform::Triangle, 523, {1.0f, 1.26f, 1.5f, 2.0f}, 0.08f, 0.35f)},
        1);

  SoundPatch boost = Tone(Waveform::Saw, 180, 820, 0.45f, 0.12f);
  boost.sustain = 0.4f;
  boost.vibratoDepth = 0.03f;
  boost.vibratoRate = 14;
  Group(sound, PelkaSoundBank::BOOST, fx, {boost}, 1);

  SoundPatch crash = Tone(Waveform::Noise, 200, 60, 0.55f, 0.45f);
  // Set by hand instead of the 0.44 that Tone derives from 0.55; the thud below keeps its derived
  // value.
  crash.decay = 0.45f;
  SoundPatch thud = Tone(Waveform::Square, 160, 40, 0.4f, 0.25f);
  thud.noiseMix = 0.6f;
  Group(sound, PelkaSoundBank::CRASH, fx, {crash, thud}, 1);

  Group(sound, PelkaSoundBank::POWERUP, fx, {Arpeggio(Waveform::Square, 392, {1.0f, 1.5f, 2.0f, 3.0f}, 0.07f, 0.18f)},
        1);

  SoundPatch clap = Tone(Waveform::Noise, 1000, 0, 0.12f, 0.4f);
  clap.decay = 0.08f;
  Group(sound, PelkaSoundBank::HIGH_FIVE, fx, {clap}, 2);

  Group(sound, PelkaSoundBank::BUTTON, ui, {Tone(Waveform::Sine, 660, 620, 0.08f, 0.35f)}, 2);
  Group(sound, PelkaSoundBank::STAR, ui, {Arpeggio(Waveform::Triangle, 1319, {1.0f, 1.5f, 2.0f}, 0.07f, 0.3f)}, 3);
  Group(sound, PelkaSoundBank::COUNTDOWN, ui, {Tone(Waveform::Sine, 880, 880, 0.1f, 0.35f)}, 1);
  Group(sound, PelkaSoundBank::EQUIP, ui, {Arpeggio(Waveform::Triangle, 660, {1.0f, 1.5f}, 0.08f, 0.35f)}, 1);
}

// Four bars of sixteen steps each, written one bar per string piece.
MusicPattern Music(float bpm, int root, bool minor, std::vector<int> chords, std::string lead, std::string bass,
                   std::string drums) {
  // The lead's pieces join into one string, so four pieces of 16 make 64 steps. A character added
  // or lost in one piece shifts all that follow it.
  MusicPattern m;
  m.bpm = bpm;
  m.rootNote = root;
  m.minor = minor;
  m.chords = std::move(chords);
  m.lead = std::move(lead);
  m.bass = std::move(bass);
  m.drums = std::move(drums);
  return m;
}

// Gives every playlist the same repeat count and cross-fade, so a change here affects all the
// music.
void AddPlaylist(SoundManager& sound, const char* name, std::vector<MusicPattern> tracks) {
  Playlist p;
  p.name = name;
  p.tracks = std::move(tracks);
  p.repeats = 4;
  p.crossFade = 1.2f;
  sound.AddPlaylist(std::move(p));
}

// Composes the tracks first and registers them at the end. A track's waves and gains must be set
// before its AddPlaylist call, which takes copies.
void Playlists(SoundManager& sound) {
  MusicPattern dawn = Music(92, 62, false, {0, 5, 9, 7},
                            "0---2---4-------"
                            "5---4---2-------"
                            "4---5---7---9---"
                            "7-------6---4---",
                            "o.......5.......", "k.......h.......");
  dawn.leadWave = Waveform::Sine;
  dawn.leadGain = 0.2f;
  dawn.drumGain = 0.18f;
  // The copy comes after the wave and gain changes, so the second track keeps the sound, chords,
  // bass and drums and replaces only the melody.
  MusicPattern dawn2 = dawn;
  dawn2.lead =
      "4---2---0-------"
      "2---4---5-------"
      "7---5---4---2---"
      "0-------1---2---";

  MusicPattern day = Music(116, 60, false, {0, 7, 9, 5},
                           "0.4.7.4.2-4-0..."
                           "6.4.1.4.6-8-6..."
                           "5.7.9.7.5-4-2..."
                           "3.5.7.5.4-2-1-0-",
                           "o...o.5.o...o.5.", "x.h.S.h.x.hxS.h.");
  // Shares all but the lead with the first track, so the two stay alike in tempo and harmony.
  MusicPattern day2 = day;
  day2.lead =
      "7-6-4-2-4---0..."
      "8-6-4-1-4---6..."
      "9-7-5-4-2---0..."
      "3-4-5-7-8-------";

  MusicPattern dusk = Music(100, 57, true, {0, 8, 3, 10},
                            "4-----2-0---2---"
                            "0-----2-4---5---"
                            "4-----5-7---4---"
                            "2-----1-2---4---",
                            "o.....o.5.......", "k...s...k.k.s...");
  dusk.leadWave = Waveform::Triangle;
  dusk.leadGain = 0.22f;

  MusicPattern night = Music(80, 50, true, {0, 10, 8, 7},
                             "7-------5---4---"
                             "4-------2---0---"
                             "2-------4---5---"
                             "4-------------..",
                             "o...............", "k.......s.......");
  night.leadWave = Waveform::Sine;
  night.leadGain = 0.18f;
  night.drumGain = 0.14f;
  night.padGain = 0.07f;

  // The lead here is two bars, 32 steps, against the four chords; the speed track below is written
  // the same way.
  MusicPattern magnet = Music(128, 57, true, {0, 0, 5, 7},
                              "0.0.7.0.5.0.3.4."
                              "0.0.7.0.5.0.3.2.",
                              "o.oOo.oOo.oOo.5O", "x.hsx.hsx.hsx.SS");
  magnet.leadGain = 0.13f;
  MusicPattern floatTrack = Music(100, 64, false, {0, 9, 5, 7},
                                  "0247024702470247"
                                  "5792579257925792"
                                  "3579357935793579"
                                  "4691469146914691",
                                  "o.......o.......", "k...h...k...h...");
  floatTrack.leadWave = Waveform::Sine;
  floatTrack.leadGain = 0.12f;
  MusicPattern speed = Music(152, 52, true, {0, 0, 8, 10},
                             "0.0.4.0.7.0.4.0."
                             "0.0.4.0.7.0.9.7.",
                             "oOoOoOoOoOoOoOoO", "xhShxhShxhShxSSS");
  speed.leadWave = Waveform::Saw;
  speed.leadGain = 0.1f;
  speed.bassWave = Waveform::Square;
  speed.bassGain = 0.12f;

  AddPlaylist(sound, "Dawn", {dawn, dawn2});
  AddPlaylist(sound, "Day", {day, day2});
  AddPlaylist(sound, "Dusk", {dusk});
  AddPlaylist(sound, "Night", {night});
  AddPlaylist(sound, "Magnet", {magnet});
  AddPlaylist(sound, "Float", {floatTrack});
  AddPlaylist(sound, "Speed", {speed});
}

// Takes the event and playlist names separately, so several events can start the same playlist.
void PlaylistEvent(SoundManager& sound, const char* name, const char* playlist) {
  sound.AddEvent({name, {{SoundReactionKind::PlayPlaylist, playlist, 1}}});
}

}  // namespace

// Adds things in the order they refer to each other: buses before the groups that name them,
// playlists before the events that start them.
void PelkaSoundBank::Configure(SoundManager& sound) {
  sound.AddBus(EFFECTS_BUS);
  sound.AddBus(INTERFACE_BUS);
  Effects(sound);
  Playlists(sound);
  // Here the event has the playlist's own name; the first four are the names MusicChanger and
  // MenuMusic use.
  for (const char* name : {"Dawn", "Day", "Dusk", "Night", "Magnet", "Float", "Speed"})
    PlaylistEvent(sound, name, name);
  // Second names for three of the playlists, as fired by DebugSoundsTester; "Fly Loop" leads to
  // "Float", so the names do not always match.
  PlaylistEvent(sound, "Speed Boost Loop", "Speed");
  PlaylistEvent(sound, "Magnet Loop", "Magnet");
  PlaylistEvent(sound, "Fly Loop", "Float");
}
