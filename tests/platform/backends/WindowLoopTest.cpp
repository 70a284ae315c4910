/*
 * Tests the frame-time figures on plain numbers, then runs the windowed loop for a few frames in a
 * hidden window. CubeFeeder supplies the same red cube on blue for each frame and counts its
 * calls, so the test can match that count against the report and the world's clock. The saved
 * screenshot is finally loaded again to see that the picture reached the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Runtime.h"
#include "platform/app/WindowLoop.h"
#include "platform/backends/WindowTestSupport.h"
#include "platform/backends/sdl_gl/TestScene.h"

using namespace platform;

namespace {

struct CubeFeeder : FrameFeeder {
  // Frame items point at this mesh, so it lives in the feeder and not inside Fill.
  MeshData cube;
  int calls = 0;
  CubeFeeder() {
    const glm::vec4 red[6] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1},
                              {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    cube = MakeBox({1, 1, 1}, red);
  }
  void Fill(World&, int width, int height, FramePicture& picture, UiRenderer*) override {
    calls++;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    RenderFrame& frame = picture.frame;
    picture.camera = {};
    frame.environment.clearColor = {0, 0, 1, 1};
    frame.items.push_back({&cube, {}, glm::translate(glm::mat4(1), {0, 0, 3})});
    // Unlit, so that the red comes out at exactly 255 in the screenshot.
    frame.items.back().material.lit = false;
  }
};

}  // namespace

TEST(FrameTimes, MedianAndNinetyFifthPercentile) {
  std::vector<double> ms;
  // Fed in descending order, so the figures are right only if the function orders the times
  // itself.
  for (int i = 100; i >= 1; --i)
    ms.push_back(i);
  double median = 0, p95 = 0;
  FrameTimeFigures(ms, median, p95);
  // With 100 values the median is the upper of the two middle ones, 51, not their mean of 50.5.
  EXPECT_DOUBLE_EQ(median, 51);
  EXPECT_DOUBLE_EQ(p95, 96);
  std::vector<double> one{7};
  FrameTimeFigures(one, median, p95);
  EXPECT_DOUBLE_EQ(median, 7);
  EXPECT_DOUBLE_EQ(p95, 7);
}

// The window's loop steps the world once per frame, draws what the feeder gives, writes the
// asked-for frame as a PNG, and after the bench frames quits and reports their times.
TEST(WindowLoop, RunsBenchFramesWritesAScreenshotAndReports) {
  if (!testing_support::HaveDisplay()) GTEST_SKIP() << "no display: run through xvfb-run -a";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string dir = ::testing::TempDir() + "acorn-window-loop";
  // Clears leftovers, so a screenshot from an earlier run cannot pass for this one.
  std::filesystem::remove_all(dir);
  CommandLine cl;
  cl.dataDir = dir;
  std::string error;
  auto runtime = Runtime::Open(cl, false, &error);
  ASSERT_TRUE(runtime) << error;

  WindowRunOptions options;
  options.window.hidden = true;
  options.window.width = 320;
  options.window.height = 200;
  options.benchFrames = 12;
  options.screenshotPath = dir + "/shot.png";
  options.screenshotFrame = 5;
  CubeFeeder feeder;
  WindowRunReport report;
  EXPECT_EQ(RunWindowed(*runtime, options, &feeder, nullptr, &report), 0) << report.error;
  // The variable belongs to the whole process, so it is removed before other tests open audio.
  unsetenv("SDL_AUDIODRIVER");

  EXPECT_EQ(report.frames, 12);
  EXPECT_EQ(feeder.calls, 12);
  EXPECT_EQ(runtime->world().clock().frameCount, 12);
  EXPECT_TRUE(runtime->world().quitRequested());
  // Six cube faces of two triangles each; that this equals the number of frames is chance.
  EXPECT_EQ(report.triangles, 12);
  EXPECT_GT(report.medianFrameMs, 0.0);
  EXPECT_GE(report.p95FrameMs, report.medianFrameMs);

  int w = 0, h = 0, n = 0;
  // Asking for 4 channels fixes the stride used below, whatever the file holds; n receives the
  // file's own count.
  unsigned char* shot = stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(shot) << "no screenshot written";
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // Pixel (160, 100) starts at byte (100 * 320 + 160) * 4 = 128640.
  const unsigned char* centre = shot + (100 * 320 + 160) * 4;
  const unsigned char* corner = shot + (2 * 320 + 2) * 4;
  EXPECT_EQ(centre[0], 255) << "the cube is not in the middle";
  EXPECT_EQ(corner[2], 255) << "the clear colour is not around it";
  stbi_image_free(shot);
  std::filesystem::remove_all(dir);
}
