/*
 * Renders sound into memory and judges it by loudness, without an audio device. Voices and music
 * are started on an AudioMixer directly, or by a SoundManager whose commands a small capturing
 * sink receives. Mixer time advances only through Render, so a call to Loudness whose result is
 * dropped serves to let time pass. Levels are then measured once a fade, an effect or a pass of
 * music should be over.
 */
#include "frontend/audio_mixer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "audio/pelka_sound_bank.h"
#include "platform/audio/sound_manager.h"

namespace {

using frontend::AudioMixer;
using frontend::CompiledMusic;

constexpr float RATE = 48000;

// Root mean square over both channels, after checking that each sample is finite and within -1 to
// 1. The buffer is interleaved stereo, so 0.1 seconds at 48000 is 4800 frames and 9600 floats, and
// Render is given the frame count.
float Loudness(AudioMixer& mixer, float seconds) {
  std::vector<float> buffer(static_cast<size_t>(seconds * RATE) * 2);
  mixer.Render(buffer.data(), static_cast<int>(buffer.size() / 2));
  double sum = 0;
  for (float v : buffer) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_LE(std::fabs(v), 1.0f);
    sum += static_cast<double>(v) * v;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

SoundPatch Beep() {
  SoundPatch p;
  p.wave = Waveform::Square;
  p.frequency = 440;
  p.sustain = 0.8f;
  p.duration = 0.3f;
  return p;
}

TEST(AudioMixerTest, AVoiceSoundsForItsLengthThenStops) {
  AudioMixer mixer(RATE);
  EXPECT_EQ(Loudness(mixer, 0.05f), 0);
  mixer.Play(1, Beep(), 1, 1, 0);
  EXPECT_GT(Loudness(mixer, 0.1f), 0.05f);
  // Together with the 0.1 seconds above this goes past the beep's duration of 0.3.
  Loudness(mixer, 0.3f);
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(Loudness(mixer, 0.05f), 0);
}

TEST(AudioMixerTest, StoppingABusSilencesOnlyItsVoices) {
  AudioMixer mixer(RATE);
  SoundPatch longBeep = Beep();
  longBeep.duration = 2;
  mixer.Play(1, longBeep, 1, 1, 0);
  mixer.Play(2, longBeep, 1, 1, 1);
  mixer.StopBus(0);
  // Some sound is rendered before the voices are counted, so the stop may take a moment to finish.
  Loudness(mixer, 0.05f);
  EXPECT_EQ(mixer.activeVoices(), 1);
  mixer.StopAll();
  Loudness(mixer, 0.05f);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixerTest, MutesFadeEffectsAndMusicOut) {
  AudioMixer mixer(RATE);
  SoundPatch longBeep = Beep();
  longBeep.duration = 3;
  mixer.Play(1, longBeep, 1, 1, 0);
  mixer.SetEffectsMuted(true);
  // Leaves 0.3 seconds for the fade; the next stretch must then be exactly silent. The beep lasts
  // 3 seconds, so the silence can't come from its end.
  Loudness(mixer, 0.3f);
  EXPECT_EQ(Loudness(mixer, 0.1f), 0);
  mixer.SetEffectsMuted(false);
  Loudness(mixer, 0.2f);
  EXPECT_GT(Loudness(mixer, 0.1f), 0.05f);
}

TEST(AudioMixerTest, EveryPlaylistOfTheGameMakesMusic) {
  SoundManager sound;
  PelkaSoundBank::Configure(sound);
  struct Capture : SoundSink {
    std::vector<CompiledMusic> music;
    void Apply(const SoundCommand& c) override {
      // Keeps compiled tracks by value, so they can be played after the sound manager's command is
      // over.
      if (c.kind == SoundCommand::Kind::PlayMusic) music.push_back(CompiledMusic::Compile(*c.music));
    }
  } capture;
  sound.SetSink(&capture);
  for (const char* name : {"Dawn", "Day", "Dusk", "Night", "Magnet", "Float", "Speed"}) sound.StartPlaylist(name);
  // The manager was given the address of a local sink, which is destroyed before the manager is,
  // so it is detached first.
  sound.SetSink(nullptr);
  ASSERT_EQ(capture.music.size(), 7u);
  for (const CompiledMusic& m : capture.music) {
    AudioMixer mixer(RATE);
    mixer.PlayMusic(&m, 0, false);
    EXPECT_GT(Loudness(mixer, 1.0f), 0.01f);
    mixer.SetMusicMuted(true);
    Loudness(mixer, 0.3f);
    EXPECT_LT(Loudness(mixer, 0.2f), 1e-4f);
  }
}

TEST(AudioMixerTest, QueuedTrackWaitsForTheEndOfThePass) {
  MusicPattern a;
  a.bpm = 240;
  a.lead = "0000000000000000";
  a.chords = {0};
  MusicPattern b = a;
  b.lead = "7777777777777777";
  CompiledMusic ca = CompiledMusic::Compile(a), cb = CompiledMusic::Compile(b);
  AudioMixer mixer(RATE);
  mixer.PlayMusic(&ca, 0, false);
  mixer.PlayMusic(&cb, 0, true);
  EXPECT_TRUE(mixer.IsUsing(&ca));
  // A queued track counts as in use before it is heard, so its owner must keep it alive from the
  // moment it is queued.
  EXPECT_TRUE(mixer.IsUsing(&cb));
  // One full pass of the first track plus 0.05 seconds, just beyond the point where the queued one
  // takes over.
  Loudness(mixer, ca.stepSeconds * static_cast<float>(ca.lengthSteps) + 0.05f);
  EXPECT_FALSE(mixer.IsUsing(&ca));
  EXPECT_TRUE(mixer.IsUsing(&cb));
}

TEST(AudioMixerTest, EveryEffectOfTheGameSounds) {
  SoundManager sound;
  PelkaSoundBank::Configure(sound);
  struct Capture : SoundSink {
    AudioMixer mixer{RATE};
    void Apply(const SoundCommand& c) override {
      if (c.kind == SoundCommand::Kind::PlayVoice) mixer.Play(c.voice, *c.patch, c.volume, c.pitch, c.bus);
    }
  } capture;
  sound.SetSink(&capture);
  for (const char* name :
       {PelkaSoundBank::JUMP, PelkaSoundBank::LAND, PelkaSoundBank::COIN, PelkaSoundBank::COIN_BAG, PelkaSoundBank::GEM,
        PelkaSoundBank::TRICK, PelkaSoundBank::COMBO, PelkaSoundBank::BOOST, PelkaSoundBank::CRASH,
        PelkaSoundBank::POWERUP, PelkaSoundBank::HIGH_FIVE, PelkaSoundBank::BUTTON, PelkaSoundBank::STAR,
        PelkaSoundBank::COUNTDOWN, PelkaSoundBank::EQUIP}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(sound.PlaySoundAndForget(name));
    EXPECT_GT(Loudness(capture.mixer, 0.05f), 0.005f);
    // Lets the effect die away, so that the next one is not measured on top of its tail.
    Loudness(capture.mixer, 1.0f);
  }
  sound.SetSink(nullptr);
}

}  // namespace
