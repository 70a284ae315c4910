/*
 * Carries the game's sounds to an audio mixer and plays that mixer through SDL. Once per frame the
 * bridge compares the model's voices and sources with the slots it filled earlier, to find what to
 * start, stop or change. SDL's audio thread meanwhile pulls mixed samples through Callback, so the
 * mixer is where the two threads meet. The bridge therefore holds a shared pointer to a clip until
 * the mixer's counters or finished flags show that it has let go. The device opens paused and
 * sounds only after Start.
 */
#include "platform/backends/sdl_gl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Log.h"

namespace platform {

// ---------------------------------------------------------------- bridge

void AudioBridge::Sync(AudioSystem& system, float dt) {
  // The order counts: finished slots are emptied first so that this frame's sounds can take them,
  // and new voices are sent before Advance can drop entries and shift their places.
  ReclaimVoices();
  StartVoices(system);
  SyncSources(system);
  mixer_.SetListenerVolume(system.listenerVolume);
  // A clip retired when 12 commands had been sent is freed once 12 have been applied: by then the
  // mixer has handled its stop or replacement.
  uint64_t applied = mixer_.commandsApplied();
  std::erase_if(retired_, [applied](const auto& r) { return r.first <= applied; });
  system.Advance(dt);
  // Advance only drops finished voices and keeps the order: whatever lies past this count
  // next time was started since.
  knownVoices_ = system.voices().size();
}

int AudioBridge::busyVoices() const {
  return static_cast<int>(std::count_if(voiceClips_.begin(), voiceClips_.end(),
                                        [](const auto& c) { return c != nullptr; }));
}

void AudioBridge::ReclaimVoices() {
  for (int v = 0; v < AudioMixer::kVoices; ++v) {
    if (!voiceClips_[v] || !mixer_.VoiceFinished(v)) continue;
    voiceClips_[v].reset();
    mixer_.ClearVoiceFinished(v);
  }
}

void AudioBridge::StartVoices(AudioSystem& system) {
  const auto& voices = system.voices();
  // With 3 known voices and 5 in the list, places 3 and 4 are started. The min keeps the start in
  // range should the list be shorter than before.
  size_t first = std::min(knownVoices_, voices.size());
  for (size_t i = first; i < voices.size(); ++i) {
    const AudioSystem::Voice& voice = voices[i];
    auto free = std::find(voiceClips_.begin(), voiceClips_.end(), nullptr);
    if (free == voiceClips_.end()) {
      dropped_++;  // more sounds at once than voices: the newest is not heard
      continue;
    }
    int slot = static_cast<int>(free - voiceClips_.begin());
    // The slot takes the clip only once the mixer accepts it. A refused voice leaves the slot free
    // and is not tried again, as knownVoices_ moves past it.
    if (!mixer_.PlayVoice(slot, voice.clip.get(), voice.volume)) {
      dropped_++;
      continue;
    }
    *free = voice.clip;
  }
}

void AudioBridge::SyncSources(AudioSystem& system) {
  for (SourceSlot& s : sources_)
    s.seen = false;
  for (const AudioSource* source : system.sources()) {
    bool wanted = source->isPlaying() && source->clip;
    auto slotIt = std::find_if(sources_.begin(), sources_.end(),
                               [source](const SourceSlot& s) { return s.source == source; });
    if (slotIt == sources_.end()) {
      if (!wanted) continue;
      slotIt = std::find_if(sources_.begin(), sources_.end(),
                            [](const SourceSlot& s) { return s.source == nullptr; });
      if (slotIt == sources_.end()) continue;  // every slot busy: this one stays silent
      slotIt->source = source;
    }
    SourceSlot& s = *slotIt;
    int slot = static_cast<int>(slotIt - sources_.begin());
    s.seen = true;
    // A source that stops playing gives its slot back. When it plays again it takes a free one and
    // goes on from its own playPosition.
    if (!wanted) {
      if (s.clip) mixer_.StopSource(slot);
      Retire(std::move(s.clip));
      s = {};
      continue;
    }
    // A new clip, or a clip started again from the beginning.
    bool restarted = !source->loop && source->playPosition() + 1e-3 < s.lastPosition;
    // A non-looping source that moves from 2.0 back to 0.0 has restarted; loops are exempt because
    // they wrap. A fresh slot holds no clip, so it comes through here too. If the mixer refuses a
    // new clip, s.clip stays different and the next frame tries again.
    if (s.clip != source->clip || restarted) {
      if (mixer_.SetSource(slot, source->clip.get(), source->volume, source->loop,
                           source->playPosition())) {
        Retire(std::move(s.clip));
        s.clip = source->clip;
        s.volume = source->volume;
      }
    } else if (s.volume != source->volume && mixer_.SetSourceVolume(slot, source->volume)) {
      s.volume = source->volume;
    }
    s.lastPosition = source->playPosition();
  }
  // Sources that went away since the last frame.
  for (int slot = 0; slot < AudioMixer::kSources; ++slot) {
    SourceSlot& s = sources_[slot];
    // The source may be gone by now, so its pointer is only tested and never followed.
    if (!s.source || s.seen) continue;
    if (s.clip) mixer_.StopSource(slot);
    Retire(std::move(s.clip));
    s = {};
  }
}

// Call this after sending the stop or replacement, so that the recorded count covers that command.
void AudioBridge::Retire(std::shared_ptr<const AudioClip> clip) {
  if (clip) retired_.emplace_back(mixer_.commandsSent(), std::move(clip));
}

// ---------------------------------------------------------------- device

std::unique_ptr<SdlAudio> SdlAudio::Open(Log& log, std::string* error) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (audio->OpenDevice(&reason)) {
      log.Write("Audio: " + audio->driver_ + " at 48000 Hz, stereo");
      return audio;
    }
    // SDL_AudioInit works outside SDL's subsystem counting, so the count is given back first;
    // fallback_ later picks the matching SDL_AudioQuit.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    reason = SDL_GetError();
  }
  if (SDL_AudioInit("dummy") != 0 || !audio->OpenDevice(error)) {
    log.Write("Audio: no sound device (" + reason + ") and no silent driver either");
    return nullptr;
  }
  audio->fallback_ = true;
  log.Write("Audio: no sound device (" + reason + "); playing into the silent dummy driver");
  return audio;
}

bool SdlAudio::OpenDevice(std::string* error) {
  SDL_AudioSpec want{}, have{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  // Counted in sample frames: 1024 at 48 kHz is about 21 ms per callback.
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the card wants, the mixer stays simple.
  deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (deviceId_ == 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "?";
  return true;
}

void SdlAudio::Start() {
  if (deviceId_) SDL_PauseAudioDevice(deviceId_, 0);
}

void SdlAudio::SetPaused(bool paused) {
  if (deviceId_) SDL_PauseAudioDevice(deviceId_, paused ? 1 : 0);
}

SdlAudio::~SdlAudio() {
  // Closing the device ends the callbacks, which use mixer_, before the audio system and the
  // members go.
  if (deviceId_) SDL_CloseAudioDevice(deviceId_);
  if (fallback_)
    SDL_AudioQuit();
  else
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // With two float channels a frame takes 8 bytes, so 8192 bytes ask for 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
  audio->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
