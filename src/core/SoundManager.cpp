/*
 * Plays one-shot effects and the looping season track through one shared source, the one on the
 * object tagged MainCamera. LoadAudioSource and MainSound look that source up; PlayAudioClip uses
 * what is already held, so an effect requested before either has found a source is dropped
 * silently.
 */
#include "core/SoundManager.h"

#include "core/Managers.h"
#include "core/ScreenState.h"
#include "core/SeasonState.h"
#include "platform/core/World.h"

namespace acorn {

void SoundManager::Init() {
  world().audio().listenerVolume = 1.0f;
}

platform::AudioSource* SoundManager::MainCameraSource() const {
  platform::GameObject* camera = world().FindWithTag("MainCamera");
  return camera ? camera->GetComponent<platform::AudioSource>() : nullptr;
}

void SoundManager::LoadAudioSource() {
  ScreenState* wm = Managers::screen.get();
  if (wm && wm->levelName == "Preload") return;
  audioSource = MainCameraSource();
}

void SoundManager::PlayAudioClip(SoundIndex clipIndex) {
  platform::AudioSource* source = audioSource.get();
  if (!source) return;
  auto index = static_cast<size_t>(clipIndex);
  if (index >= clips.size()) return;
  // An effect with a clip but no volume entry plays at 1.0.
  float volume = index < volumes.size() ? volumes[index] : 1.0f;
  source->PlayOneShot(clips[index], volume);
}

void SoundManager::MainSound(bool play) {
  if (!audioSource) audioSource = MainCameraSource();
  platform::AudioSource* source = audioSource.get();
  if (!source) return;
  SeasonState* sm = Managers::seasons.get();
  auto season = static_cast<size_t>(sm ? sm->curSeason : Season::SUMMER);
  // A season without an entry leaves the source's present clip or volume in place.
  if (season < seasonClips.size()) source->clip = seasonClips[season];
  if (season < seasonVolumes.size()) source->volume = seasonVolumes[season];
  if (play) {
    source->loop = true;
    source->Play();
  } else {
    source->Stop();
  }
}

}  // namespace acorn
