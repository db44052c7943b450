/*
 * Runs the sound actions of behaviour graphs and the two components that play sounds, and checks
 * what reaches the sound manager. Each task test builds a graph with a single action, stops it,
 * fills in the action's fields and then runs it once by hand. The actions finish within that one
 * tick, even when the sound they ask for comes later, so the graph is never held up by audio.
 */
#include "audio/sound_tasks.h"

#include <gtest/gtest.h>

#include "audio/sound_controller.h"
#include "audio/sound_player.h"
#include "audio_fixture.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"

namespace {

using Kind = SoundCommand::Kind;

class SoundTasksTest : public AudioFixture {
 protected:
  SoundTasksTest() {
    engine.sound().AddGroup(MakeGroup("Jump", "Effects"));
    engine.sound().AddGroup(MakeGroup("Click", "Interface"));
    engine.sound().AddPlaylist(MakePlaylist("Day"));
    engine.sound().AddEvent({"Day", {{SoundReactionKind::PlayPlaylist, "Day"}}});
    engine.sound().SetSink(&sink);
    sink.commands.clear();
  }
  // The engine in the base class outlives the sink, so the sink is detached before it is
  // destroyed.
  ~SoundTasksTest() override { engine.sound().SetSink(nullptr); }

  // ActionInto writes the address of the created action into task, so the pointer is only useful
  // once the graph has been set. The graph is stopped at once so that the action cannot run before
  // the test has filled in its fields.
  template <class T>
  T* MakeTask() {
    scene->BeginBuild();
    host = scene->CreateObject("graph").AddComponent<BehaviourGraphHost>();
    T* task = nullptr;
    host->SetGraph(GraphBuilder::ActionInto<T>(task));
    host->StopGraph();
    scene->EndBuild();
    return task;
  }
  // Restart begins the stopped graph again with the fields now set, and the single tick lets its
  // action run.
  void RunOnce() {
    host->Restart();
    host->Tick();
  }

  BehaviourGraphHost* host = nullptr;
  RecordingSink sink;
};

TEST_F(SoundTasksTest, PlaySoundWithDelayFinishesAtOnceAndSoundsLater) {
  auto* task = MakeTask<PlaySound>();
  task->soundGroupName = std::string("Jump");
  task->delay = 2.0f;
  task->volumePercentage = 0.5f;
  RunOnce();
  EXPECT_FALSE(task->isRunning());
  EXPECT_FALSE(host->isRunning());
  EXPECT_EQ(sink.Count(Kind::PlayVoice), 0);
  // The delay is kept by the sound manager, not by the task. At 110 frames, about 1.83 s, nothing
  // has sounded, and 12 more make about 2.03 s, just past the 2 s delay.
  Steps(110);
  EXPECT_EQ(sink.Count(Kind::PlayVoice), 0);
  Steps(12);
  ASSERT_EQ(sink.Count(Kind::PlayVoice), 1);
  EXPECT_FLOAT_EQ(sink.Last(Kind::PlayVoice)->volume, 0.5f);
}

TEST_F(SoundTasksTest, FireSoundEventStartsItsReaction) {
  auto* task = MakeTask<FireSoundEvent>();
  task->soundEvent = std::string("Day");
  RunOnce();
  EXPECT_FALSE(task->isRunning());
  EXPECT_EQ(engine.sound().currentPlaylist(), "Day");
  ASSERT_EQ(fired.size(), 1u);
}

TEST_F(SoundTasksTest, StopSoundStopsItsBusOnly) {
  auto* task = MakeTask<StopSound>();
  task->busName = std::string("Effects");
  // One voice on each bus is playing before the task runs, so the check can tell a stop of one bus
  // from a stop of everything.
  engine.sound().PlaySoundAndForget("Jump");
  engine.sound().PlaySoundAndForget("Click");
  RunOnce();
  EXPECT_FALSE(task->isRunning());
  EXPECT_EQ(engine.sound().ActiveVoiceCount("Effects"), 0);
  EXPECT_EQ(engine.sound().ActiveVoiceCount("Interface"), 1);
}

TEST_F(SoundTasksTest, ControllerAndPlayerPlayAtFullVolumeWithoutPitch) {
  scene->BeginBuild();
  GameObject& ui = scene->CreateObject("ui");
  auto* controller = ui.AddComponent<SoundController>();
  auto* player = ui.AddComponent<SoundPlayer>();
  scene->EndBuild();
  controller->PlaySfx("Click");
  player->PlaySfx("Jump");
  ASSERT_EQ(sink.Count(Kind::PlayVoice), 2);
  // Goes through every command recorded since the fixture emptied the sink, so a further command
  // with another volume or pitch would also fail here.
  for (const SoundCommand& c : sink.commands) {
    EXPECT_FLOAT_EQ(c.volume, 1);
    EXPECT_FLOAT_EQ(c.pitch, 1);
  }
  controller->StopSfx("Interface");
  EXPECT_EQ(engine.sound().ActiveVoiceCount("Interface"), 0);
  EXPECT_EQ(engine.sound().ActiveVoiceCount("Effects"), 1);
}

}  // namespace
