#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/GlWindow.h"

namespace platform::testing_support {

inline bool HaveDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

inline const char* ApiName(const ::testing::TestParamInfo<GlApi>& info) {
  return info.param == GlApi::Es30 ? "Gles30" : "Core33";
}

// A hidden window with a GL context of the test's flavour, drawing into its own framebuffer.
// Tests that need it skip where there is no display (run them under xvfb-run -a).
class WindowFixture : public ::testing::TestWithParam<GlApi> {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display: run through xvfb-run -a";
    WindowSettings settings;
    settings.api = GetParam();
    settings.hidden = true;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    std::string error;
    window = GlWindow::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    // Mesa may hand out a newer version, but the flavour must be the one asked for.
    bool es = window->glVersion().rfind("OpenGL ES", 0) == 0;
    ASSERT_EQ(es, GetParam() == GlApi::Es30) << window->glVersion();
    target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    ASSERT_TRUE(target->complete());
    target->Bind();
  }
  void TearDown() override {
    target.reset();
    window.reset();
  }

  std::unique_ptr<GlWindow> window;
  std::unique_ptr<OffscreenTarget> target;
};

}  // namespace platform::testing_support
