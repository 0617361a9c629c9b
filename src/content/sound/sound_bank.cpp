#include "content/sound/sound_bank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "content/sound/music.h"
#include "content/sound/synth.h"
#include "core/sound_names.h"

namespace content {

namespace {

using synth::AddNoise;
using synth::AddTone;
using synth::Envelope;
using synth::MidiToFrequency;
using synth::NoiseHit;
using synth::Tone;
using synth::Wave;

using music::kMadePeak;
// A hair of fade on every effect's tail, in case a layer is still ringing when its buffer ends.
constexpr float kEffectTailSeconds = 0.002f;

std::size_t Samples(float seconds, int sampleRate) {
  return static_cast<std::size_t>(std::ceil(static_cast<double>(seconds) * sampleRate));
}

std::vector<float> Silence(float seconds, int sampleRate) {
  return std::vector<float>(Samples(seconds, sampleRate), 0.0f);
}

// The part of `clip` from `seconds` on, for layers that come in later.
std::span<float> From(std::span<float> clip, float seconds, int sampleRate) {
  const std::size_t start = std::min(clip.size(), Samples(seconds, sampleRate));
  return clip.subspan(start);
}

std::vector<float> FinishEffect(std::vector<float> clip, int sampleRate) {
  synth::Normalize(clip, kMadePeak);
  synth::FadeEdges(clip, 0, Samples(kEffectTailSeconds, sampleRate));
  return clip;
}

// A clip of `loopSeconds` that repeats seamlessly: made a little longer, its overhang is faded into its start, so the
// sample after the last is the one that follows it in the sound.
std::vector<float> Looped(std::vector<float> longer, float loopSeconds, int sampleRate) {
  const std::size_t loop = std::min(longer.size(), Samples(loopSeconds, sampleRate));
  const std::size_t overlap = longer.size() - loop;
  for (std::size_t i = 0; i < overlap && i < loop; ++i) {
    const float in = static_cast<float>(i) / static_cast<float>(overlap);
    longer[i] = longer[i] * in + longer[loop + i] * (1.0f - in);
  }
  longer.resize(loop);
  synth::Normalize(longer, kMadePeak);
  return longer;
}

Tone Note(Wave wave, float frequency, float hold, Envelope envelope, float gain) {
  Tone tone;
  tone.wave = wave;
  tone.pitch = {frequency, frequency, 0.0f};
  tone.hold = hold;
  tone.envelope = envelope;
  tone.gain = gain;
  return tone;
}

// ---- effects ----

// The syringe's squirt: a pew that drops fast, with a wet hiss on the front.
std::vector<float> Shot(int rate) {
  std::vector<float> clip = Silence(0.2f, rate);
  Tone pew;
  pew.duty = 0.25f;
  pew.pitch = {1500.0f, 260.0f, 0.14f};
  pew.envelope = {.attack = 0.001f, .decay = 0.07f, .sustain = 0.0f, .release = 0.04f};
  pew.hold = 0.14f;
  AddTone(clip, pew, rate);

  NoiseHit squirt;
  squirt.seed = 11;
  squirt.lowPass = {9000.0f, 2000.0f, 0.06f};
  squirt.highPassHz = 1500.0f;
  squirt.envelope = {.attack = 0.001f, .decay = 0.025f, .sustain = 0.0f, .release = 0.02f};
  squirt.hold = 0.04f;
  squirt.gain = 0.5f;
  AddNoise(clip, squirt, rate);
  return FinishEffect(std::move(clip), rate);
}

// A good fish pops: an upward flick, then a two-note blip a fifth apart.
std::vector<float> Hit(int rate) {
  std::vector<float> clip = Silence(0.16f, rate);
  Tone pop;
  pop.wave = Wave::Sine;
  pop.pitch = {500.0f, 1400.0f, 0.02f};
  pop.envelope = {.attack = 0.001f, .decay = 0.025f, .sustain = 0.0f, .release = 0.015f};
  pop.hold = 0.03f;
  pop.gain = 0.9f;
  AddTone(clip, pop, rate);

  Tone first = Note(Wave::Square, MidiToFrequency(88), 0.035f, {.attack = 0.001f, .release = 0.005f}, 0.5f);
  first.duty = 0.25f;
  AddTone(clip, first, rate);
  Tone second = Note(Wave::Square, MidiToFrequency(95), 0.06f,
                     {.attack = 0.001f, .decay = 0.04f, .sustain = 0.0f, .release = 0.03f}, 0.6f);
  second.duty = 0.25f;
  AddTone(From(clip, 0.035f, rate), second, rate);
  return FinishEffect(std::move(clip), rate);
}

// A spiky fish shrugs the shot off: low, muffled and a little buzzy, the opposite of Hit.
std::vector<float> TherOutDed(int rate) {
  std::vector<float> clip = Silence(0.3f, rate);
  Tone buzz;
  buzz.pitch = {150.0f, 85.0f, 0.2f};
  buzz.lowPassHz = 700.0f;
  buzz.envelope = {.attack = 0.002f, .decay = 0.09f, .sustain = 0.0f, .release = 0.05f};
  buzz.hold = 0.22f;
  AddTone(clip, buzz, rate);

  Tone bonk;
  bonk.wave = Wave::Triangle;
  bonk.pitch = {220.0f, 70.0f, 0.06f};
  bonk.envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.0f, .release = 0.03f};
  bonk.hold = 0.06f;
  bonk.gain = 0.8f;
  AddTone(clip, bonk, rate);

  NoiseHit thud;
  thud.seed = 13;
  thud.lowPass = {1200.0f, 1200.0f, 0.0f};
  thud.envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.0f, .release = 0.02f};
  thud.hold = 0.03f;
  thud.gain = 0.25f;
  AddNoise(clip, thud, rate);
  synth::SoftClip(clip, 1.5f);
  return FinishEffect(std::move(clip), rate);
}

// A fish got away: a wail falling two octaves, wobbling like an old siren winding down.
std::vector<float> Siren(int rate) {
  std::vector<float> clip = Silence(0.75f, rate);
  Tone wail;
  wail.pitch = {1300.0f, 320.0f, 0.7f};
  wail.vibratoHz = 9.0f;
  wail.vibratoSemitones = 0.6f;
  wail.envelope = {.attack = 0.02f, .release = 0.18f};
  wail.hold = 0.55f;
  wail.lowPassHz = 3500.0f;
  wail.gain = 0.7f;
  AddTone(clip, wail, rate);
  Tone body = wail;
  body.wave = Wave::Triangle;
  body.lowPassHz = 0.0f;
  body.gain = 0.6f;
  AddTone(clip, body, rate);
  return FinishEffect(std::move(clip), rate);
}

// The poison puffer was shot: a cartoon "oh no". A buzzing saw through the formants of "o", two syllables falling,
// the "n" hummed through the nose.
std::vector<float> SeVoice(int rate) {
  constexpr float kOhStart = 0.0f, kOhHold = 0.24f;
  constexpr float kNoStart = 0.34f, kNoHold = 0.26f;
  constexpr float kNasalSeconds = 0.06f;
  const synth::Sweep ohPitch{290.0f, 250.0f, 0.3f};
  const synth::Sweep noPitch{270.0f, 150.0f, 0.38f};
  const Envelope ohLevel{.attack = 0.03f, .release = 0.06f};
  const Envelope noLevel{.attack = 0.04f, .release = 0.12f};

  std::vector<float> clip = Silence(0.72f, rate);
  synth::Oscillator buzz(Wave::Saw);
  synth::BandPass formant1, formant2, formant3;
  formant1.SetBand(520.0f, 6.0f, rate);
  formant2.SetBand(880.0f, 8.0f, rate);
  formant3.SetBand(2500.0f, 10.0f, rate);
  synth::LowPass nose;
  nose.SetCutoff(350.0f, rate);
  for (std::size_t i = 0; i < clip.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const bool second = t >= kNoStart - 0.02f;
    float pitch = second ? noPitch.At(t - kNoStart) : ohPitch.At(t - kOhStart);
    // The wobble grows through the "no", which is what makes it sound sorry for itself.
    const float wobble = second ? 0.1f + 0.5f * std::min(1.0f, (t - kNoStart) / 0.3f) : 0.1f;
    pitch *= std::exp2(wobble / 12.0f * std::sin(2.0f * std::numbers::pi_v<float> * 5.5f * t));
    const float x = buzz.Next(pitch, rate);
    const float vowel = formant1.Process(x) + 0.6f * formant2.Process(x) + 0.15f * formant3.Process(x);
    const float hum = 0.5f * nose.Process(x);
    const float nasal = std::clamp(1.0f - (t - kNoStart) / kNasalSeconds, 0.0f, 1.0f) * (second ? 1.0f : 0.0f);
    const float level = ohLevel.At(t - kOhStart, kOhHold) + noLevel.At(t - kNoStart, kNoHold);
    clip[i] = level * ((1.0f - nasal) * vowel + nasal * hum);
  }
  return FinishEffect(std::move(clip), rate);
}

// The big UFO: a warble of ten even wobbles that hums on for as long as the UFO is on screen.
std::vector<float> Ufo(int rate) {
  constexpr float kSeconds = 1.6f;
  constexpr float kWobbleHz = 6.25f;  // ten whole wobbles in kSeconds
  constexpr float kOverhang = 0.12f;  // faded into the start so the loop has no seam
  std::vector<float> clip = Silence(kSeconds + kOverhang, rate);
  Tone warble = Note(Wave::Square, 520.0f, kSeconds + kOverhang, {.attack = 0.001f, .release = 0.001f}, 0.6f);
  warble.vibratoHz = kWobbleHz;
  warble.vibratoSemitones = 5.0f;
  warble.lowPassHz = 2500.0f;
  AddTone(clip, warble, rate);
  Tone core = warble;
  core.wave = Wave::Sine;
  core.lowPassHz = 0.0f;
  core.gain = 0.5f;
  AddTone(clip, core, rate);
  Tone overtone = warble;
  overtone.wave = Wave::Triangle;
  overtone.pitch = {780.0f, 780.0f, 0.0f};
  overtone.lowPassHz = 0.0f;
  overtone.gain = 0.3f;
  AddTone(clip, overtone, rate);
  return Looped(std::move(clip), kSeconds, rate);
}

// The small darting UFO: the same idea an octave up and twice as nervous, with a detuned twin for shimmer.
std::vector<float> Ufo02(int rate) {
  constexpr float kSeconds = 0.8f;
  constexpr float kWobbleHz = 12.5f;  // ten whole wobbles again
  constexpr float kOverhang = 0.08f;
  std::vector<float> clip = Silence(kSeconds + kOverhang, rate);
  Tone warble = Note(Wave::Square, 1250.0f, kSeconds + kOverhang, {.attack = 0.001f, .release = 0.001f}, 0.5f);
  warble.duty = 0.25f;
  warble.vibratoHz = kWobbleHz;
  warble.vibratoSemitones = 4.0f;
  warble.lowPassHz = 5000.0f;
  AddTone(clip, warble, rate);
  Tone twin = warble;
  twin.duty = 0.5f;
  twin.pitch = {1257.0f, 1257.0f, 0.0f};
  twin.gain = 0.35f;
  AddTone(clip, twin, rate);
  Tone sparkle = warble;
  sparkle.wave = Wave::Triangle;
  sparkle.pitch = {2500.0f, 2500.0f, 0.0f};
  sparkle.lowPassHz = 0.0f;
  sparkle.gain = 0.2f;
  AddTone(clip, sparkle, rate);
  return Looped(std::move(clip), kSeconds, rate);
}

// The UFO goes down: crunchy noise getting darker and slower, over a tone falling out of the sky.
std::vector<float> UfoHit(int rate) {
  std::vector<float> clip = Silence(0.6f, rate);
  NoiseHit blast;
  blast.seed = 21;
  blast.rate = {12000.0f, 900.0f, 0.5f};
  blast.lowPass = {8000.0f, 400.0f, 0.55f};
  blast.envelope = {.attack = 0.001f, .decay = 0.18f, .sustain = 0.0f, .release = 0.06f};
  blast.hold = 0.54f;
  AddNoise(clip, blast, rate);

  Tone fall;
  fall.pitch = {900.0f, 60.0f, 0.5f};
  fall.envelope = {.attack = 0.001f, .decay = 0.2f, .sustain = 0.0f, .release = 0.05f};
  fall.hold = 0.5f;
  fall.gain = 0.6f;
  fall.lowPassHz = 3000.0f;
  AddTone(clip, fall, rate);

  Tone thump;
  thump.wave = Wave::Sine;
  thump.pitch = {120.0f, 40.0f, 0.2f};
  thump.envelope = {.attack = 0.001f, .decay = 0.12f, .sustain = 0.0f, .release = 0.05f};
  thump.hold = 0.3f;
  thump.gain = 0.8f;
  AddTone(clip, thump, rate);
  synth::SoftClip(clip, 2.0f);
  return FinishEffect(std::move(clip), rate);
}

// Quick rising notes, each a square with a softer triangle an octave down; shared by the fanfares.
void Arpeggio(std::span<float> into, std::initializer_list<int> notes, float spacing, float gain, int rate) {
  float start = 0.0f;
  for (int note : notes) {
    const float frequency = MidiToFrequency(static_cast<float>(note));
    const Envelope pluck{.attack = 0.002f, .decay = 0.08f, .sustain = 0.35f, .release = 0.03f};
    Tone lead = Note(Wave::Square, frequency, spacing - 0.005f, pluck, gain);
    lead.duty = 0.25f;
    AddTone(into.subspan(std::min(into.size(), Samples(start, rate))), lead, rate);
    Tone under = Note(Wave::Triangle, frequency * 0.5f, spacing - 0.005f, pluck, gain * 0.55f);
    AddTone(into.subspan(std::min(into.size(), Samples(start, rate))), under, rate);
    start += spacing;
  }
}

// A new best score: C major climbing two octaves, landing on a held, shaking top note over the chord.
std::vector<float> NewRecord(int rate) {
  constexpr float kSpacing = 0.075f;
  constexpr float kTopAt = 5 * kSpacing;
  std::vector<float> clip = Silence(0.95f, rate);
  Arpeggio(clip, {72, 76, 79, 84, 88}, kSpacing, 0.7f, rate);
  Tone top = Note(Wave::Square, MidiToFrequency(91), 0.35f,
                  {.attack = 0.003f, .decay = 0.25f, .sustain = 0.4f, .release = 0.2f}, 0.7f);
  top.duty = 0.25f;
  top.vibratoHz = 6.0f;
  top.vibratoSemitones = 0.25f;
  AddTone(From(clip, kTopAt, rate), top, rate);
  Tone chordRoot = Note(Wave::Triangle, MidiToFrequency(84), 0.35f,
                        {.attack = 0.003f, .decay = 0.3f, .sustain = 0.3f, .release = 0.2f}, 0.35f);
  AddTone(From(clip, kTopAt, rate), chordRoot, rate);
  Tone chordThird = chordRoot;
  chordThird.wave = Wave::Square;
  chordThird.pitch = {MidiToFrequency(88), MidiToFrequency(88), 0.0f};
  chordThird.gain = 0.2f;
  AddTone(From(clip, kTopAt, rate), chordThird, rate);
  return FinishEffect(std::move(clip), rate);
}

// A ranking place: the short cousin of the record fanfare, three notes and a ding.
std::vector<float> Rank3(int rate) {
  constexpr float kSpacing = 0.06f;
  constexpr float kDingAt = 3 * kSpacing;
  std::vector<float> clip = Silence(0.4f, rate);
  Arpeggio(clip, {79, 84, 88}, kSpacing, 0.6f, rate);
  const Envelope ring{.attack = 0.002f, .decay = 0.12f, .sustain = 0.0f, .release = 0.1f};
  Tone ding = Note(Wave::Sine, MidiToFrequency(91), 0.12f, ring, 0.8f);
  AddTone(From(clip, kDingAt, rate), ding, rate);
  Tone edge = Note(Wave::Square, MidiToFrequency(91), 0.12f, ring, 0.35f);
  edge.duty = 0.125f;
  AddTone(From(clip, kDingAt, rate), edge, rate);
  return FinishEffect(std::move(clip), rate);
}

// A rocket bursts far off: a soft, dark pop and a few crackles thinning out as the sparks fall. The display sends
// them up several a second, so each is quiet and short, and the takes differ in pitch, darkness and level: a run of
// them sounds like fireworks, not like a wall of noise.
struct FireworkTake {
  float thumpHz;
  float darkHz;  // where the pop's low-pass ends
  int crackles;
  float gain;
};
constexpr FireworkTake kFireworkTakes[] = {
    {140.0f, 200.0f, 12, 1.0f},
    {110.0f, 160.0f, 9, 0.75f},
    {175.0f, 260.0f, 14, 0.85f},
    {125.0f, 180.0f, 7, 0.65f},
};
constexpr float kFireworkSeconds = 0.6f;

void FireworkTakeInto(std::span<float> clip, const FireworkTake& take, std::uint32_t seed, int rate) {
  constexpr float kCrackleFrom = 0.07f, kCrackleTo = 0.5f;
  NoiseHit pop;
  pop.seed = seed;
  pop.rate = {2400.0f, 500.0f, 0.25f};
  pop.lowPass = {1400.0f, take.darkHz, 0.3f};
  pop.envelope = {.attack = 0.003f, .decay = 0.09f, .sustain = 0.0f, .release = 0.08f};
  pop.hold = 0.3f;
  pop.gain = 0.7f;
  AddNoise(clip, pop, rate);

  Tone thump;
  thump.wave = Wave::Sine;
  thump.pitch = {take.thumpHz, take.thumpHz * 0.3f, 0.14f};
  thump.envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.0f, .release = 0.05f};
  thump.hold = 0.18f;
  AddTone(clip, thump, rate);

  // Where the crackles fall is random but seeded, so the clip is the same on every start.
  synth::Noise scatter(seed + 6u);
  for (int i = 0; i < take.crackles; ++i) {
    const float u = 0.5f + 0.5f * scatter.Next();
    // Squaring bunches the crackles up early, the way a burst of sparks dies out.
    const float at = kCrackleFrom + (kCrackleTo - kCrackleFrom) * u * u;
    NoiseHit crackle;
    crackle.seed = seed * 100u + static_cast<std::uint32_t>(i);
    crackle.highPassHz = 2500.0f;
    crackle.lowPass = {7000.0f, 7000.0f, 0.0f};
    crackle.envelope = {.attack = 0.0005f, .decay = 0.003f, .sustain = 0.0f, .release = 0.003f};
    crackle.hold = 0.002f + 0.003f * (0.5f + 0.5f * scatter.Next());
    crackle.gain = 0.35f * (1.0f - 0.7f * (at - kCrackleFrom) / (kCrackleTo - kCrackleFrom));
    AddNoise(From(clip, at, rate), crackle, rate);
  }
  synth::Normalize(clip, take.gain);
  synth::FadeEdges(clip, 0, Samples(kEffectTailSeconds, rate));
}

std::vector<float> SeFireworks(int rate) {
  const std::size_t each = Samples(kFireworkSeconds, rate);
  std::vector<float> clip(each * std::size(kFireworkTakes), 0.0f);
  std::uint32_t seed = 31;
  for (std::size_t t = 0; t < std::size(kFireworkTakes); ++t, seed += 2)
    FireworkTakeInto(std::span<float>(clip).subspan(t * each, each), kFireworkTakes[t], seed, rate);
  return clip;
}

// A soft tap on the UI: a rounded blip with the faintest click in front.
std::vector<float> Touch(int rate) {
  std::vector<float> clip = Silence(0.07f, rate);
  Tone blip;
  blip.wave = Wave::Sine;
  blip.pitch = {1800.0f, 1100.0f, 0.04f};
  blip.envelope = {.attack = 0.001f, .decay = 0.018f, .sustain = 0.0f, .release = 0.02f};
  blip.hold = 0.045f;
  AddTone(clip, blip, rate);
  NoiseHit click;
  click.seed = 41;
  click.lowPass = {6000.0f, 6000.0f, 0.0f};
  click.envelope = {.attack = 0.0002f, .release = 0.002f};
  click.hold = 0.003f;
  click.gain = 0.4f;
  AddNoise(clip, click, rate);
  return FinishEffect(std::move(clip), rate);
}

// A button going down: a short high note stepping down, muffled a little.
std::vector<float> Push(int rate) {
  std::vector<float> clip = Silence(0.12f, rate);
  Tone press = Note(Wave::Square, MidiToFrequency(83), 0.035f, {.attack = 0.001f, .release = 0.005f}, 0.6f);
  press.lowPassHz = 4000.0f;
  AddTone(clip, press, rate);
  Tone settle;
  settle.pitch = {700.0f, 640.0f, 0.03f};
  settle.envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.0f, .release = 0.03f};
  settle.hold = 0.05f;
  settle.gain = 0.7f;
  settle.lowPassHz = 4000.0f;
  AddTone(From(clip, 0.04f, rate), settle, rate);
  return FinishEffect(std::move(clip), rate);
}

// One beat of a countdown: a plain, steady A5.
std::vector<float> StartCount(int rate) {
  std::vector<float> clip = Silence(0.2f, rate);
  const Envelope flat{.attack = 0.003f, .release = 0.03f};
  AddTone(clip, Note(Wave::Square, MidiToFrequency(81), 0.15f, flat, 0.8f), rate);
  AddTone(clip, Note(Wave::Triangle, MidiToFrequency(81), 0.15f, flat, 0.4f), rate);
  return FinishEffect(std::move(clip), rate);
}

// Off we go: a run up the C chord to a ringing top G, over a low C.
std::vector<float> StartSe(int rate) {
  constexpr float kSpacing = 0.07f;
  std::vector<float> clip = Silence(0.62f, rate);
  Arpeggio(clip, {72, 79, 84, 88}, kSpacing, 0.6f, rate);
  Tone top = Note(Wave::Square, MidiToFrequency(91), 0.18f,
                  {.attack = 0.002f, .decay = 0.15f, .sustain = 0.4f, .release = 0.15f}, 0.6f);
  top.duty = 0.25f;
  AddTone(From(clip, 4 * kSpacing, rate), top, rate);
  AddTone(clip,
          Note(Wave::Triangle, MidiToFrequency(60), 0.45f,
               {.attack = 0.005f, .decay = 0.3f, .sustain = 0.3f, .release = 0.15f}, 0.5f),
          rate);
  return FinishEffect(std::move(clip), rate);
}

// ---- music ----

using music::kGameLoop;
using music::kTitleLoop;
using music::GameScore;
using music::TitleScore;
using music::AmbienceRound;
using music::AmbienceStream;

// The whole loop at once, at full scale.
template <synth::Score (*Write)(int)>
std::vector<float> Music(int rate) {
  const synth::Score score = Write(rate);
  std::vector<float> loop(score.samples, 0.0f);
  synth::Render(score, loop);
  synth::Normalize(loop, kMadePeak);
  return loop;
}

// ---- the table ----

using Maker = std::vector<float> (*)(int sampleRate);

struct Clip {
  SoundRecipe recipe;
  Maker make;
  LoopTiming timing;  // bars == 0 for effects
  synth::Score (*score)(int sampleRate) = nullptr;  // music: the loop written down, to be played as it is heard
  std::unique_ptr<synth::Stream> (*stream)(int sampleRate, float gain) = nullptr;  // any other streamed sound
};

// The levels add up: the music at a quarter leaves room for a shot, two hits and a hum on top of it without reaching full
// scale (a test mixes a busy minute to hold this). The record fanfare is the loudest thing on the result screen.
constexpr float kMusicLevel = 0.25f;
constexpr float kAmbienceLevel = 0.1f;
constexpr Clip kClips[] = {
    {{game::sound::SHOT, false, 0.34f}, Shot, {}},
    {{game::sound::HIT, false, 0.38f}, Hit, {}},
    {{game::sound::THREE_OUT, false, 0.36f}, TherOutDed, {}},
    {{game::sound::SIREN, false, 0.34f}, Siren, {}},
    {{game::sound::VOICE, false, 0.55f}, SeVoice, {}},
    {{game::sound::UFO, false, 0.15f, true}, Ufo, {}},
    {{game::sound::UFO02, false, 0.14f, true}, Ufo02, {}},
    {{game::sound::UFO_HIT, false, 0.42f}, UfoHit, {}},
    {{game::sound::NEW_RECORD, false, 0.6f}, NewRecord, {}},
    {{game::sound::RANK3, false, 0.45f}, Rank3, {}},
    {{game::sound::FIREWORKS, false, 0.24f, false, 2, static_cast<int>(std::size(kFireworkTakes))}, SeFireworks, {}},
    {{game::sound::TOUCH, false, 0.35f}, Touch, {}},
    {{game::sound::PUSH, false, 0.35f}, Push, {}},
    {{game::sound::START_COUNT, false, 0.4f}, StartCount, {}},
    {{game::sound::START, false, 0.45f}, StartSe, {}},
    {{game::sound::GAME_BGM, true, kMusicLevel, false, 0, 1, true}, Music<GameScore>, kGameLoop, GameScore},
    {{game::sound::TITLE_BGM, true, kMusicLevel, false, 0, 1, true}, Music<TitleScore>, kTitleLoop, TitleScore},
    // well under the music: it is heard where nothing else plays
    {{game::sound::AMBIENCE, false, kAmbienceLevel, true, 1, 1, true}, AmbienceRound, {}, nullptr, AmbienceStream},
};

// The public list is read out of kClips, so a name and its recipe can never drift apart.
constexpr auto kRecipes = [] {
  std::array<SoundRecipe, std::size(kClips)> recipes{};
  for (std::size_t i = 0; i < recipes.size(); ++i) recipes[i] = kClips[i].recipe;
  return recipes;
}();

const Clip* Find(std::string_view name) {
  for (const Clip& clip : kClips) {
    if (name == clip.recipe.name) return &clip;
  }
  return nullptr;
}

}  // namespace

std::span<const SoundRecipe> SoundNames() { return kRecipes; }

std::vector<float> SynthesizeSound(std::string_view name, int sampleRate) {
  const Clip* clip = Find(name);
  if (clip == nullptr || sampleRate <= 0) return {};
  std::vector<float> samples = clip->make(sampleRate);
  synth::Normalize(samples, clip->recipe.level);
  return samples;
}

std::unique_ptr<synth::Stream> StreamSound(std::string_view name, int sampleRate, float gain) {
  const Clip* clip = Find(name);
  if (clip == nullptr || sampleRate <= 0) return nullptr;
  if (clip->score) return std::make_unique<synth::ScorePlayer>(clip->score(sampleRate), gain);
  if (clip->stream) return clip->stream(sampleRate, gain);
  return nullptr;
}

StreamGainSearch::StreamGainSearch(std::string_view name, int sampleRate) {
  const Clip* clip = Find(name);
  if (clip == nullptr || !clip->recipe.streamed || sampleRate <= 0) return;
  stream_ = StreamSound(name, sampleRate, 1.0f);
  level_ = clip->recipe.level;
  // one round: the length SynthesizeSound gives it
  length_ = static_cast<std::size_t>(std::lround(SoundSeconds(name) * sampleRate));
  piece_.resize(4096);
}

StreamGainSearch::~StreamGainSearch() = default;

bool StreamGainSearch::Step(int pieces) {
  for (int n = 0; n < pieces && !done(); ++n) {
    const std::span<float> part = std::span<float>(piece_).first(std::min(piece_.size(), length_ - done_));
    stream_->Render(part);
    peak_ = std::max(peak_, synth::Peak(part));
    done_ += part.size();
  }
  return done();
}

float StreamGainSearch::gain() const { return done() && peak_ > 0.0f ? level_ / peak_ : 0.0f; }

float StreamGain(std::string_view name, int sampleRate) {
  StreamGainSearch search(name, sampleRate);
  while (!search.Step(64)) {
  }
  return search.gain();
}

double SoundSeconds(std::string_view name) {
  // Lengths are set in seconds, so a sketch at a rate far too low to listen to lasts as long as the real clip
  // and costs almost nothing to make.
  constexpr int kSketchRate = 1000;
  return static_cast<double>(SynthesizeSound(name, kSketchRate).size()) / kSketchRate;
}

std::optional<LoopTiming> MusicTiming(std::string_view name) {
  const Clip* clip = Find(name);
  if (clip == nullptr || !clip->recipe.music) return std::nullopt;
  return clip->timing;
}

}  // namespace content
