#pragma once

#include <memory>
#include <vector>

#include "core/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace acorn {

// Plays the game's sound effects and the season track through the main camera's audio source.
class SoundManager : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> audioSource;
  std::vector<std::shared_ptr<const platform::AudioClip>> clips;        // by SoundIndex
  std::vector<float> volumes;                                           // by SoundIndex
  std::vector<std::shared_ptr<const platform::AudioClip>> seasonClips;  // by Season
  std::vector<float> seasonVolumes;                                     // by Season

  void Init();
  void LoadAudioSource();
  void PlayAudioClip(SoundIndex clipIndex);
  void MainSound(bool play);

 private:
  platform::AudioSource* MainCameraSource() const;
};

}  // namespace acorn
