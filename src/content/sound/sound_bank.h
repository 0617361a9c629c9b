// Every sound of the game, synthesized at start-up from the recipes in sound_bank.cpp; the game ships no audio files.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "content/sound/synth.h"

namespace content {

struct SoundRecipe {
  const char* name;
  bool music;  // looped by the game; its samples wrap around without a click
  // The loudest sample of the clip. The levels are set so that what plays together adds up below full scale: the
  // music lies low, actions above it, the record fanfare above everything that sounds with it.
  float level = 0.5f;
  bool loops = false;   // an effect that repeats until it is stopped; it wraps around without a click too
  int maxOverlap = 0;   // the most copies that may sound at once (0: no limit)
  int takes = 1;        // the samples hold this many variations of equal length, end to end
  // made as it is heard (StreamSound) rather than kept: the music loops and the ambience, far too long to hold
  bool streamed = false;
};

// The rate every kept clip is made at, whatever a device plays at (a player converts as it plays); streamed sounds
// are made at the device's own rate.
inline constexpr int kSoundRate = 48000;

// Every clip the game knows, in a fixed order.
std::span<const SoundRecipe> SoundNames();

// Mono float samples in [-1, 1] at `sampleRate` Hz (all takes of the clip, end to end); empty for an unknown name
// (names are case-sensitive) or a sample rate that is not positive. The same name and rate always give the same
// samples.
std::vector<float> SynthesizeSound(std::string_view name, int sampleRate);

// How long the clip lasts (all takes), without making it at a rate anyone hears: for a player that only keeps
// time. Within a millisecond of the length at any real rate; 0 for an unknown name.
double SoundSeconds(std::string_view name);

// A streamed sound as it is heard at `sampleRate`, `gain` times its own samples (the music: what SynthesizeSound makes
// at full scale, round and round; the ambience: sea and wind that never quite repeat). nullptr for a name that is not
// streamed.
std::unique_ptr<synth::Stream> StreamSound(std::string_view name, int sampleRate, float gain);

// The gain that brings a streamed sound's loudest sample to its level: it is played through once (a round of its
// loop), a piece at a time, so no copy of it is ever held. 0 for a name that is not streamed.
float StreamGain(std::string_view name, int sampleRate);

// StreamGain's playing through, a few pieces at a time, for a thread that cannot give it the whole time at once
// (the browser's, between frames). Once done, gain() is what StreamGain gives: StreamGain is this, run to its end.
class StreamGainSearch {
 public:
  StreamGainSearch(std::string_view name, int sampleRate);
  ~StreamGainSearch();
  // plays up to `pieces` more pieces of the round (each a tenth of a second or less); true once it has played it all
  bool Step(int pieces);
  bool done() const { return done_ >= length_; }
  // 0 until done, and for a name that is not streamed
  float gain() const;

 private:
  std::unique_ptr<synth::Stream> stream_;
  float level_ = 0.0f;
  std::size_t length_ = 0, done_ = 0;
  float peak_ = 0.0f;
  std::vector<float> piece_;
};

// The bar grid of a music loop: its samples are exactly `bars` bars long at any sample rate (to within rounding to
// one sample), so anything timed to the beat can line up with it.
struct LoopTiming {
  float bpm = 0.0f;
  int beatsPerBar = 4;
  int bars = 0;
};

// The grid of a music clip; nothing for effects and unknown names.
std::optional<LoopTiming> MusicTiming(std::string_view name);

}  // namespace content
