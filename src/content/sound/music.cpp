#include "content/sound/music.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace content::music {

namespace {

using synth::Wave;

std::size_t Samples(float seconds, int sampleRate) {
  return static_cast<std::size_t>(std::ceil(static_cast<double>(seconds) * sampleRate));
}

synth::StepGrid GridOf(const LoopTiming& timing, int rate) {
  return synth::StepGrid({.bpm = timing.bpm, .stepsPerBeat = 4, .beatsPerBar = timing.beatsPerBar}, timing.bars, rate);
}

// Bouncing octaves on the eighths, one root per half bar: the engine of a chiptune groove.
std::string OctaveBounce(std::initializer_list<const char*> rootPerHalfBar) {
  std::string pattern;
  for (const char* root : rootPerHalfBar) {
    const std::string low = std::to_string(synth::NoteNumber(root));
    const std::string high = std::to_string(synth::NoteNumber(root) + 12);
    for (int i = 0; i < 2; ++i) pattern += low + " . " + high + " . ";
  }
  return pattern;
}

// Broken chords on the eighths (root, third, fifth, third), one chord per half bar.
std::string BrokenChords(std::initializer_list<std::array<const char*, 3>> chordPerHalfBar) {
  std::string pattern;
  for (const auto& chord : chordPerHalfBar) {
    pattern += std::string(chord[0]) + " . " + chord[1] + " . " + chord[2] + " . " + chord[1] + " . ";
  }
  return pattern;
}

// A root held for each half bar.
std::string HeldRoots(std::initializer_list<const char*> rootPerHalfBar) {
  std::string pattern;
  for (const char* root : rootPerHalfBar) pattern += std::string(root) + " - - - - - - - ";
  return pattern;
}

synth::Score EmptyScore(const synth::StepGrid& grid, int rate) {
  synth::Score score;
  score.samples = grid.Samples();
  score.sampleRate = rate;
  return score;
}

// Sea and wind for the quiet screens: a wave every 8 s that gathers, breaks with a hiss of spray and drains away, over
// a wind that gusts and wanders in pitch. Made as it is heard; every movement repeats within a round of 24 s, so it
// goes on for ever without a seam, and its noise never repeats.
constexpr double kAmbienceRound = 24.0;
constexpr double kWavePeriod = 8.0;

class Ambience : public synth::Stream {
 public:
  Ambience(int rate, float gain)
      : rate_(rate), round_(Samples(static_cast<float>(kAmbienceRound), rate)), gain_(gain), wind_(73), sea_(79),
        spray_(83) {
    sprayLowEnd_.SetCutoff(2500.0f, rate);
    sprayTop_.SetCutoff(9000.0f, rate);
    Control();
  }

  void Render(std::span<float> out) override {
    for (float& o : out) {
      if (at_ % kControl == 0) Control();
      const float wind = windBand_.Process(wind_.Next()) * windLevel_;
      const float sea = seaLow2_.Process(seaLow_.Process(sea_.Next())) * seaLevel_;
      float spray = spray_.Next();
      spray = sprayTop_.Process(spray - sprayLowEnd_.Process(spray)) * sprayLevel_;
      o = gain_ * (wind + sea + spray);
      if (++at_ == round_) at_ = 0;
    }
  }

 private:
  static constexpr std::size_t kControl = 32;
  void Control() {
    constexpr double kTau = 2.0 * std::numbers::pi;
    const double t = static_cast<double>(at_) / rate_;
    const double u = std::fmod(t, kWavePeriod) / kWavePeriod;
    // rises over three eighths of the period, then drains to nothing by its end
    const double rise = u / 0.375, fall = (u - 0.375) / 0.625;
    const double swell = u < 0.375 ? rise * rise * (3.0 - 2.0 * rise) : (1.0 - fall) * (1.0 - fall);
    seaLevel_ = static_cast<float>(0.9 * (0.3 + 0.7 * swell));
    const auto seaCutoff = static_cast<float>(220.0 + 700.0 * swell);
    seaLow_.SetCutoff(seaCutoff, rate_);
    seaLow2_.SetCutoff(seaCutoff * 1.5f, rate_);
    sprayLevel_ = static_cast<float>(0.35 * swell * swell * swell);
    const double gust = 0.55 + 0.25 * std::sin(kTau * t / 12.0) + 0.15 * std::sin(kTau * t / 4.8 + 1.0);
    windLevel_ = static_cast<float>(0.22 * gust);
    windBand_.SetBand(static_cast<float>(650.0 + 250.0 * std::sin(kTau * t / 24.0 + 0.5) + 120.0 * gust), 1.2f,
                      rate_);
  }

  int rate_;
  std::size_t round_, at_ = 0;
  float gain_;
  synth::Noise wind_, sea_, spray_;
  synth::BandPass windBand_;
  synth::LowPass seaLow_, seaLow2_, sprayLowEnd_, sprayTop_;
  float windLevel_ = 0, seaLevel_ = 0, sprayLevel_ = 0;
};

}  // namespace

// Play: C major, I-V-vi-IV and a second half that climbs higher, ending on G so the wrap back to C resolves.
synth::Score GameScore(int rate) {
  static constexpr const char* kLead =
      "E5 . G5 . C6 - G5 . E5 . G5 . A5 G5 E5 . | D5 . G5 . B5 - G5 . D5 . G5 . A5 G5 D5 . | "
      "C5 . E5 . A5 - E5 . C5 . E5 . G5 E5 C5 . | A4 . C5 . F5 - A5 . G5 - F5 . E5 . D5 . | "
      "E5 . G5 . C6 - G5 . E5 . G5 . C6 D6 E6 . | D6 . B5 . G5 - B5 . D6 . B5 . G5 . D5 . | "
      "C6 . A5 . F5 . A5 . B5 . G5 . D6 . B5 . | C6 - - - G5 . E5 . C5 - - - . . . . | "
      "A5 . A5 . C6 . A5 . G5 . F5 . G5 - . . | B5 . B5 . D6 . B5 . A5 . G5 . A5 - . . | "
      "G5 . E5 . B5 . G5 . E6 - D6 . B5 . G5 . | A5 - - . C6 . A5 . E5 . A5 . C6 . E6 . | "
      "F6 . E6 . C6 . A5 . F5 . A5 . C6 . A5 . | G5 . B5 . D6 . G6 - - . F6 . D6 . B5 . | "
      "C6 . G5 . E5 . G5 . C6 . E6 . G6 - - . | F6 . D6 . B5 . G5 . D5 . G5 . B5 . D6 .";
  static constexpr const char* kDrums =
      "k . h . s . h h k . h . s . h . | k . h . s . h h k . h k s . o . | "
      "k . h . s . h h k . h . s . h . | k . h . s . h . k . s . s s s s";

  const synth::StepGrid grid = GridOf(kGameLoop, rate);
  synth::Score loop = EmptyScore(grid, rate);
  synth::PlayNotes(loop, grid, kLead,
                   {.wave = Wave::Square,
                    .duty = 0.25f,
                    .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.5f, .release = 0.02f},
                    .gain = 0.5f,
                    .lowPassHz = 6000.0f});
  synth::PlayNotes(loop, grid, OctaveBounce({"C3", "C3", "G2", "G2", "A2", "A2", "F2", "F2", "C3", "C3", "G2",
                                             "G2", "F2", "G2", "C3", "C3", "F2", "F2", "G2", "G2", "E2", "E2",
                                             "A2", "A2", "F2", "F2", "G2", "G2", "C3", "C3", "G2", "G2"}),
                   {.wave = Wave::Triangle,
                    .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.7f, .release = 0.015f},
                    .gain = 0.8f});
  synth::PlayDrums(loop, grid, kDrums, {.kickGain = 0.7f, .snareGain = 0.35f, .hatGain = 0.18f});
  return loop;
}

// Title: F major at a stroll, long soft notes over broken chords, a kick and a shaker barely there.
synth::Score TitleScore(int rate) {
  static constexpr const char* kLead =
      "A5 - - - C6 - - - A5 - G5 - F5 - - - | F5 - - - A5 - - - D5 - - - . . . . | "
      "D5 - F5 - Bb5 - - - A5 - G5 - F5 - D5 - | E5 - - - G5 - - - C5 - - - . . . . | "
      "A5 - - - C6 - - - F6 - E6 - C6 - - - | E6 - - - C6 - - - A5 - - - . . . . | "
      "D6 - C6 - Bb5 - A5 - G5 - - - E5 - - - | F5 - - - - - - - . . . . . . . .";
  static constexpr const char* kDrums = "k . h . . . h . k . h . . . h .";
  using Chord = std::array<const char*, 3>;
  static constexpr Chord kF{"F4", "A4", "C5"}, kDm{"D4", "F4", "A4"}, kBb{"Bb3", "D4", "F4"}, kC{"C4", "E4", "G4"},
      kAm{"A3", "C4", "E4"};

  const synth::StepGrid grid = GridOf(kTitleLoop, rate);
  synth::Score loop = EmptyScore(grid, rate);
  synth::PlayNotes(loop, grid, kLead,
                   {.wave = Wave::Square,
                    .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.08f},
                    .gain = 0.5f,
                    .lowPassHz = 1800.0f,
                    .vibratoHz = 5.0f,
                    .vibratoSemitones = 0.12f});
  synth::PlayNotes(loop, grid, BrokenChords({kF, kF, kDm, kDm, kBb, kBb, kC, kC, kF, kF, kAm, kAm, kBb, kC, kF, kF}),
                   {.wave = Wave::Triangle,
                    .envelope = {.attack = 0.005f, .decay = 0.12f, .sustain = 0.3f, .release = 0.03f},
                    .gain = 0.35f});
  synth::PlayNotes(
      loop, grid,
      HeldRoots({"F2", "F2", "D2", "D2", "Bb1", "Bb1", "C2", "C2", "F2", "F2", "A1", "A1", "Bb1", "C2", "F2", "F2"}),
      {.wave = Wave::Triangle,
       .envelope = {.attack = 0.01f, .decay = 0.5f, .sustain = 0.6f, .release = 0.1f},
       .gain = 0.7f});
  synth::PlayDrums(loop, grid, kDrums, {.kickGain = 0.35f, .snareGain = 0.0f, .hatGain = 0.08f});
  return loop;
}

std::unique_ptr<synth::Stream> AmbienceStream(int rate, float gain) { return std::make_unique<Ambience>(rate, gain); }

// One round of it at once, at full scale.
std::vector<float> AmbienceRound(int rate) {
  std::vector<float> round(Samples(static_cast<float>(kAmbienceRound), rate));
  Ambience(rate, 1.0f).Render(round);
  synth::Normalize(round, kMadePeak);
  return round;
}

}  // namespace content::music
