/*
 * Paints frost, skin and nature textures in memory and measures their raw RGBA bytes instead of
 * comparing them with stored pictures. Frost stages are compared with the stage before, skins with
 * one another, and tileable textures with themselves across the wrap from last to first column and
 * row. The two helpers reduce an image to a count of covered pixels and a pair of images to one
 * average difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/textures/NatureTextures.h"
#include "content/textures/SkinCatalogue.h"
#include "content/textures/SkinPainter.h"

namespace acorn {
namespace {

// Any alpha above 0 counts, so even the faintest pixel is covered.
size_t CoveredPixels(const platform::Image& image) {
  size_t covered = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    covered += image.rgba[i] > 0 ? 1 : 0;
  return covered;
}

// Mean absolute difference of the colour channels of two equally sized images.
double MeanDifference(const platform::Image& a, const platform::Image& b) {
  // The loop runs over a's bytes and indexes b with them, so b must not be smaller.
  double sum = 0.0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
  }
  // Three of every four bytes are colour, so the divisor is the number of channels summed: 400
  // bytes give 300.
  return sum / (a.rgba.size() * 3.0 / 4.0);
}

TEST(FrostDecals, StageZeroIsClearAndLaterStagesOnlyAddFrost) {
  const std::function<platform::Image(int)> kinds[] = {
      [](int stage) { return SkinPainter::FrostBody(stage, 7); },
      [](int stage) { return SkinPainter::FrostWings(stage, 7); },
  };
  for (const auto& paint : kinds) {
    platform::Image previous = paint(0);
    SCOPED_TRACE(previous.name);
    EXPECT_EQ(CoveredPixels(previous), 0u);
    for (int stage = 1; stage < kFrostStageCount; ++stage) {
      platform::Image current = paint(stage);
      // This has to stop the test on a mismatch, since the loop below indexes both images by the
      // same offset.
      ASSERT_EQ(current.rgba.size(), previous.rgba.size());
      EXPECT_GT(CoveredPixels(current), CoveredPixels(previous)) << stage;
      for (size_t i = 3; i < current.rgba.size(); i += 4) {
        // The count above could grow while frost moved elsewhere; comparing pixel by pixel shows
        // that none of it thins or vanishes.
        ASSERT_GE(current.rgba[i], previous.rgba[i]) << "stage " << stage << " pixel " << i / 4;
      }
      previous = std::move(current);
    }
    EXPECT_LT(CoveredPixels(previous), previous.rgba.size() / 4 + 1);
  }
}

TEST(SkinTextures, EveryPairIsDistinct) {
  std::vector<platform::Image> bodies, wings;
  for (int skin = 0; skin < kSkinCount; ++skin) {
    // Pushed in skin order, so the index in each vector is the skin number used in the comparisons
    // below.
    bodies.push_back(SkinPainter::Body(skin, 3));
    wings.push_back(SkinPainter::Wings(skin, 3));
    EXPECT_EQ(bodies.back().name, "skin_body_" + std::string(SkinLooks()[skin].id));
    EXPECT_EQ(wings.back().name, "skin_wings_" + std::string(SkinLooks()[skin].id));
    EXPECT_EQ(CoveredPixels(bodies.back()), 256u * 256u);  // opaque everywhere
  }
  for (int a = 0; a < kSkinCount; ++a) {
    // Starting at a + 1 takes each pair once and keeps a skin from being compared with itself,
    // which would give 0.
    for (int b = a + 1; b < kSkinCount; ++b) {
      EXPECT_GT(MeanDifference(bodies[a], bodies[b]), 12.0) << a << " vs " << b;
      EXPECT_GT(MeanDifference(wings[a], wings[b]), 12.0) << a << " vs " << b;
    }
  }
}

TEST(SkinTextures, SkinNamesAreUniqueStoreKeys) {
  for (int a = 0; a < kSkinCount; ++a) {
    EXPECT_FALSE(SkinLooks()[a].name.empty());
    for (int b = a + 1; b < kSkinCount; ++b) {
      EXPECT_NE(SkinLooks()[a].name, SkinLooks()[b].name);
      EXPECT_NE(SkinLooks()[a].id, SkinLooks()[b].id);
    }
  }
}

// A tileable texture's last column continues into its first as smoothly as any two neighbouring
// columns do (and likewise for rows), so a repeat shows no seam.
TEST(NatureTextures, TileWithoutSeams) {
  const platform::Image images[] = {NatureTextures::Bark(2),         NatureTextures::Leaves(2),
                                    NatureTextures::GroundSummer(2), NatureTextures::GroundSnow(2),
                                    NatureTextures::Snow(2),         NatureTextures::FoodHeap(2),
                                    NatureTextures::Rock(2)};
  for (const platform::Image& image : images) {
    SCOPED_TRACE(image.name);
    // Sums the differences of all four channels down two columns and averages them per row, so the
    // result does not depend on the image's height.
    auto columnStep = [&](int x0, int x1) {
      double sum = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int k = 0; k < 4; ++k)
          sum += std::abs(image.Pixel(x0, y)[k] - image.Pixel(x1, y)[k]);
      }
      return sum / image.height;
    };
    auto rowStep = [&](int y0, int y1) {
      double sum = 0;
      for (int x = 0; x < image.width; ++x) {
        for (int k = 0; k < 4; ++k)
          sum += std::abs(image.Pixel(x, y0)[k] - image.Pixel(x, y1)[k]);
      }
      return sum / image.width;
    };
    double inside = 0, insideRows = 0;
    // Stops before the wrap: a width of 256 gives 255 neighbouring pairs, which is why the sum is
    // divided by width - 1.
    for (int x = 0; x + 1 < image.width; ++x)
      inside += columnStep(x, x + 1);
    for (int y = 0; y + 1 < image.height; ++y)
      insideRows += rowStep(y, y + 1);
    inside /= image.width - 1;
    insideRows /= image.height - 1;
    // The limit scales with the texture's own roughness: an inside average of 6 allows a wrap step
    // below 19. The added 4 leaves room for nearly flat textures, whose average is close to 0.
    EXPECT_LT(columnStep(image.width - 1, 0), inside * 2.5 + 4.0);
    EXPECT_LT(rowStep(image.height - 1, 0), insideRows * 2.5 + 4.0);
  }
}

TEST(NatureTextures, LeavesAreCutOutByAlpha) {
  platform::Image leaves = NatureTextures::Leaves(4);
  size_t clear = 0, solid = 0;
  // Partly transparent edge pixels count as neither clear nor solid, so the two counts need not
  // add up to the whole image.
  for (size_t i = 3; i < leaves.rgba.size(); i += 4) {
    clear += leaves.rgba[i] == 0 ? 1 : 0;
    solid += leaves.rgba[i] == 255 ? 1 : 0;
  }
  size_t pixels = leaves.rgba.size() / 4;
  EXPECT_GT(clear, pixels / 10);
  EXPECT_GT(solid, pixels / 3);
}

}  // namespace
}  // namespace acorn
