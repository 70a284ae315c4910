/*
 * Keeps the playback clock of one emitter and reports its starts to the world's AudioSystem; no
 * samples are touched here. Awake registers a raw pointer there and OnDestroy takes it back, while
 * AudioSystem::Advance drives AdvancePlayback.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/World.h"

namespace platform {

void AudioSource::Awake() {
  world().audio().AddSource(this);
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  playing_ = clip != nullptr;
  position_ = 0.0;
  if (playing_) world().audio().NoteLoopStarted(*this, world().clock().unscaledTime);
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  world().audio().PlayOneShot(*this, std::move(oneShot), volume * volumeScale,
                              world().clock().unscaledTime);
}

void AudioSource::AdvancePlayback(double seconds) {
  if (!playing_ || !clip) return;
  position_ += seconds;
  double length = clip->Length();
  // A clip without length must leave here, or the loop below would not end.
  if (length <= 0.0) return;
  if (position_ < length) return;
  if (loop) {
    // A 2 second clip at 1.75 advanced by 0.5 wraps to 0.25.
    while (position_ >= length)
      position_ -= length;
    return;
  }
  Stop();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  world().audio().RemoveSource(this);
}

}  // namespace platform
