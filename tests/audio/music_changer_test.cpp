/*
 * Checks which music event is fired when the time of day changes or a powerup starts or ends. The
 * tests publish messages on the engine's bus as the game would, and the fixture's list of fired
 * names shows what the changer made of them. The changer remembers the last time it was told,
 * since the end of a powerup has to bring back the music for that time. Delivery is immediate, so
 * most checks need no frame in between.
 */
#include "audio/music_changer.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"

namespace {

class MusicChangerTest : public AudioFixture {
 protected:
  MusicChangerTest() {
    scene->BeginBuild();
    changer = scene->CreateObject("music").AddComponent<MusicChanger>();
    scene->EndBuild();
  }

  void Time(TimeEvent t) { engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(t)); }
  void PowerupOn(const char* name) { engine.messageBus().Publish(PelkaConstants::POWERUP_ACTIVATED, nullptr, name); }
  void PowerupOff() { engine.messageBus().Publish(PelkaConstants::POWERUP_DEACTIVATED); }

  MusicChanger* changer = nullptr;
};

// The opening music is fired when the component starts, which takes one frame. Tests that never
// step do not see this event.
TEST_F(MusicChangerTest, StartsTheDayMusic) {
  Steps(1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], "Day");
}

TEST_F(MusicChangerTest, EachTimeOfDayFiresItsMusicOrNothing) {
  struct Case {
    TimeEvent time;
    const char* onChange;      // empty: nothing fired
    const char* afterPowerup;  // fired when a powerup ends at that time
  };
  // The music fired at a change can be ahead of the time's own name: Dawn fires "Day" and Dusk
  // fires "Night". DuskToNight1 fires nothing by itself, but a powerup ending then still returns
  // to "Night".
  const Case cases[] = {
      {TimeEvent::Dawn, "Day", "Day"},          {TimeEvent::Day, "Dusk", "Dusk"},
      {TimeEvent::Dusk, "Night", "Night"},      {TimeEvent::DuskToNight1, "", "Night"},
      {TimeEvent::DuskToNight2, "", "Night"},   {TimeEvent::Night, "", "Night"},
      {TimeEvent::NightToDawn, "Dawn", "Dawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TimeEventName(c.time));
    fired.clear();
    Time(c.time);
    EXPECT_EQ(changer->currentTime, c.time);
    if (*c.onChange) {
      ASSERT_EQ(fired.size(), 1u);
      EXPECT_EQ(fired[0], c.onChange);
    } else {
      EXPECT_TRUE(fired.empty());
    }
    fired.clear();
    // A powerup fires its own name as an event. For the Dawn row the list is therefore "Magnet"
    // and then "Day".
    PowerupOn("Magnet");
    PowerupOff();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], "Magnet");
    EXPECT_EQ(fired[1], c.afterPowerup);
  }
}

TEST_F(MusicChangerTest, NightFiresNothingButALaterPowerupEndReturnsToNight) {
  Time(TimeEvent::Night);
  EXPECT_TRUE(fired.empty());
  PowerupOn("Float");
  Steps(10);
  // Drops whatever was fired by the powerup and during the ten frames, so the one event counted
  // below comes from the powerup's end.
  fired.clear();
  PowerupOff();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], "Night");
}

TEST_F(MusicChangerTest, TimeGivenAsPlainNumberOrNameIsUnderstoodAndGarbageIgnored) {
  // A plain number is taken as a position in the time list, where 4 is DuskToNight2. Below, 42 is
  // outside the list and 1.5 is not whole, so both leave the time as it was and fire nothing.
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, 4);
  EXPECT_EQ(changer->currentTime, TimeEvent::DuskToNight2);
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, "NightToDawn");
  EXPECT_EQ(changer->currentTime, TimeEvent::NightToDawn);
  fired.clear();
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, 42);
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, 1.5f);
  EXPECT_EQ(changer->currentTime, TimeEvent::NightToDawn);
  EXPECT_TRUE(fired.empty());
}

TEST_F(MusicChangerTest, KeepsListeningWhileDisabledAndStopsWhenDestroyed) {
  // Disabling the component does not end its subscription, so the time still changes. Destroying
  // the object does end it, and the frame lets the destruction finish. The changer pointer must
  // not be used after that.
  changer->SetEnabled(false);
  Time(TimeEvent::Day);
  EXPECT_EQ(changer->currentTime, TimeEvent::Day);
  changer->gameObject().Destroy();
  Steps(1);
  fired.clear();
  Time(TimeEvent::Dusk);
  PowerupOff();
  EXPECT_TRUE(fired.empty());
}

TEST_F(MusicChangerTest, DrivesTheGameBankPlaylists) {
  engine.sound().AddPlaylist(MakePlaylist("Day"));
  engine.sound().AddPlaylist(MakePlaylist("Night"));
  engine.sound().AddPlaylist(MakePlaylist("Speed"));
  // Each event starts the playlist of the same name, so currentPlaylist shows which event came
  // last. DuskToNight2 arrives while "Speed" plays and must not interrupt it, but it decides that
  // "Night" follows.
  for (const char* n : {"Day", "Night", "Speed"}) engine.sound().AddEvent({n, {{SoundReactionKind::PlayPlaylist, n}}});
  Steps(1);
  EXPECT_EQ(engine.sound().currentPlaylist(), "Day");
  Time(TimeEvent::Dusk);
  EXPECT_EQ(engine.sound().currentPlaylist(), "Night");
  PowerupOn("Speed");
  EXPECT_EQ(engine.sound().currentPlaylist(), "Speed");
  Time(TimeEvent::DuskToNight2);
  EXPECT_EQ(engine.sound().currentPlaylist(), "Speed");
  PowerupOff();
  EXPECT_EQ(engine.sound().currentPlaylist(), "Night");
}

}  // namespace
