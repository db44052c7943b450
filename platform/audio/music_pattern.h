// One looping piece of generated music, written as step patterns: a lead melody, a bass line, chords
// and drums over a chord progression. Plain data read by the audio backend's sequencer.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/sound_patch.h"

struct MusicPattern {
  float bpm = 110;
  int stepsPerBeat = 4;
  int stepsPerBar = 16;
  int rootNote = 57;  // MIDI note of the key's tonic
  bool minor = false;
  // Semitones above the tonic of each bar's chord; the progression repeats.
  std::vector<int> chords{0, 5, 7, 5};
  // One character per step. Lead: '0'-'9' scale degrees of the key (then 'a'.. above), '-' holds the
  // previous note, '.' rests. Bass: 'o' chord root, '5' its fifth, 'O' an octave up, '.' rests.
  // Drums: 'k' kick, 's' snare, 'h' hat, 'x' kick and hat, 'S' snare and hat, '.' nothing.
  std::string lead;
  std::string bass;
  std::string drums;
  bool pad = true;  // a soft sustained chord under each bar
  Waveform leadWave = Waveform::Square;
  Waveform bassWave = Waveform::Triangle;
  Waveform padWave = Waveform::Saw;
  float leadGain = 0.16f, bassGain = 0.22f, padGain = 0.05f, drumGain = 0.3f;

  float StepSeconds() const { return 60.0f / (bpm * static_cast<float>(stepsPerBeat)); }
  int LengthInSteps() const;
  // One pass through the longest pattern, rounded up to whole bars and whole chord cycles.
  float LengthSeconds() const { return StepSeconds() * static_cast<float>(LengthInSteps()); }
};

inline int MusicPattern::LengthInSteps() const {
  size_t longest = lead.size();
  if (bass.size() > longest) longest = bass.size();
  if (drums.size() > longest) longest = drums.size();
  int bar = stepsPerBar > 0 ? stepsPerBar : 16;
  int bars = static_cast<int>((longest + static_cast<size_t>(bar) - 1) / static_cast<size_t>(bar));
  if (bars < 1) bars = 1;
  int cycle = chords.empty() ? 1 : static_cast<int>(chords.size());
  int cycles = (bars + cycle - 1) / cycle;
  return cycles * cycle * bar;
}
