#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/sounds/SoundVoices.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"

namespace acorn {

// A mono sheet of samples that voices are drawn onto at a start time, then turned into a clip.
// A wrapping canvas is a loop: whatever rings on past its end continues at its start, so the
// loop joins without a gap or a cut-off tail.
class SoundCanvas {
 public:
  static constexpr int kSampleRate = 48000;

  SoundCanvas(float seconds, uint64_t seed, bool wraps = false);

  int SampleCount() const { return static_cast<int>(samples_.size()); }
  float Seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  platform::Random& Random() { return random_; }
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }

  // voices
  void AddTone(float start, const Tone& tone);
  void AddFm(float start, const FmTone& tone);
  void AddBell(float start, const Bell& bell);
  void AddNoise(float start, const NoiseBurst& noise);
  void AddPluck(float start, const Pluck& pluck);
  void Mix(const SoundCanvas& other, float start, float gain);

  // whole-sheet shaping
  void LowPass(float hz);
  void HighPass(float hz);

  // Scales the loudest sample to `peak` (at most 1); a one-shot also gets a short fade at both
  // ends so it never starts or stops with a click.
  platform::AudioClip ToClip(std::string name, float peak) const;

 private:
  long IndexOf(float seconds) const;
  void Add(long index, float value);

  std::vector<float> samples_;
  platform::Random random_;
  bool wraps_;
};

}  // namespace acorn
