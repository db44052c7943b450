/*
 * Drives the sound manager through events, direct plays, mutes and time, and reads the outcome
 * from the commands it sends to a recording sink. Groups belong to buses, events carry reactions,
 * and voices and waiting plays run out as time passes. Time moves only when a test calls Update or
 * steps the engine, so delays and sound lengths can be checked exactly without any real audio.
 */
#include "platform/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "audio/pelka_sound_bank.h"
#include "audio_fixture.h"

namespace {

using Kind = SoundCommand::Kind;

class SoundManagerTest : public AudioFixture {
 protected:
  // Coin has a limit of two voices and Jump keeps the default of four, both on the same bus. The
  // sink is attached last and then emptied, because a new sink is sent the current state and those
  // commands would spoil the counts.
  SoundManagerTest() {
    sound.AddGroup(MakeGroup("Coin", "Effects", 2));
    sound.AddGroup(MakeGroup("Jump", "Effects"));
    sound.AddGroup(MakeGroup("Click", "Interface"));
    sound.AddPlaylist(MakePlaylist("Day"));
    sound.AddPlaylist(MakePlaylist("Night"));
    sound.AddEvent({"Day", {{SoundReactionKind::PlayPlaylist, "Day"}}});
    sound.AddEvent({"Night", {{SoundReactionKind::PlayPlaylist, "Night"}}});
    sound.AddEvent({"Quiet", {{SoundReactionKind::StopPlaylist, ""}, {SoundReactionKind::StopBus, "Effects"}}});
    sound.AddEvent({"Cheer", {{SoundReactionKind::PlaySound, "Click", 0.5f}}});
    sound.SetSink(&sink);
    sink.commands.clear();
  }
  // The sink is a member of this class and is destroyed before the engine in the base class, so
  // the manager has to let go of it first.
  ~SoundManagerTest() override { sound.SetSink(nullptr); }

  SoundManager& sound = engine.sound();
  RecordingSink sink;
};

TEST_F(SoundManagerTest, EventsSwitchPlaylistsAndTheSamePlaylistCarriesOn) {
  EXPECT_TRUE(sound.FireCustomEvent("Day"));
  EXPECT_EQ(sound.currentPlaylist(), "Day");
  // The event is known, so this returns true, but its playlist is already playing. The count of
  // PlayMusic stays at 1, which means that the music was not restarted.
  EXPECT_TRUE(sound.FireCustomEvent("Day"));
  EXPECT_EQ(sink.Count(Kind::PlayMusic), 1);
  EXPECT_TRUE(sound.FireCustomEvent("Night"));
  EXPECT_EQ(sound.currentPlaylist(), "Night");
  ASSERT_EQ(sink.Count(Kind::PlayMusic), 2);
  // Going from one playlist to another uses a fade time above zero rather than a hard cut.
  EXPECT_GT(sink.Last(Kind::PlayMusic)->fade, 0);
  EXPECT_TRUE(sound.FireCustomEvent("Quiet"));
  EXPECT_EQ(sound.currentPlaylist(), "");
  EXPECT_EQ(sink.Count(Kind::StopMusic), 1);
}

TEST_F(SoundManagerTest, UnknownNamesDoNothing) {
  EXPECT_FALSE(sound.FireCustomEvent("Dusk"));
  EXPECT_FALSE(sound.PlaySoundAndForget("Nope"));
  sound.StopBus("NoSuchBus");
  // A failed start leaves the current playlist as it was, which is empty here, and sends nothing
  // to the sink.
  EXPECT_FALSE(sound.StartPlaylist("Dusk"));
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_EQ(sound.currentPlaylist(), "");
}

TEST_F(SoundManagerTest, EventReactionPlaysAGroupAtItsVolume) {
  sound.FireCustomEvent("Cheer");
  ASSERT_EQ(sink.Count(Kind::PlayVoice), 1);
  EXPECT_FLOAT_EQ(sink.Last(Kind::PlayVoice)->volume, 0.5f);
  EXPECT_EQ(sound.ActiveVoiceCount("Interface"), 1);
}

TEST_F(SoundManagerTest, MutedEffectsStartNothingAndDropWaitingPlays) {
  // This play waits one second. Muting must discard it rather than hold it back, so the 90 frames
  // below, 1.5 s, run well past its time and still no voice may start.
  sound.PlaySoundAndForget("Jump", 1, {}, 1.0f);
  sound.SetEffectsMuted(true);
  EXPECT_EQ(sound.PendingCount(), 0);
  EXPECT_FALSE(sound.PlaySoundAndForget("Jump"));
  Steps(90);
  EXPECT_EQ(sink.Count(Kind::PlayVoice), 0);
  ASSERT_NE(sink.Last(Kind::MuteEffects), nullptr);
  EXPECT_TRUE(sink.Last(Kind::MuteEffects)->muted);
  sound.SetEffectsMuted(false);
  EXPECT_TRUE(sound.PlaySoundAndForget("Jump"));
  EXPECT_EQ(sink.Count(Kind::PlayVoice), 1);
}

TEST_F(SoundManagerTest, MutedMusicStillFollowsEventsAndANewSinkHearsTheState) {
  sound.MuteAllPlaylists();
  EXPECT_TRUE(sound.playlistsMuted());
  sound.FireCustomEvent("Night");
  EXPECT_EQ(sound.currentPlaylist(), "Night");
  RecordingSink second;
  // A sink attached late is told the mute state and the playlist already playing, so it can take
  // over in the middle. It is a local object, so the fixture's sink is put back before it goes out
  // of scope.
  sound.SetSink(&second);
  ASSERT_NE(second.Last(Kind::MuteMusic), nullptr);
  EXPECT_TRUE(second.Last(Kind::MuteMusic)->muted);
  EXPECT_EQ(second.Count(Kind::PlayMusic), 1);
  sound.UnmuteAllPlaylists();
  EXPECT_FALSE(second.Last(Kind::MuteMusic)->muted);
  sound.SetSink(&sink);
}

TEST_F(SoundManagerTest, StoppingABusStopsItsVoicesAndItsWaitingPlaysOnly) {
  sound.PlaySoundAndForget("Coin");
  sound.PlaySoundAndForget("Jump");
  sound.PlaySoundAndForget("Jump", 1, {}, 0.5f);
  sound.PlaySoundAndForget("Click");
  sound.PlaySoundAndForget("Click", 1, {}, 0.5f);
  // Takes away the two playing voices on Effects and the delayed Jump. The playing Click and the
  // delayed one stay, which leaves one voice and one waiting play. The 40 frames below are about
  // 0.67 s, past the 0.5 s delay.
  sound.StopBus("Effects");
  EXPECT_EQ(sound.ActiveVoiceCount("Effects"), 0);
  EXPECT_EQ(sound.ActiveVoiceCount("Interface"), 1);
  EXPECT_EQ(sound.PendingCount(), 1);
  ASSERT_NE(sink.Last(Kind::StopBus), nullptr);
  int before = sink.Count(Kind::PlayVoice);
  Steps(40);
  EXPECT_EQ(sink.Count(Kind::PlayVoice), before + 1);  // only the interface click came due
}

TEST_F(SoundManagerTest, DelayedPlayStartsAfterItsDelayWithItsPitch) {
  EXPECT_TRUE(sound.PlaySoundAndForget("Jump", 0.8f, 1.5f, 2.0f));
  EXPECT_EQ(sink.Count(Kind::PlayVoice), 0);
  // The delay is 2 s, so nothing sounds at 1.9 s, and the next 0.2 s bring the total to 2.1 s.
  // Volume and pitch must survive the wait.
  sound.Update(1.9f);
  EXPECT_EQ(sink.Count(Kind::PlayVoice), 0);
  sound.Update(0.2f);
  ASSERT_EQ(sink.Count(Kind::PlayVoice), 1);
  EXPECT_FLOAT_EQ(sink.Last(Kind::PlayVoice)->pitch, 1.5f);
  EXPECT_FLOAT_EQ(sink.Last(Kind::PlayVoice)->volume, 0.8f);
}

TEST_F(SoundManagerTest, VoiceLimitStopsTheOldestAndVoicesEndWithTheirSound) {
  sound.PlaySoundAndForget("Coin");
  uint32_t first = sink.Last(Kind::PlayVoice)->voice;
  sound.PlaySoundAndForget("Coin");
  // With a limit of two, the third Coin ends the first one and keeps the second, so two voices
  // remain.
  sound.PlaySoundAndForget("Coin");
  ASSERT_EQ(sink.Count(Kind::StopVoice), 1);
  EXPECT_EQ(sink.Last(Kind::StopVoice)->voice, first);
  EXPECT_EQ(sound.ActiveVoiceCount("Effects"), 2);
  // The beeps last 0.2 s, so 0.25 s ends both without a stop being asked for.
  sound.Update(0.25f);
  EXPECT_EQ(sound.ActiveVoiceCount(), 0);
}

TEST_F(SoundManagerTest, PlaylistMovesToItsNextTrackAfterEachTracksLength) {
  sound.AddPlaylist(MakePlaylist("Two", 2));
  sound.StartPlaylist("Two");
  const MusicPattern* first = sink.Last(Kind::PlayMusic)->music;
  // The length is read into a number before time moves, so nothing below depends on the pattern
  // pointer. The playlist's repeats is 1, so one length finishes a track: 0.9 of it stays on track
  // 0, and 1.1 in total reaches track 1.
  float length = first->LengthSeconds();
  sound.Update(length * 0.9f);
  EXPECT_EQ(sound.currentTrack(), 0);
  sound.Update(length * 0.2f);
  EXPECT_EQ(sound.currentTrack(), 1);
  ASSERT_EQ(sink.Count(Kind::PlayMusic), 2);
  // The next track of the same playlist is sent as queued, which sets it apart from a switch to
  // other music.
  EXPECT_TRUE(sink.Last(Kind::PlayMusic)->queued);
}

TEST_F(SoundManagerTest, WaitingPlaysAreBounded) {
  // A delay of 5 s with no time passing keeps every accepted play waiting. The ten beyond the
  // limit must not make the list grow.
  for (int i = 0; i < SoundManager::MAX_PENDING + 10; ++i) sound.PlaySoundAndForget("Jump", 1, {}, 5);
  EXPECT_EQ(sound.PendingCount(), SoundManager::MAX_PENDING);
}

TEST_F(SoundManagerTest, GameBankDefinesEveryMusicEvent) {
  PelkaSoundBank::Configure(sound);
  for (const char* e :
       {"Dawn", "Day", "Dusk", "Night", "Magnet", "Float", "Speed", "Speed Boost Loop", "Magnet Loop", "Fly Loop"}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(sound.HasEvent(e));
    sink.commands.clear();
    // Starting a playlist that already plays sends no music command, so the music is stopped
    // before each event. Otherwise an event that shares its playlist with the one before would
    // count 0.
    sound.StopPlaylist(0);
    EXPECT_TRUE(sound.FireCustomEvent(e));
    EXPECT_EQ(sink.Count(Kind::PlayMusic), 1);
  }
}

}  // namespace
