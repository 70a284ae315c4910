#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform {

// The sound card's side of the game's audio: a fixed set of one-shot voices and looping
// source slots, mixed to 48 kHz stereo float. The game thread sends commands through a
// lock-free queue; Mix runs on the audio thread and never allocates or locks. Clips are lent by
// pointer: the sender keeps each alive until the mixer is done with it (VoiceFinished, or
// commandsApplied() past the command that replaced it).
class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kVoices = 64;
  static constexpr int kSources = 32;

  AudioMixer();

  // game thread; each returns false when the queue is full (the command is dropped)
  bool PlayVoice(int slot, const AudioClip* clip, float volume);
  bool SetSource(int slot, const AudioClip* clip, float volume, bool loop, double startSeconds);
  bool SetSourceVolume(int slot, float volume);
  bool StopSource(int slot);
  void SetListenerVolume(float volume) { listener_.store(volume, std::memory_order_relaxed); }
  bool VoiceFinished(int slot) const { return voiceDone_[slot].load(std::memory_order_acquire); }
  void ClearVoiceFinished(int slot) { voiceDone_[slot].store(false, std::memory_order_relaxed); }
  uint64_t commandsSent() const { return sent_; }
  uint64_t commandsApplied() const { return applied_.load(std::memory_order_acquire); }

  // audio thread: fills `frames` interleaved stereo frames
  void Mix(float* out, int frames);

 private:
  enum class Op : uint8_t { Play, SetSource, SetVolume, Stop };
  struct Command {
    Op op;
    bool loop;
    int16_t slot;
    float volume;
    const AudioClip* clip;
    double start;
  };
  struct Track {
    const AudioClip* clip = nullptr;
    double position = 0.0;  // in the clip's own frames
    float volume = 1.0f;
    bool loop = false;
  };
  static constexpr uint32_t kQueue = 1024;

  bool Push(const Command& command);
  void ApplyCommands();
  // Adds the track into out; returns false once a non-looping track has ended.
  bool MixTrack(Track& track, float gain, float* out, int frames);

  std::array<Command, kQueue> queue_{};
  std::atomic<uint32_t> head_{0};  // written by the game thread
  std::atomic<uint32_t> tail_{0};  // written by the audio thread
  uint64_t sent_ = 0;
  std::atomic<uint64_t> applied_{0};
  std::atomic<float> listener_{1.0f};
  std::array<Track, kVoices> voices_{};
  std::array<Track, kSources> sources_{};
  std::array<std::atomic<bool>, kVoices> voiceDone_{};
};

}  // namespace platform
