#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioSource;

// What is sounding: one-shot voices that overlap each other, and the looping sources. A device
// backend mixes them; the headless backend only advances them and keeps a record of every start
// so tests can hear what the game played.
class AudioSystem {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    const AudioSource* source = nullptr;  // cleared when the source goes away
    float volume = 1.0f;
    double position = 0.0;  // seconds into the clip
  };
  struct PlayRecord {
    double time;  // unscaled seconds
    std::string clip;
    float volume;
    bool oneShot;
  };

  float listenerVolume = 1.0f;

  void PlayOneShot(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                   double now);
  void NoteLoopStarted(const AudioSource& source, double now);
  void ForgetSource(const AudioSource& source);
  // Moves every voice on by dt and drops the finished ones.
  void Advance(float dt);

  const std::vector<Voice>& voices() const { return voices_; }
  const std::vector<AudioSource*>& sources() const { return sources_; }
  const std::vector<PlayRecord>& record() const { return record_; }
  void ClearRecord() { record_.clear(); }

  void AddSource(AudioSource* source) { sources_.push_back(source); }
  void RemoveSource(AudioSource* source);

 private:
  std::vector<Voice> voices_;
  std::vector<AudioSource*> sources_;
  std::vector<PlayRecord> record_;
};

}  // namespace platform
