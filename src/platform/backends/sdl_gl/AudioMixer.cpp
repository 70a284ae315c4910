/*
 * Mixes clips into stereo on the audio thread, steered by a ring buffer with one writer and one
 * reader. The slot calls check their arguments and Push a command; Mix applies the waiting
 * commands, adds the voices and sources through MixTrack and clamps the sum. voices_ and sources_
 * are touched only by Mix and its helpers, and the game thread learns of progress through
 * voiceDone_ and applied_. Push must stay on a single thread.
 */
#include "platform/backends/sdl_gl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer() {
  for (auto& done : voiceDone_)
    done.store(false, std::memory_order_relaxed);
}

bool AudioMixer::Push(const Command& command) {
  uint32_t head = head_.load(std::memory_order_relaxed);
  // Both counters run on and wrap at 32 bits, and unsigned subtraction still gives the fill: head
  // 1030 and tail 10 mean 1020 waiting, so four more fit. kQueue must stay a power of two for the
  // modulo to survive the wrap.
  if (head - tail_.load(std::memory_order_acquire) >= kQueue) return false;
  queue_[head % kQueue] = command;
  // The release store comes after the slot is written, so a reader that sees the new head also
  // sees the whole command.
  head_.store(head + 1, std::memory_order_release);
  sent_++;
  return true;
}

bool AudioMixer::PlayVoice(int slot, const AudioClip* clip, float volume) {
  if (slot < 0 || slot >= kVoices || !clip) return false;
  return Push({Op::Play, false, static_cast<int16_t>(slot), volume, clip, 0.0});
}

bool AudioMixer::SetSource(int slot, const AudioClip* clip, float volume, bool loop,
                           double startSeconds) {
  if (slot < 0 || slot >= kSources || !clip) return false;
  return Push({Op::SetSource, loop, static_cast<int16_t>(slot), volume, clip, startSeconds});
}

bool AudioMixer::SetSourceVolume(int slot, float volume) {
  if (slot < 0 || slot >= kSources) return false;
  return Push({Op::SetVolume, false, static_cast<int16_t>(slot), volume, nullptr, 0.0});
}

bool AudioMixer::StopSource(int slot) {
  if (slot < 0 || slot >= kSources) return false;
  return Push({Op::Stop, false, static_cast<int16_t>(slot), 0.0f, nullptr, 0.0});
}

void AudioMixer::ApplyCommands() {
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  uint32_t head = head_.load(std::memory_order_acquire);
  uint64_t count = 0;
  for (; tail != head; ++tail, ++count) {
    const Command& c = queue_[tail % kQueue];
    switch (c.op) {
      case Op::Play:
        voices_[c.slot] = {c.clip, 0.0, c.volume, false};
        break;
      case Op::SetSource:
        // Seconds become clip frames: 0.5 at 44100 Hz starts at frame 22050, and a negative start
        // becomes 0.
        sources_[c.slot] = {c.clip, std::max(0.0, c.start) * c.clip->sampleRate, c.volume, c.loop};
        break;
      case Op::SetVolume:
        sources_[c.slot].volume = c.volume;
        break;
      case Op::Stop:
        sources_[c.slot] = {};
        break;
    }
  }
  // Handing the slots back only now keeps Push from overwriting a command that is still being
  // read.
  tail_.store(tail, std::memory_order_release);
  // Published only here, at the start of a mix: every clip a command replaced is unused from now.
  if (count) applied_.fetch_add(count, std::memory_order_release);
}

bool AudioMixer::MixTrack(Track& t, float gain, float* out, int frames) {
  const AudioClip& clip = *t.clip;
  const int ch = clip.channels;
  if (ch <= 0 || clip.sampleRate <= 0) return false;
  const int64_t length = static_cast<int64_t>(clip.samples.size()) / ch;
  if (length == 0) return false;
  // Clip frames per output frame: a 44100 Hz clip moves on by 0.91875 each time.
  const double step = static_cast<double>(clip.sampleRate) / kSampleRate;
  const float* s = clip.samples.data();
  // Mono feeds both sides from the same sample; channels past the second are ignored.
  const int right = ch > 1 ? 1 : 0;
  gain *= t.volume;
  for (int f = 0; f < frames; ++f) {
    if (t.position >= static_cast<double>(length)) {
      if (!t.loop) return false;
      t.position = std::fmod(t.position, static_cast<double>(length));
    }
    int64_t i = static_cast<int64_t>(t.position);
    float frac = static_cast<float>(t.position - static_cast<double>(i));
    // The last frame blends towards the first when looping and towards silence otherwise. Position
    // 2.25 gives three quarters of frame 2 and one quarter of frame 3.
    int64_t j = i + 1 < length ? i + 1 : (t.loop ? 0 : -1);
    float l0 = s[i * ch], r0 = s[i * ch + right];
    float l1 = j >= 0 ? s[j * ch] : 0.0f, r1 = j >= 0 ? s[j * ch + right] : 0.0f;
    out[2 * f] += gain * (l0 + (l1 - l0) * frac);
    out[2 * f + 1] += gain * (r0 + (r1 - r0) * frac);
    t.position += step;
  }
  // Catches a track that ends exactly with this buffer, so it is reported now and not one mix
  // later.
  if (!t.loop && t.position >= static_cast<double>(length)) return false;
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  ApplyCommands();
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  const float listener = listener_.load(std::memory_order_relaxed);
  for (int v = 0; v < kVoices; ++v) {
    Track& t = voices_[v];
    if (!t.clip) continue;
    if (!MixTrack(t, listener, out, frames)) {
      // The track lets go of the clip before the flag is published, so a sender that sees the flag
      // may release the clip.
      t = {};
      voiceDone_[v].store(true, std::memory_order_release);
    }
  }
  for (Track& t : sources_) {
    if (t.clip && !MixTrack(t, listener, out, frames)) t = {};
  }
  for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
