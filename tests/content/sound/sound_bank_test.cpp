#include "content/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/synth.h"

namespace {

using content::MusicTiming;
using content::SoundNames;
using content::SynthesizeSound;

constexpr int kRate = 48000;

struct Budget {
  const char* name;
  float maxSeconds;
};

// How long each clip may ring. Actions fire many times a second and must be over before the next one; the others
// get the moment they need. Music is bounded only to catch a runaway loop.
constexpr Budget kBudgets[] = {
    {"Shot", 0.4f},         {"Hit", 0.4f},        {"TherOutDed", 0.4f}, {"Siren", 0.8f},       {"se_voice", 0.75f},
    {"UFO", 2.0f},          {"UFO02", 0.9f},      {"UFOHit", 0.7f},     {"newrecord", 1.0f},   {"rank3", 0.45f},
    {"se_fireworks", 0.8f}, {"touch", 0.1f},      {"push", 0.4f},       {"start_count", 0.4f}, {"StartSe", 0.7f},
    {"Game_BGM", 60.0f},    {"Title_BGM", 60.0f}, {"ambience", 30.0f},
};

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::abs(x));
  return peak;
}

// Sign changes per second: twice the pitch for the plain waves the fanfares and the siren are made of.
float CrossingRate(std::span<const float> samples, int rate) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
  return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(samples.size());
}

// The strongest note of a stretch: the semitone (C2 to C8) whose frequency carries the most power, by Goertzel. A
// pitch the clip's mix of waves cannot fool, as it fools a count of crossings (a narrow pulse over a triangle an
// octave down crosses zero at times the tune has nothing to do with).
float DominantHz(std::span<const float> samples, int rate) {
  float best = 0.0f;
  double bestPower = -1.0;
  for (int midi = 36; midi <= 108; ++midi) {
    const float hz = content::synth::MidiToFrequency(static_cast<float>(midi));
    const double k = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / rate);
    double a = 0.0, b = 0.0;
    for (float x : samples) {
      const double next = x + k * a - b;
      b = a;
      a = next;
    }
    const double power = a * a + b * b - k * a * b;
    if (power > bestPower) {
      bestPower = power;
      best = hz;
    }
  }
  return best;
}

TEST(SoundBank, EveryClipIsInRangeAtItsLevelAndWithinItsLength) {
  std::set<std::string> listed;
  for (const content::SoundRecipe& recipe : SoundNames()) {
    EXPECT_TRUE(listed.insert(recipe.name).second) << recipe.name << " is listed twice";
  }
  ASSERT_EQ(listed.size(), std::size(kBudgets));
  float musicLevel = 0.0f;
  for (const content::SoundRecipe& recipe : SoundNames())
    if (recipe.music) musicLevel = std::max(musicLevel, recipe.level);

  for (const Budget& budget : kBudgets) {
    SCOPED_TRACE(budget.name);
    ASSERT_TRUE(listed.count(budget.name)) << "the game plays it, so the bank must have it";
    const auto recipe = std::find_if(SoundNames().begin(), SoundNames().end(), [&](const content::SoundRecipe& r) {
      return std::string_view(r.name) == budget.name;
    });
    EXPECT_EQ(recipe->music, MusicTiming(budget.name).has_value());

    const std::vector<float> all = SynthesizeSound(budget.name, kRate);
    ASSERT_FALSE(all.empty());
    ASSERT_GE(recipe->takes, 1);
    ASSERT_EQ(all.size() % static_cast<std::size_t>(recipe->takes), 0u) << "takes are of equal length";
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](float x) { return std::isfinite(x) && std::abs(x) <= 1.0f; }));
    // The loudest take is at the clip's level, and the music lies under every action the player makes.
    EXPECT_NEAR(Peak(all), recipe->level, 0.005f);
    if (!recipe->music && !recipe->loops && recipe->takes == 1) {
      EXPECT_GT(recipe->level, musicLevel);
    }
    const std::size_t each = all.size() / static_cast<std::size_t>(recipe->takes);
    for (int take = 0; take < recipe->takes; ++take) {
      SCOPED_TRACE("take " + std::to_string(take));
      const auto samples = std::span<const float>(all).subspan(static_cast<std::size_t>(take) * each, each);
      EXPECT_LE(static_cast<float>(samples.size()) / kRate, budget.maxSeconds);
      if (recipe->loops && !recipe->streamed) {
        // Repeating joins the last sample to the first: they must lie as close as neighbours do.
        float step = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), step);
      } else if (!recipe->music) {
        // Stopping on a non-zero sample is a click every time the clip ends.
        EXPECT_LT(std::abs(samples.back()), 0.01f);
      }
    }

    // Lengths are in seconds, not samples: a device at a lower rate gets the same sound, just fewer samples.
    const std::vector<float> low = SynthesizeSound(budget.name, 22050);
    EXPECT_NEAR(static_cast<float>(low.size()) / 22050.0f, static_cast<float>(all.size()) / kRate, 0.001f);
    EXPECT_NEAR(Peak(low), Peak(all), 0.1f);
    // and a player that only keeps time is told the same length without the clip being made
    EXPECT_NEAR(content::SoundSeconds(budget.name), static_cast<double>(all.size()) / kRate, 0.0015 * recipe->takes);
  }
  EXPECT_EQ(content::SoundSeconds("no such sound"), 0.0);
}

// A streamed sound played a piece at a time, in pieces of every size, is what it is when made at once: the music
// loops sample for sample (to float rounding) and round again from their start; the ambience goes on past its round
// without a jump and stays at its level. Each stream's gain brings it to its level.
TEST(SoundBank, StreamedSoundsPlayAsTheyAreMadeAndGoRound) {
  constexpr int kAt = 22050;  // a rate of its own, to keep the test quick
  for (const content::SoundRecipe& r : SoundNames()) {
    if (!r.streamed) continue;
    SCOPED_TRACE(r.name);
    const std::vector<float> whole = SynthesizeSound(r.name, kAt);
    const float gain = content::StreamGain(r.name, kAt);
    ASSERT_GT(gain, 0.0f);
    auto stream = content::StreamSound(r.name, kAt, gain);
    ASSERT_NE(stream, nullptr);
    const std::size_t n = whole.size() + whole.size() / 3;  // once round and on
    std::vector<float> heard(n);
    std::size_t at = 0;
    for (std::size_t piece = 1; at < n; piece = piece * 3 % 4099 + 1) {
      const std::size_t k = std::min(piece, n - at);
      stream->Render(std::span<float>(heard).subspan(at, k));
      at += k;
    }
    EXPECT_NEAR(Peak(std::span<const float>(heard).first(whole.size())), r.level, 0.01f);
    if (r.music) {
      for (std::size_t i = 0; i < n; ++i) ASSERT_NEAR(heard[i], whole[i % whole.size()], 1e-5f) << "sample " << i;
    } else {
      float step = 0.0f;
      for (std::size_t i = 1; i < whole.size(); ++i) step = std::max(step, std::abs(heard[i] - heard[i - 1]));
      const std::size_t wrap = whole.size();
      EXPECT_LE(std::abs(heard[wrap] - heard[wrap - 1]), step) << "no seam at the end of a round";
      EXPECT_LE(Peak(heard), 1.2f * r.level);
    }
  }
  EXPECT_EQ(content::StreamSound("Shot", kAt, 1.0f), nullptr);
  EXPECT_EQ(content::StreamGain("Shot", kAt), 0.0f);
}

// Every clip and tune swings about zero: a sound that sits to one side of it pushes the whole mix off centre while it
// plays (the narrow pulses did: a shot's, the fanfares', the play music's lead), a thump at its start and end and less
// room before the limiter.
TEST(SoundBank, EveryClipAndTuneCentresOnZero) {
  for (const content::SoundRecipe& r : SoundNames()) {
    SCOPED_TRACE(r.name);
    const std::vector<float> samples = SynthesizeSound(r.name, r.streamed ? 22050 : kRate);
    ASSERT_FALSE(samples.empty());
    double sum = 0;
    for (float x : samples) sum += x;
    EXPECT_LE(std::abs(sum / static_cast<double>(samples.size())), 0.01 * Peak(samples));
  }
}

TEST(SoundBank, MusicLoopsAreWholeBarsAndWrapWithoutAClick) {
  struct Loop {
    const char* name;
    float minBpm, maxBpm;
  };
  const Loop loops[] = {{"Game_BGM", 120.0f, 150.0f}, {"Title_BGM", 60.0f, 119.0f}};
  for (const Loop& loop : loops) {
    const auto timing = MusicTiming(loop.name);
    ASSERT_TRUE(timing.has_value()) << loop.name;
    EXPECT_GE(timing->bpm, loop.minBpm) << loop.name;
    EXPECT_LE(timing->bpm, loop.maxBpm) << loop.name;
    EXPECT_GE(timing->bars, 8) << loop.name;
    EXPECT_LE(timing->bars, 16) << loop.name;
    EXPECT_EQ(timing->beatsPerBar, 4) << loop.name;

    for (int rate : {48000, 44100, 22050}) {
      SCOPED_TRACE(std::string(loop.name) + " at " + std::to_string(rate));
      const std::vector<float> samples = SynthesizeSound(loop.name, rate);
      const double barSamples = timing->beatsPerBar * 60.0 / timing->bpm * rate;
      ASSERT_NEAR(static_cast<double>(samples.size()), timing->bars * barSamples, 1.0);

      // The wrap joins the last sample to the first: every note and hit must have died away by the end, and the
      // start must rise from silence, or the join clicks once a loop.
      EXPECT_LT(std::abs(samples.front()), 0.002f);
      const auto lastHalfMillisecond = static_cast<std::size_t>(rate / 2000);
      EXPECT_LT(Peak(std::span<const float>(samples).last(lastHalfMillisecond)), 0.002f);

      // Every bar is playing: a pattern that ran short or a grid off by a bar would leave one quiet.
      for (int bar = 0; bar < timing->bars; ++bar) {
        const auto begin = static_cast<std::size_t>(bar * barSamples);
        const auto end = std::min(samples.size(), static_cast<std::size_t>((bar + 1) * barSamples));
        double energy = 0.0;
        for (std::size_t i = begin; i < end; ++i) energy += samples[i] * samples[i];
        EXPECT_GT(std::sqrt(energy / static_cast<double>(end - begin)), 0.03) << "bar " << bar;
      }
    }
  }
  // The title is the calmer of the two.
  EXPECT_LT(MusicTiming("Title_BGM")->bpm, MusicTiming("Game_BGM")->bpm);
}

TEST(SoundBank, PitchMovesTheWayTheClipSays) {
  struct Motion {
    const char* name;
    bool rising;
  };
  // The siren winds down; records, ranks and the start jingle climb.
  const Motion motions[] = {{"Siren", false}, {"newrecord", true}, {"rank3", true}, {"StartSe", true}};
  for (const Motion& motion : motions) {
    SCOPED_TRACE(motion.name);
    const std::vector<float> samples = SynthesizeSound(motion.name, kRate);
    const std::size_t third = samples.size() * 3 / 10;
    const std::span<const float> all(samples);
    const float opening = DominantHz(all.first(third), kRate);
    const float closing = DominantHz(all.last(third), kRate);
    if (motion.rising) {
      EXPECT_GT(closing, 1.5f * opening);
    } else {
      EXPECT_LT(closing, 0.6f * opening);
    }
  }
}

TEST(SoundBank, UnknownNamesAndBadRatesGiveNothing) {
  // Near misses of real names: lookups are exact and case-sensitive.
  for (const char* name : {"", "shot", "SHOT", "Shot ", " Shot", "UFO03", "game_bgm", "Title"}) {
    EXPECT_TRUE(SynthesizeSound(name, kRate).empty()) << '"' << name << '"';
    EXPECT_FALSE(MusicTiming(name).has_value()) << '"' << name << '"';
  }
  for (int rate : {0, -48000}) EXPECT_TRUE(SynthesizeSound("Shot", rate).empty()) << rate;
  EXPECT_FALSE(MusicTiming("Shot").has_value()) << "effects have no bar grid";
}

TEST(SoundBank, SameNameGivesTheSameSamplesWhateverCameBefore) {
  for (const content::SoundRecipe& recipe : SoundNames()) {
    SCOPED_TRACE(recipe.name);
    const std::vector<float> first = SynthesizeSound(recipe.name, kRate);
    // Something else in between, so hidden state carried from one clip to the next would show.
    SynthesizeSound("se_fireworks", kRate);
    EXPECT_EQ(SynthesizeSound(recipe.name, kRate), first);
  }
}

// A pulse of any width averages zero over whole cycles, as the other waves do, low or high.
TEST(SoundSynth, EveryWaveAveragesZeroOverWholeCycles) {
  using content::synth::Oscillator;
  using content::synth::Wave;
  struct Case {
    Wave wave;
    float duty;
  } cases[] = {{Wave::Square, 0.5f},  {Wave::Square, 0.25f}, {Wave::Square, 0.125f}, {Wave::Square, 0.8f},
               {Wave::Triangle, 0.5f}, {Wave::Saw, 0.5f},     {Wave::Sine, 0.5f}};
  for (const Case& c : cases)
    for (int period : {480, 16}) {  // 100 Hz and 3 kHz: whole cycles of samples
      SCOPED_TRACE(std::to_string(static_cast<int>(c.wave)) + " duty " + std::to_string(c.duty) + " period " +
                   std::to_string(period));
      Oscillator osc(c.wave, c.duty);
      const float hz = static_cast<float>(kRate) / static_cast<float>(period);
      double sum = 0, peak = 0;
      const int n = period * 50;
      for (int i = 0; i < n; ++i) {
        const float x = osc.Next(hz, kRate);
        sum += x;
        peak = std::max(peak, static_cast<double>(std::abs(x)));
      }
      EXPECT_GT(peak, 0.8) << "a wave, not silence";
      EXPECT_NEAR(sum / n, 0.0, 0.005);
    }
}

TEST(SoundSynth, NoteNamesAndNumbersMapOntoConcertPitch) {
  struct Case {
    const char* text;
    int midi;  // -1: not a note
  };
  const Case cases[] = {
      {"A4", 69},  {"C4", 60}, {"C#4", 61}, {"Db4", 61},  {"Bb1", 34}, {"B3", 59},  {"C-1", 0},
      {"G9", 127}, {"60", 60}, {"0", 0},    {"127", 127}, {"128", -1}, {"G#9", -1}, {"Cb-1", -1},
      {"c4", -1},  {"H4", -1}, {"C", -1},   {"C44", -1},  {"", -1},    {".", -1},   {"-", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(content::synth::NoteNumber(c.text), c.midi) << '"' << c.text << '"';

  EXPECT_FLOAT_EQ(content::synth::MidiToFrequency(69.0f), 440.0f);
  for (float midi : {21.0f, 57.0f, 60.0f, 100.0f}) {
    // Twelve semitones up is an octave, at every height.
    EXPECT_NEAR(content::synth::MidiToFrequency(midi + 12.0f) / content::synth::MidiToFrequency(midi), 2.0f, 1e-4f);
  }
}

TEST(SoundSynth, PatternsTileTheLoopAndNotesStayInsideTheirSteps) {
  using namespace content::synth;
  // 120 BPM at 48 kHz puts every sixteenth on exactly 6000 samples, so repeats can be compared sample for sample.
  constexpr std::size_t kStep = 6000;
  const StepGrid grid({.bpm = 120.0f, .stepsPerBeat = 4, .beatsPerBar = 4}, 2, kRate);
  ASSERT_EQ(grid.Steps(), 32);
  ASSERT_EQ(grid.Samples(), 32 * kStep);
  const Instrument square{.envelope = {.attack = 0.002f, .release = 0.01f}};
  std::vector<float> out(grid.Samples(), 0.0f);
  // A held A4, two rests: eight repeats fill the two bars.
  PlayNotes(out, grid, "A4 - | . .", square, kRate);

  const std::span<const float> all(out);
  const auto stepOf = [&](std::size_t step) { return all.subspan(step * kStep, kStep); };
  for (std::size_t repeat = 0; repeat < 8; ++repeat) {
    SCOPED_TRACE(repeat);
    const std::span<const float> first = all.first(4 * kStep);
    const std::span<const float> again = all.subspan(repeat * 4 * kStep, 4 * kStep);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again.begin())) << "every repeat plays the same";
    // The hold carries the note through its second step; the note is over before the rests begin.
    EXPECT_GT(Peak(stepOf(repeat * 4)), 0.9f);
    EXPECT_GT(Peak(stepOf(repeat * 4 + 1)), 0.9f);
    EXPECT_EQ(Peak(stepOf(repeat * 4 + 2)), 0.0f);
    EXPECT_EQ(Peak(stepOf(repeat * 4 + 3)), 0.0f);
  }
  EXPECT_NEAR(CrossingRate(stepOf(0), kRate), 2.0f * 440.0f, 10.0f);

  // Hand-written patterns fail loudly rather than play out of time or out of tune.
  for (const char* broken : {"A4 - .", "A4 - X .", "a4 - . ."}) {
    EXPECT_THROW(PlayNotes(out, grid, broken, square, kRate), std::invalid_argument) << broken;
  }
  EXPECT_THROW(PlayDrums(out, grid, "k . . x", DrumKit{}, kRate), std::invalid_argument);
}

}  // namespace
