/*
 * Checks that a renderer name is sorted into software or hardware, and that this answer together
 * with a level from 0 to 2 gives the sample count.
 */
#include "platform/backends/sdl_gl/MultisampleTarget.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MultisampleTarget, SoftwareDriversAndTheLowestLevelDrawOneSampleAPixel) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The Radeon name contains "LLVM" too, so that word alone must not mark a driver as software. A
  // null name counts as software.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Mali-G78", false},
      {"Adreno (TM) 650", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer ? c.renderer : "(none)");
    const bool software = IsSoftwareRasterizer(c.renderer);
    EXPECT_EQ(software, c.software);
    EXPECT_EQ(MultisampleSamplesAt(0, software), c.software ? 0 : 4);
    EXPECT_EQ(MultisampleSamplesAt(1, software), c.software ? 0 : 4);
    EXPECT_EQ(MultisampleSamplesAt(2, software), 0);
  }
}

}  // namespace
}  // namespace platform
