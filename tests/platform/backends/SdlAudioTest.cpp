#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/sdl_gl/SdlAudio.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {

std::vector<float> ReadFloats(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

}  // namespace

// SDL's disk driver writes what the device plays to a file: the one-shot's samples, at its
// volume, must be in it, whole and in order.
TEST(SdlAudio, DiskDriverReceivesTheMixedOneShot) {
  std::string file = ::testing::TempDir() + "acorn-disk-audio.raw";
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);  // as fast as the disk takes it
  Log log;
  std::vector<std::string> lines;
  log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
  std::string error;
  auto audio = SdlAudio::Open(log, &error);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->driver(), "disk");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Audio: disk at 48000 Hz, stereo");

  AudioClip clip;
  clip.name = "tone";
  for (int i = 0; i < 4800; ++i)
    clip.samples.push_back(0.9f * std::cos(i * 0.0576f));  // loud from the first frame
  ASSERT_TRUE(audio->mixer().PlayVoice(0, &clip, 0.5f));
  audio->Start();
  // The device runs on its own thread; wait (bounded) until the clip has been played through.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!audio->mixer().VoiceFinished(0) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_TRUE(audio->mixer().VoiceFinished(0));
  audio.reset();

  // A paused device plays silence, so the clip starts after whole buffers of zeros.
  std::vector<float> written = ReadFloats(file);
  size_t start = 0;
  while (start < written.size() && written[start] == 0.0f)
    start++;
  ASSERT_EQ(start % 2, 0u) << "the channels are out of step";
  ASSERT_GE(written.size(), start + clip.samples.size() * 2);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    ASSERT_FLOAT_EQ(written[start + 2 * i], 0.5f * clip.samples[i]) << "frame " << i;
    ASSERT_FLOAT_EQ(written[start + 2 * i + 1], 0.5f * clip.samples[i]) << "frame " << i;
  }
  std::filesystem::remove(file);
}

// Where no driver works the game still gets a (silent) device and the log says why.
TEST(SdlAudio, FallsBackToTheSilentDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log log;
  std::vector<std::string> lines;
  log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
  std::string error;
  auto audio = SdlAudio::Open(log, &error);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(audio) << error;
  EXPECT_TRUE(audio->silent());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Audio: no sound device (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("playing into the silent dummy driver"), std::string::npos);
}
