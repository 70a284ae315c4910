/*
 * Drives the mixer by hand, with no audio device: commands are queued on it, then Mix is called
 * for a chosen number of frames and the interleaved stereo output is compared with values worked
 * out from the clips. The mixer tests send commands directly, while the bridge tests start from an
 * AudioSource in a World and let AudioBridge::Sync turn its state into mixer commands. Order
 * matters throughout, since a command is heard only in a Mix that follows it, and the bridge
 * learns what the mixer has taken up only at its next Sync.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/backends/sdl_gl/AudioMixer.h"
#include "platform/backends/sdl_gl/SdlAudio.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Builds a clip whose samples climb in equal steps to scale, so a wrong read position shows up as
// a wrong value: 4 frames at scale 1 give 0.25, 0.5, 0.75 and 1. The first sample is not zero,
// which tells a started clip from silence, and a second channel is negated so that swapped sides
// are noticed.
std::shared_ptr<AudioClip> Ramp(const char* name, int frames, float scale = 1.0f, int channels = 1,
                                int rate = 48000) {
  auto clip = std::make_shared<AudioClip>(AudioClip{std::string(name), rate, channels, {}});
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      clip->samples.push_back(scale * static_cast<float>(i + 1) / frames * (c == 0 ? 1 : -1));
  }
  return clip;
}

// The buffer is filled with 99 beforehand, so the mixer has to overwrite it: a frame it skipped or
// merely added to would stand out.
std::vector<float> Mix(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

}  // namespace

// Two one-shots started together overlap (their samples add), both scaled by the listener
// volume; each voice reports when it is done.
TEST(AudioMixer, OneShotsOverlapUnderTheListenerVolume) {
  AudioMixer mixer;
  auto a = Ramp("a", 100, 0.5f), b = Ramp("b", 50, 0.25f, 2);
  ASSERT_TRUE(mixer.PlayVoice(0, a.get(), 0.5f));
  ASSERT_TRUE(mixer.PlayVoice(1, b.get(), 1.0f));
  mixer.SetListenerVolume(0.8f);
  // Longer than both clips, so the frames from 100 on also check that finished voices leave
  // silence.
  std::vector<float> out = Mix(mixer, 128);
  for (int f = 0; f < 128; ++f) {
    float left = 0.0f, right = 0.0f;
    // A mono clip goes to both sides at full level, not split between them.
    if (f < 100) left += 0.8f * 0.5f * a->samples[f], right += 0.8f * 0.5f * a->samples[f];
    if (f < 50) left += 0.8f * b->samples[2 * f], right += 0.8f * b->samples[2 * f + 1];
    ASSERT_FLOAT_EQ(out[2 * f], left) << "frame " << f;
    ASSERT_FLOAT_EQ(out[2 * f + 1], right) << "frame " << f;
  }
  EXPECT_TRUE(mixer.VoiceFinished(0));
  EXPECT_TRUE(mixer.VoiceFinished(1));
  // Only the two PlayVoice calls count as commands; setting the listener volume does not.
  EXPECT_EQ(mixer.commandsApplied(), 2u);
}

TEST(AudioMixer, LoopsWrapSourcesStopAndSlowClipsAreResampled) {
  AudioMixer mixer;
  auto loop = Ramp("loop", 10);
  ASSERT_TRUE(mixer.SetSource(3, loop.get(), 1.0f, true, 0.0));
  std::vector<float> out = Mix(mixer, 35);
  for (int f = 0; f < 35; ++f)
    ASSERT_FLOAT_EQ(out[2 * f], loop->samples[f % 10]) << f;

  mixer.SetSourceVolume(3, 0.5f);
  out = Mix(mixer, 5);
  // The 35 frames before left the 10-frame loop at index 5, and a volume change neither restarts
  // it nor fades in.
  EXPECT_FLOAT_EQ(out[0], 0.5f * loop->samples[5]);
  mixer.StopSource(3);
  out = Mix(mixer, 4);
  EXPECT_EQ(out, std::vector<float>(8, 0.0f));

  // A 24 kHz clip plays at half speed per output frame: every other frame lies between two.
  auto slow = Ramp("slow", 8, 1.0f, 1, 24000);
  mixer.SetSource(0, slow.get(), 1.0f, false, 0.0);
  out = Mix(mixer, 20);
  EXPECT_FLOAT_EQ(out[0], slow->samples[0]);
  EXPECT_FLOAT_EQ(out[2], 0.5f * (slow->samples[0] + slow->samples[1]));
  EXPECT_FLOAT_EQ(out[4], slow->samples[1]);
  // Eight frames at 24 kHz fill about 16 output frames, so frame 19 lies past the end.
  EXPECT_FLOAT_EQ(out[2 * 19], 0.0f) << "a clip that does not loop ends";
}

TEST(AudioMixer, LoudMixesAreClippedAndAFullQueueRefuses) {
  AudioMixer mixer;
  auto loud = Ramp("loud", 4, 1.0f);
  for (int v = 0; v < 4; ++v)
    mixer.PlayVoice(v, loud.get(), 1.0f);
  std::vector<float> out = Mix(mixer, 4);
  // The left sample of frame 3, where four voices at 1.0 add up to 4 and are held at 1.
  EXPECT_FLOAT_EQ(out[6], 1.0f);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 4 * 0.25

  int accepted = 0;
  // The Mix above has already emptied the queue, so the count starts from nothing. The 5000 limit
  // only ends the loop if the queue never refuses.
  while (mixer.SetSourceVolume(0, 1.0f) && accepted < 5000)
    accepted++;
  EXPECT_EQ(accepted, 1024);
  Mix(mixer, 1);
  EXPECT_TRUE(mixer.SetSourceVolume(0, 1.0f)) << "room again once the audio thread has read";
}

// The bridge hands the game's audio model to the mixer: one-shots from any source, a looping
// source following its clip, volume and stop, and clips kept alive only while needed.
TEST(AudioBridge, CarriesOneShotsAndLoopsFromTheWorld) {
  World world;
  AudioMixer mixer;
  AudioBridge bridge(mixer);
  auto& source = world.Create("speaker").AddComponent<AudioSource>();
  auto shot = Ramp("shot", 64, 0.5f);
  source.PlayOneShot(shot, 0.5f);
  source.PlayOneShot(shot, 0.5f);
  world.audio().listenerVolume = 0.5f;
  bridge.Sync(world.audio(), 0.0f);
  EXPECT_EQ(bridge.busyVoices(), 2);
  std::vector<float> out = Mix(mixer, 64);
  // Two voices, each at 0.5 from PlayOneShot and 0.5 from the listener; the clip's own 0.5 is
  // already in its samples.
  EXPECT_FLOAT_EQ(out[2 * 10], 2 * 0.5f * 0.5f * shot->samples[10]);
  // Nothing new: the same voices are not started again.
  bridge.Sync(world.audio(), 0.0f);
  EXPECT_EQ(mixer.commandsSent(), 2u);
  bridge.Sync(world.audio(), 1.0f);
  EXPECT_EQ(bridge.busyVoices(), 0);
  // A count of one means that the test's own pointer is the last, so neither the source nor the
  // bridge holds the clip any more.
  EXPECT_EQ(shot.use_count(), 1) << "a finished voice still holds its clip";

  auto music = Ramp("music", 16, 0.5f);
  source.clip = music;
  source.loop = true;
  source.Play();
  bridge.Sync(world.audio(), 0.0f);
  out = Mix(mixer, 20);
  // Frame 17 of a 16-frame loop is index 1 again, at the listener's 0.5.
  EXPECT_FLOAT_EQ(out[2 * 17], 0.5f * music->samples[1]);
  source.volume = 0.0f;
  bridge.Sync(world.audio(), 0.01f);
  out = Mix(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);

  auto other = Ramp("other", 16);
  source.volume = 1.0f;
  source.clip = other;
  source.Play();
  bridge.Sync(world.audio(), 0.0f);
  // The source has let go of the old clip, so the extra owner is the bridge. The mixer is given
  // plain pointers and may read the old samples until a Mix applies the change, so the release
  // waits for the Sync after that Mix.
  EXPECT_GT(music.use_count(), 1) << "released before the mixer saw the change";
  Mix(mixer, 1);
  bridge.Sync(world.audio(), 0.0f);
  EXPECT_EQ(music.use_count(), 1) << "kept after the mixer moved to the new clip";

  source.Stop();
  bridge.Sync(world.audio(), 0.0f);
  out = Mix(mixer, 4);
  EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST(AudioBridge, MoreSoundsThanVoicesDropTheNewestOnly) {
  World world;
  AudioMixer mixer;
  AudioBridge bridge(mixer);
  auto& source = world.Create("crowd").AddComponent<AudioSource>();
  auto shot = Ramp("shot", 48000);
  // Each shot lasts a full second at 48 kHz and all are queued before a single Sync, so no voice
  // can come free and exactly five find no place.
  for (int i = 0; i < AudioMixer::kVoices + 5; ++i)
    source.PlayOneShot(shot);
  bridge.Sync(world.audio(), 0.0f);
  EXPECT_EQ(bridge.busyVoices(), AudioMixer::kVoices);
  EXPECT_EQ(bridge.droppedVoices(), 5);
}
