// Plays a music pattern in a loop: reads its steps into notes once, then on the audio thread starts
// lead, bass, chord and drum voices on each step. Renders without allocating.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/synth_voice.h"
#include "platform/audio/music_pattern.h"

namespace frontend {

// A pattern turned into notes per step (made on the main thread).
struct CompiledMusic {
  struct Note {
    int step = 0;
    int lengthSteps = 1;
    float frequency = 0;
    uint8_t part = 0;  // 0 lead, 1 bass, 2 pad, 3 kick, 4 snare, 5 hat
  };
  MusicPattern pattern;
  std::vector<Note> notes;  // sorted by step
  int lengthSteps = 16;
  float stepSeconds = 0.125f;

  static CompiledMusic Compile(const MusicPattern& pattern);
};

class MusicPlayer {
 public:
  static constexpr int VOICES = 16;

  // `music` must outlive its use here (the owner keeps it until the player lets go).
  void Play(const CompiledMusic* music, float sampleRate);
  void Clear() { music = nullptr; }
  const CompiledMusic* current() const { return music; }
  // Adds into a mono buffer. True when the pattern started again during this block.
  bool Render(float* out, int frames);

 private:
  void StartStep(int step);
  void StartNote(const CompiledMusic::Note& note);

  const CompiledMusic* music = nullptr;
  std::array<SynthVoice, VOICES> voices{};
  float rate = 48000;
  float stepClock = 0;  // seconds into the current step
  int step = 0;
  size_t cursor = 0;
  uint32_t seed = 12345;
};

}  // namespace frontend
