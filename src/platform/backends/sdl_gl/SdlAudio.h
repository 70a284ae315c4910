#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/sdl_gl/AudioMixer.h"

namespace platform {

class AudioSource;
class AudioSystem;
class Log;

// Hands what the game's audio model plays to the mixer, once per frame on the game thread:
// new one-shot voices, the looping sources' clip, volume and stop, and the listener volume.
// It keeps every clip the mixer may read alive until the mixer is done with it.
class AudioBridge {
 public:
  explicit AudioBridge(AudioMixer& mixer) : mixer_(mixer) {}
  // Sends the changes since the last call, then moves the model on by dt. In a windowed run
  // this is the only caller of AudioSystem::Advance: it tells new voices by their place.
  void Sync(AudioSystem& system, float dt);
  int busyVoices() const;
  int droppedVoices() const { return dropped_; }

 private:
  struct SourceSlot {
    const AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> clip;
    float volume = 0.0f;
    double lastPosition = 0.0;
    bool seen = false;
  };
  void ReclaimVoices();
  void StartVoices(AudioSystem& system);
  void SyncSources(AudioSystem& system);
  void Retire(std::shared_ptr<const AudioClip> clip);

  AudioMixer& mixer_;
  std::array<std::shared_ptr<const AudioClip>, AudioMixer::kVoices> voiceClips_{};
  std::array<SourceSlot, AudioMixer::kSources> sources_{};
  std::vector<std::pair<uint64_t, std::shared_ptr<const AudioClip>>> retired_;
  size_t knownVoices_ = 0;
  int dropped_ = 0;
};

// The sound device: SDL audio at 48 kHz stereo float feeding the mixer from SDL's audio
// thread. When no device opens it plays into SDL's silent "dummy" driver and says so in the log,
// so the game runs the same on a machine without sound.
class SdlAudio {
 public:
  static std::unique_ptr<SdlAudio> Open(Log& log, std::string* error);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  AudioMixer& mixer() { return mixer_; }
  // The device opens paused so the first commands are in place; this lets it play.
  void Start();
  // Silences the device while the game is away (minimised, without focus).
  void SetPaused(bool paused);
  const std::string& driver() const { return driver_; }
  bool silent() const { return driver_ == "dummy"; }

 private:
  SdlAudio() = default;
  bool OpenDevice(std::string* error);
  static void Callback(void* self, unsigned char* stream, int bytes);

  AudioMixer mixer_;
  unsigned deviceId_ = 0;
  std::string driver_;
  bool fallback_ = false;  // opened through SDL_AudioInit("dummy")
};

}  // namespace platform
