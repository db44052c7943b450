// Shared pieces of the audio tests: an engine with one scene, a sink that records the manager's
// commands, and a small configured sound bank.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"

class RecordingSink : public SoundSink {
 public:
  void Apply(const SoundCommand& c) override { commands.push_back(c); }
  int Count(SoundCommand::Kind kind) const {
    int n = 0;
    for (const SoundCommand& c : commands) n += c.kind == kind ? 1 : 0;
    return n;
  }
  // Searches from the newest command back and returns null when none of that kind was recorded, so
  // tests assert a count or a non-null result before they read a field. The pointer leads into
  // commands, so the next recorded command or a clear can leave it dangling.
  const SoundCommand* Last(SoundCommand::Kind kind) const {
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  std::vector<SoundCommand> commands;
};

class AudioFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // The builder registered for "T" does nothing, so each test starts in an empty scene. The
  // listener copies each name into a string, because the view it is handed need not outlive the
  // call.
  AudioFixture() {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
    engine.sound().eventFired.Add([this](std::string_view name) { fired.emplace_back(name); });
  }

  static SoundPatch Beep(float duration = 0.2f) {
    SoundPatch p;
    p.duration = duration;
    return p;
  }

  static SoundGroup MakeGroup(const char* name, const char* bus, int voiceLimit = 4, float duration = 0.2f) {
    SoundGroup g;
    g.name = name;
    g.bus = bus;
    g.voiceLimit = voiceLimit;
    g.variations = {Beep(duration)};
    return g;
  }

  static Playlist MakePlaylist(const char* name, int tracks = 1) {
    Playlist p;
    p.name = name;
    // Each track gets its own tempo, 120, 121 and so on, so the tracks of one playlist differ.
    for (int i = 0; i < tracks; ++i) {
      MusicPattern m;
      m.bpm = 120 + static_cast<float>(i);
      m.lead = std::string(16, '0');
      p.tracks.push_back(m);
    }
    p.repeats = 1;
    return p;
  }

  void Steps(int n, float dt = FRAME) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  Engine engine;
  // Set once in the constructor. Loading a scene again does not update it.
  Scene* scene = nullptr;
  std::vector<std::string> fired;
};
