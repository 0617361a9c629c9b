// Building blocks for the game's sounds: every clip is computed at start-up from these, so the game ships no audio
// files. Plain standard C++ on float buffers, nothing here knows about a device or a mixer.
//
// Rules the recipes rely on:
// - Everything is deterministic: noise comes from our own seeded generator, never from std distributions, whose output
//   differs between standard libraries.
// - Nothing allocates per sample. The only allocations are the caller's output buffer and one parse of a pattern.
// - A tone or a hit rings for exactly hold + release seconds and its envelope comes down to zero there, so a sound
//   added into a buffer never clicks where it stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace content::synth {

enum class Wave { Square, Triangle, Saw, Sine };

// A phase-continuous oscillator. Square and saw are band-limited (polyBLEP) so that high notes stay bright without the
// hiss of aliasing; triangle and sine need no help. Every wave starts at phase 0.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float duty = 0.5f);

  // The next sample at `frequency` Hz; the frequency may change from sample to sample (sweeps, vibrato).
  float Next(float frequency, int sampleRate);

 private:
  Wave wave_;
  double duty_;
  double phase_ = 0.0;
};

// White noise from a xorshift generator. The same seed gives the same noise on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  // A fresh value in [-1, 1).
  float Next();
  // Sample-and-hold noise that picks a new value `rate` times a second: low rates give the crunchy, pitched noise of
  // old sound chips, a rate at the sample rate is plain white noise.
  float Held(float rate, int sampleRate);

 private:
  std::uint32_t state_;
  float held_ = 0.0f;
  double clock_ = 1.0;  // starts due, so the first call already picks a value
};

enum class Glide { Exponential, Linear };

// A value moving from `from` to `to` over `seconds`, then staying at `to`. Exponential glides sound even to the ear
// for pitch (equal steps in semitones); both ends must then be above zero.
struct Sweep {
  float from = 440.0f;
  float to = 440.0f;
  float seconds = 0.0f;
  Glide glide = Glide::Exponential;

  float At(float t) const;
};

// Attack rises linearly to 1; decay falls exponentially towards `sustain` with `decay` as its time constant (0 jumps
// straight to sustain); once the note has been held for `hold` seconds the release falls linearly from wherever the
// level is to exactly zero. Sustain 0 with a decay makes the plucked, exponentially dying envelope.
struct Envelope {
  float attack = 0.002f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;

  float At(float t, float hold) const;
};

// One-pole low-pass, the cheapest way to take the edge off a square or to darken noise.
class LowPass {
 public:
  void SetCutoff(float hz, int sampleRate);
  float Process(float x);

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

// Resonant band-pass (state-variable filter); a few in parallel turn a buzzy wave into a vowel.
class BandPass {
 public:
  void SetBand(float centerHz, float q, int sampleRate);
  float Process(float x);

 private:
  float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// A pitched voice: a wave gliding along `pitch` (Hz), with an optional vibrato, shaped by `envelope`.
struct Tone {
  Wave wave = Wave::Square;
  float duty = 0.5f;
  Sweep pitch;
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;  // depth either side of the pitch
  Envelope envelope;
  float hold = 0.1f;  // seconds before the release starts
  float gain = 1.0f;
  float lowPassHz = 0.0f;  // 0 keeps the wave as bright as it is

  float Seconds() const { return hold + envelope.release; }
};

// A burst of noise; `rate` is the sample-and-hold rate (see Noise::Held), `lowPass` the cutoff over time (Hz).
struct NoiseHit {
  std::uint32_t seed = 1;
  Sweep rate{48000.0f, 48000.0f, 0.0f};
  Sweep lowPass{20000.0f, 20000.0f, 0.0f};
  float highPassHz = 0.0f;  // 0 keeps the low end; hats want only the sizzle
  Envelope envelope;
  float hold = 0.05f;
  float gain = 1.0f;

  float Seconds() const { return hold + envelope.release; }
};

// A tone or a noise hit being played, a piece at a time: Render adds its next samples into `out`, the same ones
// AddTone / AddNoise add at once, and nothing after its `limit`-th sample. Nothing allocates.
class ToneVoice {
 public:
  ToneVoice(const Tone& tone, int sampleRate, std::size_t limit);
  void Render(std::span<float> out);
  bool done() const { return at_ >= count_; }

 private:
  Tone tone_;
  int rate_;
  std::size_t count_, at_ = 0;
  Oscillator oscillator_;
  LowPass filter_;
  bool filtered_;
  float frequency_ = 0, level_ = 0, nextFrequency_ = 0, nextLevel_ = 0, frequencyStep_ = 0, levelStep_ = 0;
};

class NoiseVoice {
 public:
  NoiseVoice(const NoiseHit& hit, int sampleRate, std::size_t limit);
  void Render(std::span<float> out);
  bool done() const { return at_ >= count_; }

 private:
  NoiseHit hit_;
  int rate_;
  std::size_t count_, at_ = 0;
  Noise noise_;
  LowPass lowPass_, lowEnd_;
  bool highPassed_, darkened_ = false;
  float holdRate_ = 0, level_ = 0, nextLevel_ = 0, levelStep_ = 0;
};

// Add a sound into `out` from out[0] on; whatever would ring past the end of `out` is dropped, so callers that need
// a clean stop shorten the sound first (see FitWithin).
void AddTone(std::span<float> out, const Tone& tone, int sampleRate);
void AddNoise(std::span<float> out, const NoiseHit& hit, int sampleRate);

// Shortens hold and release so the sound is over within `seconds`, keeping its start unchanged.
Tone FitWithin(Tone tone, float seconds);
NoiseHit FitWithin(NoiseHit hit, float seconds);

// into[offset + i] += gain * from[i], dropping what does not fit.
void MixInto(std::span<float> into, std::span<const float> from, float gain = 1.0f, std::size_t offset = 0);
float Peak(std::span<const float> samples);
// tanh saturation: rounds off peaks where several layers add up, and makes noise bursts thicker.
void SoftClip(std::span<float> samples, float drive);
// Scales so that the loudest sample is exactly `peak`; silence stays silent.
void Normalize(std::span<float> samples, float peak);
// Linear fades at both ends, for clips that are cut rather than released.
void FadeEdges(std::span<float> samples, std::size_t fadeIn, std::size_t fadeOut);

// ---- the note sequencer used by the music ----

// MIDI note number to Hz, A4 = 69 = 440 Hz. Fractional numbers are detuned notes.
float MidiToFrequency(float midi);
// "C4" = 60, "F#3", "Bb2", or a plain MIDI number "60"; -1 when the text is neither.
int NoteNumber(std::string_view text);

struct Tempo {
  float bpm = 120.0f;
  int stepsPerBeat = 4;  // sixteenth notes
  int beatsPerBar = 4;
};

// Where each step of a loop starts, in samples. The loop is rounded once as a whole and its steps spread over it, so
// a loop is a whole number of bars long at any sample rate and never drifts by accumulated rounding.
class StepGrid {
 public:
  StepGrid(const Tempo& tempo, int bars, int sampleRate);

  int Steps() const { return steps_; }
  std::size_t Samples() const { return samples_; }
  // Start of `step`; Start(Steps()) is the end of the loop.
  std::size_t Start(int step) const;

 private:
  int steps_;
  std::size_t samples_;
};

// Patterns are whitespace-separated steps: a note ("E5", "Bb3", "64") starts a note, "-" holds the one before, "."
// rests; "|" may mark bar lines and takes no step. A pattern shorter than the grid repeats until the grid is full;
// its length must divide the grid's steps (std::invalid_argument otherwise, as for a step that is not understood).
// A note never rings past the end of its last step, so nothing spills over the loop's end.
struct Instrument {
  Wave wave = Wave::Square;
  float duty = 0.5f;
  Envelope envelope;
  float gain = 1.0f;
  float lowPassHz = 0.0f;
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  int transpose = 0;  // semitones
};

struct DrumKit;

// A loop written down rather than played: every note and drum hit with the sample it starts on, and how many
// samples it may sound for. Rendered whole it is the loop's samples; a ScorePlayer makes the same samples a piece at
// a time, as they are heard.
struct Score {
  struct Event {
    std::size_t start = 0, limit = 0;
    bool noise = false;
    Tone tone;
    NoiseHit hit;
  };
  std::size_t samples = 0;  // the loop's length
  int sampleRate = 48000;
  std::vector<Event> events;  // in the order they were written
};

// Adds every event into `out` (its sample 0 is the loop's).
void Render(const Score& score, std::span<float> out);

// A sound made as it is heard, for sounds too long to keep: each call writes its next out.size() samples (overwriting
// what `out` held). Render never allocates, locks or waits: it may run on a device's own thread.
class Stream {
 public:
  virtual ~Stream() = default;
  virtual void Render(std::span<float> out) = 0;
};

// Plays a score round and round from its start, `gain` times its samples: what Render makes, a piece at a time.
// It allocates only when made, never while it plays.
class ScorePlayer : public Stream {
 public:
  ScorePlayer(Score score, float gain);
  void Render(std::span<float> out) override;

 private:
  struct Playing {
    bool noise;
    ToneVoice tone;
    NoiseVoice hit;
    bool done() const { return noise ? hit.done() : tone.done(); }
  };
  Score score_;
  std::vector<std::size_t> order_;  // events by start
  float gain_;
  std::size_t at_ = 0, next_ = 0;
  std::vector<Playing> playing_;
};

void PlayNotes(Score& score, const StepGrid& grid, std::string_view pattern, const Instrument& instrument);
void PlayDrums(Score& score, const StepGrid& grid, std::string_view pattern, const DrumKit& kit);

void PlayNotes(std::span<float> out, const StepGrid& grid, std::string_view pattern, const Instrument& instrument,
               int sampleRate);

// Drum steps: "k" kick, "s" snare, "h" closed hat, "o" open hat, "." or "-" nothing. Hits may overlap the next steps
// but are cut short with a release before the loop's end.
struct DrumKit {
  float kickGain = 1.0f;
  float snareGain = 0.6f;
  float hatGain = 0.25f;
  std::uint32_t seed = 7;
};

void PlayDrums(std::span<float> out, const StepGrid& grid, std::string_view pattern, const DrumKit& kit,
               int sampleRate);

}  // namespace content::synth
