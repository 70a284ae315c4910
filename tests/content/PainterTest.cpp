/*
 * Draws shapes with Painter on small canvases, turns them into images with ToImage and checks the
 * resulting bytes. Areas are judged by summing alpha, while edges, blending and clipping are
 * judged at chosen pixels. The last test draws nothing and checks the arithmetic of Frame.
 */
#include "content/sprites/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace acorn {
namespace {

// Alpha is every fourth byte from index 3. A full pixel adds 1 and a half-covered one about 0.5,
// so for an opaque colour on an empty canvas the sum is the shape's area in pixels.
double AlphaSum(const platform::Image& image) {
  double sum = 0.0;
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    sum += image.rgba[i] / 255.0;
  return sum;
}

TEST(Painter, ShapesCoverTheirArea) {
  struct Case {
    const char* name;
    void (*draw)(Painter&);
    double area;
  };
  const Case cases[] = {
      {"circle",
       [](Painter& c) {
         c.Circle({32, 32}, 10, {1, 0, 0, 1});
       },
       std::numbers::pi * 100.0},
      {"ellipse",
       [](Painter& c) {
         c.Ellipse({32, 32}, {20, 8}, 0.7f, {1, 0, 0, 1});
       },
       std::numbers::pi * 160.0},
      {"square, clockwise",
       [](Painter& c) {
         c.Polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {0, 1, 0, 1});
       },
       400.0},
      {"square, counter-clockwise",
       [](Painter& c) {
         c.Polygon({{10, 10}, {10, 30}, {30, 30}, {30, 10}}, {0, 1, 0, 1});
       },
       400.0},
      {"round rect",
       [](Painter& c) {
         c.RoundRect({10, 10}, {50, 30}, 0, {0, 0, 1, 1});
       },
       800.0},
      {"line",
       [](Painter& c) {
         // The ends are round: 40 by 4 for the body plus two half discs of radius 2 gives about
         // 172.6.
         c.Line({10, 32}, {50, 32}, 4, {1, 1, 1, 1});
       },
       40.0 * 4.0 + std::numbers::pi * 4.0},
      {"ring",
       [](Painter& c) {
         // The band is centred on radius 12, so a width of 4 runs from 10 to 14.
         c.Ring({32, 32}, 12, 4, {1, 1, 1, 1});
       },
       std::numbers::pi * (14.0 * 14.0 - 10.0 * 10.0)},
  };
  for (const Case& test : cases) {
    Painter canvas(64, 64);
    test.draw(canvas);
    EXPECT_NEAR(AlphaSum(canvas.ToImage("t")), test.area, test.area * 0.03) << test.name;
  }
}

TEST(Painter, EdgesAreSmoothAndInsideIsSolid) {
  Painter canvas(64, 64);
  // The fractional radius puts the row's edges near x = 11.7 and 52.3, inside pixels 11 and 52, so
  // both come out partly covered.
  canvas.Circle({32, 32}, 20.3f, {0.2f, 0.4f, 0.6f, 1.0f});
  platform::Image image = canvas.ToImage("circle");
  EXPECT_EQ(image.Pixel(32, 32)[3], 255);
  EXPECT_EQ(image.Pixel(32, 32)[2], 153);  // straight, not premultiplied, colour
  EXPECT_EQ(image.Pixel(0, 0)[3], 0);
  int partial = 0;
  for (int x = 0; x < 64; ++x) {
    uint8_t a = image.Pixel(x, 32)[3];
    partial += (a > 0 && a < 255) ? 1 : 0;
  }
  EXPECT_EQ(partial, 2);  // one blended pixel on each side of the row
}

TEST(Painter, BlendsOverWhatIsThere) {
  Painter canvas(4, 4);
  canvas.Clear({1, 0, 0, 1});
  // Half blue over opaque red leaves 127.5 of each, which may round either way, hence the
  // tolerance of 1.
  canvas.RoundRect({0, 0}, {4, 4}, 0, {0, 0, 1, 0.5f});
  platform::Image image = canvas.ToImage("blend");
  const uint8_t* p = image.Pixel(1, 1);
  EXPECT_NEAR(p[0], 128, 1);
  EXPECT_NEAR(p[2], 128, 1);
  EXPECT_EQ(p[3], 255);
}

TEST(Painter, ShapesBeyondTheEdgesAreClipped) {
  Painter canvas(16, 16);
  canvas.Circle({-5, -5}, 12, {1, 1, 1, 1});
  canvas.Polygon({{-100, 8}, {100, 8}, {0, 100}}, {1, 1, 1, 1});
  canvas.Line({-50, -50}, {50, 50}, 3, {1, 1, 1, 1});
  canvas.Polygon({{1, 1}, {2, 2}}, {1, 1, 1, 1});  // too few corners: nothing
  platform::Image image = canvas.ToImage("clip");
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.Pixel(0, 0)[3], 255);
  EXPECT_EQ(image.Pixel(8, 15)[3], 255);
}

TEST(Painter, MirroredFrameSwapsLeftAndRight) {
  Frame frame{{50, 50}, 10};
  EXPECT_EQ(frame(1, 0), glm::vec2(60, 50));
  EXPECT_EQ(frame.Mirrored()(1, 0), glm::vec2(40, 50));
  // Sub keeps the mirroring: its origin is 50 - 10 = 40, and its halved unit steps 5 further left
  // to 35.
  EXPECT_EQ(frame.Mirrored().Sub(1, 0, 0.5f)(1, 0), glm::vec2(35, 50));
  EXPECT_FLOAT_EQ(frame.Mirrored().Angle(0.3f), -0.3f);
}

}  // namespace
}  // namespace acorn
