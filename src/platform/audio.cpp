/*
 * Gives each source one backend voice, taken on attach, which play, stop, pause, volume and pan
 * then act on. Plays that start and stops that end a sound are traced.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {

void AudioSource::OnAttach() { voice_ = engine().audio().NewVoice(); }

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  engine().audio().SetVolume(voice_, volume_);
}

void AudioSource::setPan(float p) {
  pan_ = std::clamp(p, -1.0f, 1.0f);
  engine().audio().SetPan(voice_, pan_);
}

void AudioSource::Play() {
  if (!clip) return;
  if (clip->pending) engine().PendingClipPlayed(*clip);
  auto& audio = engine().audio();
  // enough of this sound already: one more would only thicken the noise
  if (clip->maxOverlap > 0 && audio.PlayingCount(*clip) >= clip->maxOverlap) {
    // This cuts the source's own earlier play too, and no sound event is traced.
    audio.Stop(voice_);
    return;
  }
  audio.Play(voice_, *clip, loop || clip->loops, volume_);
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("sound", {{"name", clip->name}, {"kind", category}});
}

void AudioSource::Stop() {
  // Read before the stop, because afterwards the voice no longer counts as playing and sound_stop
  // would go untraced.
  bool was = isPlaying();
  engine().audio().Stop(voice_);
  auto& tr = engine().trace();
  if (was && clip && tr.enabled()) tr.Event("sound_stop", {{"name", clip->name}});
}

void AudioSource::Pause() { engine().audio().Pause(voice_); }

bool AudioSource::isPlaying() const { return engine().audio().IsPlaying(voice_); }

}  // namespace platform
