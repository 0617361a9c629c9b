#include "content/sound/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace content::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Residual of a band-limited step, subtracted around each jump of a square or saw. `t` is the phase in cycles,
// `dt` the phase step per sample.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Fraction(double x) { return x - std::floor(x); }

// Fraction for a phase known to be in [0, 2), which is all an oscillator step can produce; this is the hot path.
double Wrap(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

std::size_t SampleCount(float seconds, int sampleRate) {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<std::size_t>(std::ceil(static_cast<double>(seconds) * sampleRate));
}

// Above this a one-pole filter does next to nothing, so it is skipped.
bool AudibleCutoff(float hz, int sampleRate) { return hz > 0.0f && hz < 0.45f * static_cast<float>(sampleRate); }

// ---- pattern parsing ----

struct Step {
  enum class Kind { Rest, Hold, Note, Drum } kind = Kind::Rest;
  int note = 0;   // MIDI number, for Kind::Note
  char drum = 0;  // for Kind::Drum
};

// Splits a pattern into steps once per loop, so the render loops below only index.
std::vector<Step> ParsePattern(std::string_view pattern, bool drums) {
  std::vector<Step> steps;
  std::size_t i = 0;
  while (i < pattern.size()) {
    while (i < pattern.size() && std::isspace(static_cast<unsigned char>(pattern[i]))) ++i;
    const std::size_t begin = i;
    while (i < pattern.size() && !std::isspace(static_cast<unsigned char>(pattern[i]))) ++i;
    const std::string_view token = pattern.substr(begin, i - begin);
    if (token.empty() || token == "|") continue;
    Step step;
    if (token == ".") {
      step.kind = Step::Kind::Rest;
    } else if (token == "-") {
      step.kind = drums ? Step::Kind::Rest : Step::Kind::Hold;
    } else if (drums && token.size() == 1 && std::string_view("ksho").find(token[0]) != std::string_view::npos) {
      step.kind = Step::Kind::Drum;
      step.drum = token[0];
    } else if (!drums && NoteNumber(token) >= 0) {
      step.kind = Step::Kind::Note;
      step.note = NoteNumber(token);
    } else {
      // Patterns are written by hand in the sound bank; a typo must fail loudly in the tests, not play a wrong note.
      throw std::invalid_argument("bad step in sound pattern: " + std::string(token));
    }
    steps.push_back(step);
  }
  return steps;
}

// A step missing from a bar would shift every bar after it; refusing patterns that do not tile the loop catches
// that at the first run.
void RequireWholeRepeats(const std::vector<Step>& steps, const StepGrid& grid) {
  if (!steps.empty() && grid.Steps() % static_cast<int>(steps.size()) != 0) {
    throw std::invalid_argument("sound pattern of " + std::to_string(steps.size()) + " steps does not tile a loop of " +
                                std::to_string(grid.Steps()));
  }
}

// The drum voices, tuned by ear for the small speakers of phones: the kick is mostly a pitch drop, the rest is noise.
Tone Kick(float gain) {
  Tone kick;
  kick.wave = Wave::Sine;
  kick.pitch = {160.0f, 45.0f, 0.06f};
  kick.envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.03f};
  kick.hold = 0.1f;
  kick.gain = gain;
  return kick;
}

Tone SnareBody(float gain) {
  Tone body;
  body.wave = Wave::Triangle;
  body.pitch = {240.0f, 160.0f, 0.04f};
  body.envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.02f};
  body.hold = 0.05f;
  body.gain = gain * 0.6f;
  return body;
}

NoiseHit SnareNoise(float gain, std::uint32_t seed) {
  NoiseHit noise;
  noise.seed = seed;
  noise.lowPass = {6000.0f, 6000.0f, 0.0f};
  noise.envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f};
  noise.hold = 0.09f;
  noise.gain = gain;
  return noise;
}

NoiseHit Hat(float gain, std::uint32_t seed, bool open) {
  NoiseHit hat;
  hat.seed = seed;
  hat.highPassHz = 7000.0f;
  hat.envelope = {.attack = 0.0005f, .decay = open ? 0.05f : 0.012f, .sustain = 0.0f, .release = 0.01f};
  hat.hold = open ? 0.1f : 0.03f;
  hat.gain = gain;
  return hat;
}

}  // namespace

// ---- oscillators ----

Oscillator::Oscillator(Wave wave, float duty) : wave_(wave), duty_(std::clamp(static_cast<double>(duty), 0.01, 0.99)) {}

float Oscillator::Next(float frequency, int sampleRate) {
  // Anything at or past Nyquist would only fold back as noise.
  const double dt = std::clamp(static_cast<double>(frequency) / sampleRate, 0.0, 0.49);
  const double p = phase_;
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(kTwoPi * p);
      break;
    case Wave::Triangle:
      out = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
      break;
    case Wave::Saw:
      out = 2.0 * p - 1.0 - PolyBlep(p, dt);
      break;
    case Wave::Square:
      // less its mean (2 duty - 1): a pulse narrower than half a cycle sat below zero, and every clip and tune
      // made with one carried that offset into the mix
      out = (p < duty_ ? 1.0 : -1.0) + 1.0 - 2.0 * duty_ + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1.0 - duty_), dt);
      break;
  }
  phase_ = Wrap(p + dt);
  return static_cast<float>(out);
}

Noise::Noise(std::uint32_t seed) : state_(seed * 0x9E3779B9u + 0x7F4A7C15u) {
  if (state_ == 0) state_ = 1;         // xorshift would stay at zero forever
  for (int i = 0; i < 4; ++i) Next();  // nearby seeds start out alike; a few rounds pull them apart
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Noise::Held(float rate, int sampleRate) {
  clock_ += std::max(0.0, static_cast<double>(rate) / sampleRate);
  if (clock_ >= 1.0) {
    clock_ = Fraction(clock_);
    held_ = Next();
  }
  return held_;
}

// ---- shapes over time ----

float Sweep::At(float t) const {
  if (from == to || !(seconds > 0.0f) || t >= seconds) return to;
  const float u = std::max(0.0f, t / seconds);
  if (glide == Glide::Linear) return from + (to - from) * u;
  return from * std::pow(to / from, u);
}

float Envelope::At(float t, float hold) const {
  const auto held = [this](float x) {
    if (x < attack) return x / attack;
    if (!(decay > 0.0f)) return sustain;
    return sustain + (1.0f - sustain) * std::exp(-(x - attack) / decay);
  };
  if (t < 0.0f) return 0.0f;
  if (t < hold) return held(t);
  if (!(release > 0.0f) || t >= hold + release) return 0.0f;
  return held(hold) * (1.0f - (t - hold) / release);
}

// ---- filters ----

void LowPass::SetCutoff(float hz, int sampleRate) {
  coefficient_ = 1.0f - static_cast<float>(std::exp(-kTwoPi * std::max(0.0f, hz) / sampleRate));
}

float LowPass::Process(float x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

void BandPass::SetBand(float centerHz, float q, int sampleRate) {
  const double fc = std::clamp(static_cast<double>(centerHz), 1.0, 0.49 * sampleRate);
  const double g = std::tan(std::numbers::pi * fc / sampleRate);
  const double k = 1.0 / std::max(0.1f, q);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  a1_ = static_cast<float>(a1);
  a2_ = static_cast<float>(g * a1);
  a3_ = static_cast<float>(g * g * a1);
}

float BandPass::Process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return v1;
}

// ---- voices ----

namespace {

// Pitch, envelope and filter settings move slowly next to the waves themselves, so they are worked out once every
// few samples and ramped in between: a third of a millisecond at 48 kHz, far below what the ear can follow, and it
// keeps exp/pow/sin out of the per-sample loop.
constexpr std::size_t kControlStep = 16;

float FrequencyAt(const Tone& tone, float t) {
  float frequency = tone.pitch.At(t);
  if (tone.vibratoHz > 0.0f && tone.vibratoSemitones != 0.0f) {
    frequency *= std::exp2(tone.vibratoSemitones / 12.0f * static_cast<float>(std::sin(kTwoPi * tone.vibratoHz * t)));
  }
  return frequency;
}

}  // namespace

ToneVoice::ToneVoice(const Tone& tone, int sampleRate, std::size_t limit)
    : tone_(tone),
      rate_(sampleRate),
      count_(std::min(limit, SampleCount(tone.Seconds(), sampleRate))),
      oscillator_(tone.wave, tone.duty),
      filtered_(AudibleCutoff(tone.lowPassHz, sampleRate)) {
  if (filtered_) filter_.SetCutoff(tone.lowPassHz, sampleRate);
  nextFrequency_ = FrequencyAt(tone, 0.0f);
  nextLevel_ = tone.gain * tone.envelope.At(0.0f, tone.hold);
}

void ToneVoice::Render(std::span<float> out) {
  const float rate = static_cast<float>(rate_);
  const std::size_t n = std::min(out.size(), count_ - at_);
  for (std::size_t k = 0; k < n; ++k, ++at_) {
    if (at_ % kControlStep == 0) {
      frequency_ = nextFrequency_;
      level_ = nextLevel_;
      const float next = static_cast<float>(at_ + kControlStep) / rate;
      nextFrequency_ = FrequencyAt(tone_, next);
      nextLevel_ = tone_.gain * tone_.envelope.At(next, tone_.hold);
      frequencyStep_ = (nextFrequency_ - frequency_) / kControlStep;
      levelStep_ = (nextLevel_ - level_) / kControlStep;
    }
    float x = oscillator_.Next(frequency_, rate_);
    if (filtered_) x = filter_.Process(x);
    out[k] += level_ * x;
    frequency_ += frequencyStep_;
    level_ += levelStep_;
  }
}

NoiseVoice::NoiseVoice(const NoiseHit& hit, int sampleRate, std::size_t limit)
    : hit_(hit),
      rate_(sampleRate),
      count_(std::min(limit, SampleCount(hit.Seconds(), sampleRate))),
      noise_(hit.seed),
      highPassed_(AudibleCutoff(hit.highPassHz, sampleRate)) {
  if (highPassed_) lowEnd_.SetCutoff(hit.highPassHz, sampleRate);
  nextLevel_ = hit.gain * hit.envelope.At(0.0f, hit.hold);
}

void NoiseVoice::Render(std::span<float> out) {
  const float rate = static_cast<float>(rate_);
  const std::size_t n = std::min(out.size(), count_ - at_);
  for (std::size_t k = 0; k < n; ++k, ++at_) {
    if (at_ % kControlStep == 0) {
      level_ = nextLevel_;
      const float now = static_cast<float>(at_) / rate;
      const float next = static_cast<float>(at_ + kControlStep) / rate;
      holdRate_ = hit_.rate.At(now);
      const float cutoff = hit_.lowPass.At(now);
      darkened_ = AudibleCutoff(cutoff, rate_);
      if (darkened_) lowPass_.SetCutoff(cutoff, rate_);
      nextLevel_ = hit_.gain * hit_.envelope.At(next, hit_.hold);
      levelStep_ = (nextLevel_ - level_) / kControlStep;
    }
    float x = noise_.Held(holdRate_, rate_);
    if (highPassed_) x -= lowEnd_.Process(x);
    if (darkened_) x = lowPass_.Process(x);
    out[k] += level_ * x;
    level_ += levelStep_;
  }
}

void AddTone(std::span<float> out, const Tone& tone, int sampleRate) {
  ToneVoice(tone, sampleRate, out.size()).Render(out);
}

void AddNoise(std::span<float> out, const NoiseHit& hit, int sampleRate) {
  NoiseVoice(hit, sampleRate, out.size()).Render(out);
}

namespace {

template <typename Sound>
Sound Fit(Sound sound, float seconds) {
  seconds = std::max(0.0f, seconds);
  if (sound.Seconds() <= seconds) return sound;
  sound.envelope.release = std::min(sound.envelope.release, seconds);
  sound.hold = seconds - sound.envelope.release;
  return sound;
}

}  // namespace

Tone FitWithin(Tone tone, float seconds) { return Fit(tone, seconds); }
NoiseHit FitWithin(NoiseHit hit, float seconds) { return Fit(hit, seconds); }

// ---- buffers ----

void MixInto(std::span<float> into, std::span<const float> from, float gain, std::size_t offset) {
  if (offset >= into.size()) return;
  const std::size_t count = std::min(from.size(), into.size() - offset);
  for (std::size_t i = 0; i < count; ++i) into[offset + i] += gain * from[i];
}

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::abs(x));
  return peak;
}

void SoftClip(std::span<float> samples, float drive) {
  for (float& x : samples) x = std::tanh(drive * x);
}

void Normalize(std::span<float> samples, float peak) {
  const float loudest = Peak(samples);
  if (!(loudest > 0.0f)) return;
  const float scale = peak / loudest;
  for (float& x : samples) x *= scale;
}

void FadeEdges(std::span<float> samples, std::size_t fadeIn, std::size_t fadeOut) {
  const std::size_t n = samples.size();
  fadeIn = std::min(fadeIn, n);
  fadeOut = std::min(fadeOut, n);
  for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  // The very last sample lands on zero, so a clip that is cut still stops silently.
  for (std::size_t i = 0; i < fadeOut; ++i) {
    samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

// ---- sequencer ----

float MidiToFrequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

int NoteNumber(std::string_view text) {
  if (text.empty()) return -1;
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    if (text.size() > 3) return -1;
    const int number = std::stoi(std::string(text));
    return number <= 127 ? number : -1;
  }
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text[0] < 'A' || text[0] > 'G') return -1;
  int semitone = kSemitoneOfLetter[text[0] - 'A'];
  std::size_t i = 1;
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
    semitone += text[i] == '#' ? 1 : -1;
    ++i;
  }
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == text.size() || text.size() - i > 1) return -1;  // one octave digit, -1 to 9
  if (text[i] < '0' || text[i] > '9') return -1;
  const int octave = negative ? -(text[i] - '0') : text[i] - '0';
  const int midi = (octave + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

StepGrid::StepGrid(const Tempo& tempo, int bars, int sampleRate)
    : steps_(std::max(0, bars * tempo.beatsPerBar * tempo.stepsPerBeat)),
      samples_(static_cast<std::size_t>(
          std::llround(std::max(0, bars * tempo.beatsPerBar) * 60.0 / tempo.bpm * sampleRate))) {}

std::size_t StepGrid::Start(int step) const {
  if (steps_ == 0) return 0;
  const auto clamped = static_cast<std::uint64_t>(std::clamp(step, 0, steps_));
  return static_cast<std::size_t>(clamped * samples_ / static_cast<std::uint64_t>(steps_));
}

void PlayNotes(Score& score, const StepGrid& grid, std::string_view pattern, const Instrument& instrument) {
  const std::vector<Step> steps = ParsePattern(pattern, false);
  RequireWholeRepeats(steps, grid);
  if (steps.empty()) return;
  const auto at = [&](int step) { return steps[static_cast<std::size_t>(step) % steps.size()]; };
  const float rate = static_cast<float>(score.sampleRate);
  int step = 0;
  while (step < grid.Steps()) {
    const Step current = at(step);
    if (current.kind != Step::Kind::Note) {
      ++step;  // a hold with no note before it (the loop's first step) is a rest
      continue;
    }
    int end = step + 1;
    while (end < grid.Steps() && at(end).kind == Step::Kind::Hold) ++end;
    const std::size_t begin = grid.Start(step);
    const std::size_t length = grid.Start(end) - begin;
    if (begin >= score.samples) break;
    if (length < 2) {
      step = end;  // only at absurdly low sample rates: nothing to hear
      continue;
    }

    Tone tone;
    tone.wave = instrument.wave;
    tone.duty = instrument.duty;
    const float frequency = MidiToFrequency(static_cast<float>(current.note + instrument.transpose));
    tone.pitch = {frequency, frequency, 0.0f};
    tone.vibratoHz = instrument.vibratoHz;
    tone.vibratoSemitones = instrument.vibratoSemitones;
    tone.envelope = instrument.envelope;
    tone.gain = instrument.gain;
    tone.lowPassHz = instrument.lowPassHz;
    tone.hold = 1e9f;  // FitWithin below places the release at the end of the note
    // One sample short, so the release reaches zero on the note's last sample rather than just after it.
    tone = FitWithin(tone, static_cast<float>(length - 1) / rate);
    Score::Event e;
    e.start = begin;
    e.limit = std::min(length, score.samples - begin);
    e.tone = tone;
    score.events.push_back(e);
    step = end;
  }
}

void PlayDrums(Score& score, const StepGrid& grid, std::string_view pattern, const DrumKit& kit) {
  const std::vector<Step> steps = ParsePattern(pattern, true);
  RequireWholeRepeats(steps, grid);
  if (steps.empty()) return;
  const std::size_t loopEnd = std::min(score.samples, grid.Samples());
  const float rate = static_cast<float>(score.sampleRate);
  for (int step = 0; step < grid.Steps(); ++step) {
    const Step current = steps[static_cast<std::size_t>(step) % steps.size()];
    if (current.kind != Step::Kind::Drum) continue;
    const std::size_t begin = grid.Start(step);
    if (begin >= loopEnd) break;
    const std::size_t rest = loopEnd - begin;
    const float room = static_cast<float>(rest - 1) / rate;
    // Every hit gets its own noise, or a bar of hats would be one sound repeated.
    const std::uint32_t seed = kit.seed + static_cast<std::uint32_t>(step) * 7919u;
    Score::Event e;
    e.start = begin;
    e.limit = rest;
    const auto tone = [&](const Tone& t) {
      e.noise = false;
      e.tone = FitWithin(t, room);
      score.events.push_back(e);
    };
    const auto noise = [&](const NoiseHit& h) {
      e.noise = true;
      e.hit = FitWithin(h, room);
      score.events.push_back(e);
    };
    switch (current.drum) {
      case 'k':
        tone(Kick(kit.kickGain));
        break;
      case 's':
        tone(SnareBody(kit.snareGain));
        noise(SnareNoise(kit.snareGain, seed));
        break;
      case 'h':
      case 'o':
        noise(Hat(kit.hatGain, seed, current.drum == 'o'));
        break;
      default:
        break;
    }
  }
}

void Render(const Score& score, std::span<float> out) {
  for (const Score::Event& e : score.events) {
    if (e.start >= out.size()) continue;
    const std::span<float> rest = out.subspan(e.start, std::min(e.limit, out.size() - e.start));
    if (e.noise) {
      AddNoise(rest, e.hit, score.sampleRate);
    } else {
      AddTone(rest, e.tone, score.sampleRate);
    }
  }
}

namespace {
// A score of `out`'s length at `sampleRate`, for the span forms below.
Score ScoreFor(std::span<float> out, int sampleRate) {
  Score score;
  score.samples = out.size();
  score.sampleRate = sampleRate;
  return score;
}
}  // namespace

void PlayNotes(std::span<float> out, const StepGrid& grid, std::string_view pattern, const Instrument& instrument,
               int sampleRate) {
  Score score = ScoreFor(out, sampleRate);
  PlayNotes(score, grid, pattern, instrument);
  Render(score, out);
}

void PlayDrums(std::span<float> out, const StepGrid& grid, std::string_view pattern, const DrumKit& kit,
               int sampleRate) {
  Score score = ScoreFor(out, sampleRate);
  PlayDrums(score, grid, pattern, kit);
  Render(score, out);
}

ScorePlayer::ScorePlayer(Score score, float gain) : score_(std::move(score)), gain_(gain) {
  order_.resize(score_.events.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(),
                   [this](std::size_t a, std::size_t b) { return score_.events[a].start < score_.events[b].start; });
  // room for the most that ever sound at once, so that playing never allocates
  std::vector<std::size_t> ends;
  std::size_t most = 0;
  for (std::size_t i : order_) {
    const Score::Event& e = score_.events[i];
    ends.erase(std::remove_if(ends.begin(), ends.end(), [&](std::size_t end) { return end <= e.start; }), ends.end());
    ends.push_back(e.start + e.limit);
    most = std::max(most, ends.size());
  }
  playing_.reserve(most);
}

void ScorePlayer::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (score_.samples == 0) return;
  std::size_t done = 0;
  while (done < out.size()) {
    while (next_ < order_.size() && score_.events[order_[next_]].start <= at_) {
      const Score::Event& e = score_.events[order_[next_++]];
      playing_.push_back({e.noise, ToneVoice(e.tone, score_.sampleRate, e.noise ? 0 : e.limit),
                          NoiseVoice(e.hit, score_.sampleRate, e.noise ? e.limit : 0)});
    }
    // up to the next event's start, the loop's end or the end of `out`
    std::size_t n = std::min(out.size() - done, score_.samples - at_);
    if (next_ < order_.size()) n = std::min(n, score_.events[order_[next_]].start - at_);
    const std::span<float> piece = out.subspan(done, n);
    for (Playing& p : playing_) {
      if (p.noise) {
        p.hit.Render(piece);
      } else {
        p.tone.Render(piece);
      }
    }
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [](const Playing& p) { return p.done(); }),
                   playing_.end());
    done += n;
    at_ += n;
    if (at_ == score_.samples) {
      // nothing rings past the loop's end: round again from its first event
      at_ = 0;
      next_ = 0;
      playing_.clear();
    }
  }
  for (float& x : out) x *= gain_;
}

}  // namespace content::synth
