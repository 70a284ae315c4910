/*
 * Checks that the platform layer reports the game's own name.
 */
#include <gtest/gtest.h>

#include "platform/core/Version.h"

TEST(Version, NamesTheGame) { EXPECT_STREQ(platform::GameName(), "Acorn Hollow"); }
