#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

// A sound emitter: its own clip (usually a looping track) plus any number of one-shots.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  bool loop = true;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  double playPosition() const { return position_; }
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  // Advanced by the audio backend; a non-looping clip stops at its end.
  void AdvancePlayback(double seconds);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool playing_ = false;
  double position_ = 0.0;
};

}  // namespace platform
