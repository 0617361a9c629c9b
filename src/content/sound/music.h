// The sound bank's long pieces: the two music loops, written as scores to be played as they are heard, and the sea
// and wind of the quiet screens.
#pragma once

#include <memory>
#include <vector>

#include "content/sound/sound_bank.h"
#include "content/sound/synth.h"

namespace content::music {

// Every maker of the bank ends at full scale; the bank's table sets each clip's level, in one place, where the sum of
// what sounds together can be seen.
inline constexpr float kMadePeak = 1.0f;

inline constexpr LoopTiming kGameLoop{.bpm = 140.0f, .beatsPerBar = 4, .bars = 16};
inline constexpr LoopTiming kTitleLoop{.bpm = 96.0f, .beatsPerBar = 4, .bars = 8};

// Play: C major, I-V-vi-IV and a second half that climbs higher.
synth::Score GameScore(int rate);
// Title: F major at a stroll.
synth::Score TitleScore(int rate);

// The ambience as it is heard, `gain` times its own samples; it never quite repeats.
std::unique_ptr<synth::Stream> AmbienceStream(int rate, float gain);
// One round of the ambience (24 s) at once, at full scale.
std::vector<float> AmbienceRound(int rate);

}  // namespace content::music
