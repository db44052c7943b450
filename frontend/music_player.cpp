/*
 * Turns text lines of steps into a flat list of timed notes, then mixes them into a buffer as
 * sound. Compile gathers lead, bass, drum and pad notes and sorts them by step; Play points at the
 * result and starts step 0. Render then cuts each block at step boundaries, and StartStep hands
 * the notes due there to StartNote, which shapes a voice for each. The cursor only moves forward
 * through the sorted notes, so it is reset together with the step, in Play and at the loop point.
 */
#include "frontend/music_player.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace frontend {

namespace {

constexpr int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};

// Equal temperament around note 69 at 440 Hz: note 57 is twelve lower, so 440 * 2^-1 = 220 Hz.
float MidiToHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Digits and 'a' to 'e' give degrees 0 to 14; any other character, '-' included, gives -1 and
// starts no lead note.
int Degree(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'e') return 10 + (c - 'a');
  return -1;
}

// Degrees past 6 climb into the next octave: degree 9 in major is 12 * 1 + MAJOR[2] = 16 semitones
// above the root. The degree must not be negative, as it indexes the scale.
int ScaleNote(const MusicPattern& m, int degree) {
  const int* scale = m.minor ? MINOR : MAJOR;
  return m.rootNote + 12 * (degree / 7) + scale[degree % 7];
}

// Lengths of a note: the step itself and every '-' that follows.
int HeldSteps(const std::string& line, size_t at) {
  int n = 1;
  // Stops at the end of the line, so a hold does not carry over into its repeat.
  for (size_t k = at + 1; k < line.size() && line[k] == '-'; ++k) ++n;
  return n;
}

// A line repeats until the pattern ends: calls `f(step, index into the line)` for every step.
template <class F>
void EachStep(const std::string& line, int lengthSteps, F f) {
  // An empty line has no steps to give, and its size would be a zero divisor below.
  if (line.empty()) return;
  for (int step = 0; step < lengthSteps; ++step) f(step, static_cast<size_t>(step) % line.size());
}

}  // namespace

CompiledMusic CompiledMusic::Compile(const MusicPattern& m) {
  CompiledMusic c;
  c.pattern = m;
  c.lengthSteps = m.LengthInSteps();
  c.stepSeconds = std::max(m.StepSeconds(), 0.01f);
  // Must be positive: it divides in chordAt and is the stride of the pad loop, which would never
  // end on 0.
  int bar = m.stepsPerBar > 0 ? m.stepsPerBar : 16;
  auto chordAt = [&](int step) {
    return m.chords.empty() ? 0 : m.chords[static_cast<size_t>((step / bar) % static_cast<int>(m.chords.size()))];
  };
  EachStep(m.lead, c.lengthSteps, [&](int step, size_t i) {
    int d = Degree(m.lead[i]);
    if (d >= 0) c.notes.push_back({step, HeldSteps(m.lead, i), MidiToHz(ScaleNote(m, d) + 12), 0});
  });
  EachStep(m.bass, c.lengthSteps, [&](int step, size_t i) {
    char ch = m.bass[i];
    int offset = ch == 'o' ? 0 : ch == '5' ? 7 : ch == 'O' ? 12 : -1;
    if (offset >= 0)
      c.notes.push_back(
          {step, std::max(HeldSteps(m.bass, i), 2), MidiToHz(m.rootNote - 24 + chordAt(step) + offset), 1});
  });
  EachStep(m.drums, c.lengthSteps, [&](int step, size_t i) {
    char ch = m.drums[i];
    if (ch == 'k' || ch == 'x') c.notes.push_back({step, 1, 0, 3});
    if (ch == 's' || ch == 'S') c.notes.push_back({step, 1, 0, 4});
    if (ch == 'h' || ch == 'x' || ch == 'S') c.notes.push_back({step, 1, 0, 5});
  });
  if (m.pad) {
    for (int step = 0; step < c.lengthSteps; step += bar) {
      int root = m.rootNote - 12 + chordAt(step);
      int third = m.minor ? 3 : 4;
      for (int interval : {0, third, 7}) c.notes.push_back({step, bar, MidiToHz(root + interval), 2});
    }
  }
  // StartStep needs step order; stability keeps lead, bass, drums, pad within a step, so voices
  // are taken in a fixed order.
  std::stable_sort(c.notes.begin(), c.notes.end(), [](const Note& a, const Note& b) { return a.step < b.step; });
  return c;
}

void MusicPlayer::Play(const CompiledMusic* m, float sampleRate) {
  music = m;
  rate = sampleRate;
  stepClock = 0;
  step = 0;
  cursor = 0;
  for (SynthVoice& v : voices) v.Stop();
  if (music) StartStep(0);
}

void MusicPlayer::StartNote(const CompiledMusic::Note& note) {
  const MusicPattern& m = music->pattern;
  SoundPatch p;
  float length = music->stepSeconds * static_cast<float>(note.lengthSteps);
  float lowpass = 0;
  switch (note.part) {
    case 0:
      p.wave = m.leadWave;
      p.frequency = note.frequency;
      p.attack = 0.008f;
      p.decay = 0.12f;
      p.sustain = 0.55f;
      // Short notes fade for at most half their length: 0.125 s gives 0.0625 s, not 0.08 s.
      p.release = std::min(0.08f, length * 0.5f);
      p.duration = length;
      p.gain = m.leadGain;
      p.duty = 0.35f;
      p.vibratoDepth = 0.004f;
      p.vibratoRate = 5.5f;
      lowpass = 3200;
      break;
    case 1:
      p.wave = m.bassWave;
      p.frequency = note.frequency;
      p.attack = 0.005f;
      p.decay = 0.15f;
      p.sustain = 0.6f;
      p.release = 0.05f;
      p.duration = std::min(length, music->stepSeconds * 3);
      p.gain = m.bassGain;
      lowpass = 900;
      break;
    case 2:
      p.wave = m.padWave;
      p.frequency = note.frequency;
      p.attack = length * 0.3f;
      p.decay = 0.2f;
      p.sustain = 0.8f;
      p.release = length * 0.3f;
      p.duration = length;
      p.gain = m.padGain;
      lowpass = 700;
      break;
    case 3:
      p.wave = Waveform::Sine;
      p.frequency = 130;
      p.frequencyEnd = 42;
      p.attack = 0.002f;
      p.decay = 0.16f;
      p.duration = 0.2f;
      p.gain = m.drumGain * 1.6f;
      break;
    case 4:
      p.wave = Waveform::Triangle;
      p.frequency = 190;
      p.frequencyEnd = 150;
      p.noiseMix = 0.7f;
      p.attack = 0.001f;
      p.decay = 0.13f;
      p.duration = 0.16f;
      p.gain = m.drumGain;
      lowpass = 5000;
      break;
    default:
      p.wave = Waveform::Noise;
      p.frequency = 9000;
      p.attack = 0.001f;
      p.decay = 0.035f;
      p.duration = 0.05f;
      p.gain = m.drumGain * 0.35f;
      break;
  }
  // A free voice, else the one that has played longest.
  SynthVoice* use = &voices[0];
  for (SynthVoice& v : voices) {
    if (!v.active()) {
      use = &v;
      break;
    }
    // Strictly greater, so on a tie the earlier voice is replaced.
    if (v.elapsed() > use->elapsed()) use = &v;
  }
  use->lowpassHz = lowpass;
  seed = seed * 1664525u + 1013904223u;
  use->Start(p, 1, 1, rate, seed);
}

// Works only if steps come in order with none skipped: a note left behind the cursor would block
// all later ones until the reset.
void MusicPlayer::StartStep(int s) {
  while (cursor < music->notes.size() && music->notes[cursor].step == s) StartNote(music->notes[cursor++]);
}

bool MusicPlayer::Render(float* out, int frames) {
  if (!music) return false;
  bool looped = false;
  float dt = 1.0f / rate;
  int done = 0;
  while (done < frames) {
    // Render up to the next step boundary, then start that step's notes.
    float left = music->stepSeconds - stepClock;
    // At least one frame, so the loop always advances, and never past the block's end.
    int chunk = std::clamp(static_cast<int>(std::ceil(left / dt)), 1, frames - done);
    for (SynthVoice& v : voices) v.Render(out + done, chunk);
    stepClock += static_cast<float>(chunk) * dt;
    done += chunk;
    // Half a frame of tolerance keeps float rounding from delaying the step by a whole frame.
    if (stepClock + dt * 0.5f < music->stepSeconds) continue;
    // Subtracting rather than zeroing carries the overshoot into the next step, so fractions of a
    // frame don't add up to tempo drift.
    stepClock -= music->stepSeconds;
    // Voices are not stopped here, so notes still sounding ring on over the loop point.
    if (++step >= music->lengthSteps) {
      step = 0;
      cursor = 0;
      looped = true;
    }
    StartStep(step);
  }
  return looped;
}

}  // namespace frontend
