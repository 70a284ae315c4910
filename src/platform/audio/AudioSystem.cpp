/*
 * Tracks what is sounding by time alone: one-shot voices with their own clip reference, and
 * sources that keep their own position. Advance moves both, and starts are also logged in record_.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace platform {

void AudioSystem::PlayOneShot(const AudioSource& source, std::shared_ptr<const AudioClip> clip,
                              float volume, double now) {
  if (!clip) return;
  // The name is copied before the next line moves the clip away.
  record_.push_back({now, clip->name, volume, true});
  voices_.push_back({std::move(clip), &source, volume, 0.0});
}

void AudioSystem::NoteLoopStarted(const AudioSource& source, double now) {
  if (!source.clip) return;
  record_.push_back({now, source.clip->name, source.volume, false});
}

void AudioSystem::ForgetSource(const AudioSource& source) {
  for (Voice& v : voices_) {
    if (v.source == &source) v.source = nullptr;
  }
}

void AudioSystem::Advance(float dt) {
  for (Voice& v : voices_)
    v.position += dt;
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->Length(); });
  for (AudioSource* s : sources_)
    s->AdvancePlayback(dt);
}

void AudioSystem::RemoveSource(AudioSource* source) {
  // One-shots outlast their source; only their back pointer is cleared.
  ForgetSource(*source);
  std::erase(sources_, source);
}

}  // namespace platform
