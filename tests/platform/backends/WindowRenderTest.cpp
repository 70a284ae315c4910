#include <gtest/gtest.h>

#include <stb_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstring>
#include <map>
#include <random>

#include "platform/backends/WindowTestSupport.h"
#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/MultisampleTarget.h"
#include "platform/backends/sdl_gl/Renderer.h"
#include "platform/backends/sdl_gl/ShadowPass.h"
#include "platform/backends/sdl_gl/TestScene.h"
#include "platform/core/Transform.h"

using namespace platform;
using platform::testing_support::WindowFixture;

namespace {

glm::vec3 Px(const Image& img, int x, int y) {
  const uint8_t* p = img.Pixel(x, y);
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}
glm::vec3 Px(const Image& img, const glm::vec3& screen) {
  return Px(img, static_cast<int>(screen.x), static_cast<int>(screen.y));
}
float Luma(const glm::vec3& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.08f) {
  return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

CameraView LookingAt(const glm::vec3& eye, const glm::vec3& target) {
  CameraView c;
  c.position = eye;
  c.rotation = LookRotation(target - eye);
  return c;
}

Image SolidImage(const char* name, int w, int h, const glm::vec4& color) {
  return MakeChecker(name, std::max(w, h), std::max(w, h), color, color);
}

class WindowRender : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    renderer = Renderer::Create(GetParam(), *cache, &error);
    ASSERT_TRUE(renderer) << error;
    frame.environment.clearColor = {0, 0, 0, 1};
    frame.environment.fog = false;
  }
  void TearDown() override {
    renderer.reset();
    cache.reset();
    WindowFixture::TearDown();
  }
  Image Draw(const CameraView& camera) {
    target->Bind();
    renderer->Render(frame, camera, kWidth, kHeight);
    return ReadPixels(kWidth, kHeight);
  }
  glm::vec3 Screen(const CameraView& camera, const glm::vec3& world) {
    return WorldToScreen(camera, kWidth, kHeight, world);
  }
  DrawItem Item(const MeshData& mesh, const glm::vec3& at, float scale = 1.0f) {
    DrawItem item{&mesh, {}, glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(scale))};
    return item;
  }

  std::unique_ptr<GpuCache> cache = std::make_unique<GpuCache>();
  std::unique_ptr<Renderer> renderer;
  RenderFrame frame;
};

const glm::vec4 kFaces[6] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
                             {0, 1, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}};

}  // namespace

// The colour cube seen from the front, a little right and above: the +x face (red) must show to
// the right of the -z face (green) and the top (blue) above it; the far faces never show.
TEST_P(WindowRender, CubeIsNotMirroredAndShowsOnlyItsNearFaces) {
  MeshData cube = MakeBox({1, 1, 1}, kFaces);
  frame.items.push_back(Item(cube, {0, 0, 0}));
  frame.items.back().material.lit = false;
  CameraView camera = LookingAt({1.6f, 1.4f, -2.6f}, {0, 0, 0});
  Image img = Draw(camera);

  struct Tally {
    int count = 0;
    double x = 0, y = 0;
  } tally[6];
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int f = 0; f < 6; ++f) {
        if (!Near(Px(img, x, y), glm::vec3(kFaces[f]), 0.02f)) continue;
        tally[f].count++;
        tally[f].x += x;
        tally[f].y += y;
      }
    }
  }
  const Tally &right = tally[0], &top = tally[2], &front = tally[5];
  ASSERT_GT(right.count, 200);
  ASSERT_GT(top.count, 200);
  ASSERT_GT(front.count, 200);
  EXPECT_EQ(tally[1].count + tally[3].count + tally[4].count, 0) << "a far face shows";
  EXPECT_GT(right.x / right.count, front.x / front.count) << "+x is drawn on the left";
  EXPECT_LT(top.y / top.count, front.y / front.count) << "the top is drawn below";
  EXPECT_EQ(renderer->stats().triangles, 12);
  EXPECT_EQ(renderer->stats().itemsDrawn, 1);
}

// Sun straight down: the top is lit and the front only by the ambient light; a sun along +z
// turns it round. Light is linear and shown gamma-corrected: 0.04 of ambient light shows a white
// surface as 0.2, the sun's 0.8 more as 0.92.
// Four samples a pixel leave the cube's outline in shades between its faces and the black behind;
// one sample leaves only pure colours.
TEST_P(WindowRender, SamplesAPixelSmoothTheEdgesWhenResolvedIntoTheBoundTarget) {
  MeshData cube = MakeBox({1, 1, 1}, kFaces);
  frame.items.push_back(Item(cube, {0, 0, 0}));
  frame.items.back().material.lit = false;
  const CameraView camera = LookingAt({1.6f, 1.4f, -2.6f}, {0, 0, 0});
  auto mixedPixels = [](const Image& img) {
    int mixed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const glm::vec3 c = Px(img, x, y);
        bool pure = Near(c, glm::vec3(0), 0.02f);
        for (const glm::vec4& face : kFaces)
          pure = pure || Near(c, glm::vec3(face), 0.02f);
        mixed += pure ? 0 : 1;
      }
    return mixed;
  };
  const int single = mixedPixels(Draw(camera));
  MultisampleTarget samples;
  target->Bind();
  ASSERT_TRUE(samples.Begin(kWidth, kHeight, 4));
  renderer->Render(frame, camera, kWidth, kHeight);
  samples.Resolve();
  const int multi = mixedPixels(ReadPixels(kWidth, kHeight));
  EXPECT_EQ(single, 0);
  EXPECT_GT(multi, 40) << "the outline was not smoothed";
  target->Bind();
  EXPECT_FALSE(samples.Begin(kWidth, kHeight, 0));
}

TEST_P(WindowRender, TheSunLitSideIsBrighterThanTheShadedOne) {
  MeshData cube =
      MakeBox({1, 1, 1}, std::array<glm::vec4, 6>{glm::vec4(1), glm::vec4(1), glm::vec4(1),
                                                  glm::vec4(1), glm::vec4(1), glm::vec4(1)}
                             .data());
  frame.items.push_back(Item(cube, {0, 0, 0}));
  frame.environment.ambientColor = glm::vec3(0.04f);
  frame.environment.sunColor = glm::vec3(0.8f);
  CameraView camera = LookingAt({0.0f, 1.8f, -2.6f}, {0, 0, 0});
  glm::vec3 topAt = Screen(camera, {0, 0.5f, 0.1f}), frontAt = Screen(camera, {0, -0.1f, -0.5f});
  struct Case {
    glm::vec3 sun;
    bool topBrighter;
  };
  for (const Case& c : {Case{{0, -1, 0}, true}, Case{{0, 0, 1}, false}}) {
    frame.environment.sunDirection = c.sun;
    Image img = Draw(camera);
    float top = Luma(Px(img, topAt)), front = Luma(Px(img, frontAt));
    EXPECT_GT(std::max(top, front), 0.9f);
    EXPECT_NEAR(std::min(top, front), 0.2f, 0.03f) << "the shaded side gets the ambient only";
    EXPECT_EQ(top > front, c.topBrighter) << "sun " << c.sun.x << "," << c.sun.y << "," << c.sun.z;
  }
}

// Linear fog from 5 to 30 m: white cubes at 3, 17.5 and 60 m come out white, half grey, grey.
TEST_P(WindowRender, FogGreysFarObjects) {
  const glm::vec4 white[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                              glm::vec4(1), glm::vec4(1), glm::vec4(1)};
  MeshData cube = MakeBox({1, 1, 1}, white);
  frame.environment.fog = true;
  frame.environment.fogStart = 5;
  frame.environment.fogEnd = 30;
  frame.environment.fogColor = glm::vec3(0.5f);
  CameraView camera;  // at the origin looking along +z
  struct Case {
    float distance;
    float expected;
  };
  for (const Case& c : {Case{3, 1.0f}, Case{17.5f, 0.75f}, Case{60, 0.5f}}) {
    frame.Clear();
    frame.items.push_back(Item(cube, {0, 0, c.distance + 0.5f * c.distance / 3}, c.distance / 3));
    frame.items.back().material.lit = false;
    Image img = Draw(camera);
    glm::vec3 centre = Px(img, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, c.expected, 0.03f) << "at " << c.distance << " m";
    EXPECT_NEAR(centre.b, c.expected, 0.03f) << "at " << c.distance << " m";
  }
}

// The view-distance setting ends the fog where the scenery stops being drawn: a tree a hair
// inside that distance is already wholly fog, so the picture is the same once it is cut.
TEST_P(WindowRender, SceneryCutAtTheFogsEndLeavesThePictureAsItWas) {
  const glm::vec4 white[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                              glm::vec4(1), glm::vec4(1), glm::vec4(1)};
  MeshData cube = MakeBox({1, 1, 1}, white);
  frame.environment.fog = true;
  frame.environment.fogStart = 10;
  frame.environment.fogEnd = 45;
  frame.environment.fogColor = glm::vec3(0.5f);
  frame.environment.clearColor = {0.5f, 0.5f, 0.5f, 1};
  CameraView camera;
  camera.viewDistance = 200;
  camera.sceneryDistance = 45;
  const float scale = 6, radius = scale * std::sqrt(3.0f) * 0.5f;
  Image pictures[2];
  int drawn[2];
  for (int cut = 0; cut < 2; ++cut) {
    frame.Clear();
    frame.items.push_back(Item(cube, {0, 0, 45 + radius + (cut ? 0.1f : -0.1f)}, scale));
    frame.items.back().material.lit = false;
    frame.items.back().scenery = true;
    pictures[cut] = Draw(camera);
    drawn[cut] = renderer->stats().itemsDrawn;
  }
  EXPECT_EQ(drawn[0], 1) << "inside the distance it is drawn";
  EXPECT_EQ(drawn[1], 0) << "beyond it, not";
  int worst = 0;
  for (size_t i = 0; i < pictures[0].rgba.size(); ++i)
    worst = std::max(worst, std::abs(pictures[0].rgba[i] - pictures[1].rgba[i]));
  EXPECT_LE(worst, 2) << "the tree popped out of the fog";
}

// A crown texture clear on its left half: with the cut-out the wall behind shows through (even
// though the crown is drawn first), without it the clear texels cover the wall.
TEST_P(WindowRender, CutoutDiscardsClearTexels) {
  Image crown{"crown", 16, 16, std::vector<uint8_t>(16 * 16 * 4)};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = crown.Pixel(x, y);
      p[0] = 255, p[1] = 0, p[2] = 0, p[3] = x < 8 ? 0 : 255;
    }
  }
  MeshData quad = MakeQuad(2, 2), wall = MakeQuad(20, 20);
  CameraView camera;
  glm::vec3 left = Screen(camera, {-0.5f, 0, 3}), right = Screen(camera, {0.5f, 0, 3});
  struct Case {
    float cutout;
    glm::vec3 leftColor;
  };
  for (const Case& c : {Case{0.5f, {0, 0, 1}}, Case{0.0f, {1, 0, 0}}}) {
    frame.Clear();
    frame.items.push_back(Item(quad, {0, 0, 3}));
    frame.items.back().material.mainTexture = &crown;
    frame.items.back().material.cutout = c.cutout;
    frame.items.back().material.lit = false;
    frame.items.push_back(Item(wall, {0, 0, 6}));
    frame.items.back().material.color = {0, 0, 1, 1};
    frame.items.back().material.lit = false;
    Image img = Draw(camera);
    EXPECT_TRUE(Near(Px(img, left), c.leftColor)) << "cutout " << c.cutout;
    EXPECT_TRUE(Near(Px(img, right), {1, 0, 0})) << "cutout " << c.cutout;
  }
}

// A see-through capsule from the eye through the leaves: none is drawn inside it (the wall
// behind shows), those past its dithered edge are, and leaves without one are whole.
TEST_P(WindowRender, LeavesInsideTheSeeThroughCapsuleAreNotDrawn) {
  Image leaves = SolidImage("leaves", 8, 8, {1, 0, 0, 1});
  MeshData quad = MakeQuad(2, 2), wall = MakeQuad(20, 20);
  CameraView camera;
  glm::vec3 middle = Screen(camera, {0, 0, 3}), side = Screen(camera, {0.85f, 0, 3});
  struct Case {
    const char* what;
    float radius;
    glm::vec3 middleColor;
  };
  for (const Case& c : {Case{"capsule", 0.3f, {0, 0, 1}}, Case{"none", 0.0f, {1, 0, 0}}}) {
    frame.Clear();
    frame.items.push_back(Item(quad, {0, 0, 3}));
    MaterialParams& m = frame.items.back().material;
    m.mainTexture = &leaves;
    m.cutout = 0.5f;
    m.lit = false;
    m.clearFrom = {0, 0, 0, c.radius};
    m.clearTo = {0, 0, 4, c.radius};
    frame.items.push_back(Item(wall, {0, 0, 6}));
    frame.items.back().material.color = {0, 0, 1, 1};
    frame.items.back().material.lit = false;
    Image img = Draw(camera);
    EXPECT_TRUE(Near(Px(img, middle), c.middleColor)) << c.what;
    EXPECT_TRUE(Near(Px(img, side), {1, 0, 0})) << c.what;
  }
}

// Frost laid over a skin by the decal's alpha: frosted on the picture's upper half only, which
// also shows pictures are not upside down.
TEST_P(WindowRender, DecalIsBlendedOverTheMainTextureTheRightWayUp) {
  Image skin = SolidImage("skin", 8, 8, {1, 0, 0, 1});
  Image frost{"frost", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
  for (int y = 4; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      frost.Pixel(x, y)[3] = 0;
  }
  MeshData quad = MakeQuad(2, 2);
  frame.items.push_back(Item(quad, {0, 0, 3}));
  MaterialParams& m = frame.items.back().material;
  m.mainTexture = &skin;
  m.decalTexture = &frost;
  m.lit = false;
  CameraView camera;
  Image img = Draw(camera);
  EXPECT_TRUE(Near(Px(img, Screen(camera, {0, 0.6f, 3})), {1, 1, 1}));
  EXPECT_TRUE(Near(Px(img, Screen(camera, {0, -0.6f, 3})), {1, 0, 0}));
}

// Tiling repeats the main texture; the quality limit drops the top mip level so a 2x2 checker
// becomes its 1x1 average.
TEST_P(WindowRender, TilingAndTheTextureQualityLimit) {
  Image checker = MakeChecker("checker", 2, 1, {1, 0, 0, 1}, {0, 0, 1, 1});
  MeshData quad = MakeQuad(2, 2);
  frame.items.push_back(Item(quad, {0, 0, 2}));
  frame.items.back().material.mainTexture = &checker;
  frame.items.back().material.lit = false;
  CameraView camera;
  // Texel centres of the quad's lower-left and lower-right quarters.
  glm::vec3 a = Screen(camera, {-0.5f, -0.5f, 2}), b = Screen(camera, {0.5f, -0.5f, 2});
  Image full = Draw(camera);
  EXPECT_GT(std::abs(Px(full, a).r - Px(full, a).b), 0.6f);
  EXPECT_GT(std::abs(Px(full, a).r - Px(full, b).r), 0.6f) << "neighbouring texels differ";

  // Twice across: the texel seen at a comes again in the right half, where untiled the other
  // texel shows.
  frame.items.back().material.tiling = {2, 1};
  Image tiled = Draw(camera);
  glm::vec3 again = Screen(camera, {0.25f, -0.5f, 2});
  EXPECT_TRUE(Near(Px(tiled, again), Px(full, a), 0.1f)) << "tiling does not repeat";
  EXPECT_FALSE(Near(Px(full, again), Px(full, a), 0.3f));
  frame.items.back().material.tiling = {1, 1};
  // Shifted by half the picture, the other texel comes under a.
  frame.items.back().material.offset = {0.5f, 0};
  Image shifted = Draw(camera);
  EXPECT_TRUE(Near(Px(shifted, a), Px(full, b), 0.1f)) << "the offset does not move the texture";
  frame.items.back().material.offset = {0, 0};

  renderer->SetQuality({1.0f, 1});
  Image half = Draw(camera);
  EXPECT_TRUE(Near(Px(half, a), {0.5f, 0, 0.5f}, 0.06f));
  EXPECT_TRUE(Near(Px(half, b), {0.5f, 0, 0.5f}, 0.06f));
}

// Items beyond the view distance (scenery: beyond the scenery distance) or behind the camera
// are not drawn and cost no triangles; the detail bias cuts nothing.
TEST_P(WindowRender, CullsByViewAndSceneryDistanceAndFrustum) {
  const glm::vec4 white[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                              glm::vec4(1), glm::vec4(1), glm::vec4(1)};
  MeshData cube = MakeBox({1, 1, 1}, white);
  struct Case {
    glm::vec3 at;
    float viewDistance, itemDistance, lodBias;
    bool scenery, drawn;
  };
  for (const Case& c :
       {Case{{0, 0, 50}, 30, 0, 1, false, false}, Case{{0, 0, 50}, 30, 0, 2, false, false},
        Case{{0, 0, 50}, 30, 100, 1, false, true}, Case{{0, 0, 50}, 100, 40, 1, false, false},
        Case{{0, 0, 50}, 100, 0, 0.1f, false, true}, Case{{0, 0, 50}, 100, 0, 1, true, false},
        Case{{0, 0, 40}, 100, 0, 1, true, true}, Case{{0, 0, -5}, 100, 0, 1, false, false},
        Case{{0, 0, 5}, 100, 0, 1, false, true}}) {
    frame.Clear();
    frame.items.push_back(Item(cube, c.at));
    frame.items.back().cullDistance = c.itemDistance;
    frame.items.back().scenery = c.scenery;
    CameraView camera;
    camera.viewDistance = c.viewDistance;
    camera.sceneryDistance = 45;
    renderer->SetQuality({c.lodBias, 0});
    Draw(camera);
    EXPECT_EQ(renderer->stats().itemsDrawn, c.drawn ? 1 : 0) << "at z " << c.at.z;
    EXPECT_EQ(renderer->stats().triangles, c.drawn ? 12 : 0) << "at z " << c.at.z;
  }
}

// Billboards face the camera whichever way it looks; halos add a glow brightest at the centre.
TEST_P(WindowRender, SpritesFaceTheCameraAndHalosGlow) {
  Image white = SolidImage("white", 4, 4, {1, 1, 1, 1});
  glm::vec3 position(0, 0, 0);
  glm::vec4 green(0, 1, 0, 1);
  glm::vec2 size(2, 2);
  for (float yaw : {0.0f, 90.0f, 200.0f}) {
    frame.Clear();
    frame.sprites.push_back({&white, SpriteBlend::Cutout, 0.5f, &position, &green, &size, 1});
    glm::vec3 eye = glm::vec3(std::sin(glm::radians(yaw)), 0, -std::cos(glm::radians(yaw))) * 5.0f;
    CameraView camera = LookingAt(eye, position);
    Image img = Draw(camera);
    glm::vec3 right = camera.rotation * glm::vec3(0.8f, 0, 0);
    EXPECT_TRUE(Near(Px(img, Screen(camera, position)), {0, 1, 0})) << "yaw " << yaw;
    EXPECT_TRUE(Near(Px(img, Screen(camera, position + right)), {0, 1, 0})) << "yaw " << yaw;
    EXPECT_EQ(renderer->stats().triangles, 2);
  }

  frame.Clear();
  frame.halos.push_back({{0, 0, 5}, 1.0f, {1, 0.8f, 0.2f, 1}});
  CameraView camera;
  Image img = Draw(camera);
  float centre = Luma(Px(img, Screen(camera, {0, 0, 5})));
  float rim = Luma(Px(img, Screen(camera, {0.7f, 0, 5})));
  float outside = Luma(Px(img, Screen(camera, {1.3f, 0, 5})));
  EXPECT_GT(centre, 0.6f);
  EXPECT_GT(rim, 0.02f);
  EXPECT_LT(rim, centre * 0.7f);
  EXPECT_LT(outside, 0.01f);
}

// The test scene drawn whole, written as a PNG and read back unchanged.
TEST_P(WindowRender, TestSceneRendersAndScreenshotRoundTrips) {
  TestScene scene;
  CameraView camera;
  scene.Fill(0.0f, frame, camera);
  Image img = Draw(camera);
  int distinct = 0;
  glm::vec3 first = Px(img, 0, 0);
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4)
      distinct += Near(Px(img, x, y), first, 0.02f) ? 0 : 1;
  }
  EXPECT_GT(distinct, kWidth * kHeight / 16 / 4) << "the picture is nearly blank";
  EXPECT_GT(renderer->stats().triangles, 50);

  std::string path = std::string(ACORN_BINARY_DIR) + "/window-test-scene-" +
                     (GetParam() == GlApi::Es30 ? "gles" : "gl") + ".png";
  std::string error;
  ASSERT_TRUE(WritePng(path, img, &error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(back);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(0, std::memcmp(back, img.rgba.data(), img.rgba.size()));
  stbi_image_free(back);
}

// A box standing on a white floor under a slanting sun: at every graphics level (the shadow map
// at 0 and 1, a contact shadow at 2) the floor at its foot on the shadow's side is darker than the
// floor farther off, only when the box casts shadows, and still when the whole scene and the
// camera are far from the origin (the shadows' area follows the camera).
TEST_P(WindowRender, ShadowsFallUnderCastersAtEveryLevelAndFollowTheCamera) {
  const glm::vec4 white[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                              glm::vec4(1), glm::vec4(1), glm::vec4(1)};
  MeshData floor = MakeBox({40, 0.2f, 40}, white), box = MakeBox({1, 1, 1}, white);
  frame.environment.ambientColor = glm::vec3(0.1f);
  frame.environment.sunColor = glm::vec3(0.9f);
  frame.environment.sunDirection = {0.6f, -0.8f, 0};
  struct Case {
    int level;
    ShadowKind kind;
    bool casts;
    glm::vec3 at;
  };
  const Case cases[] = {
      {0, ShadowKind::Map, true, {0, 0, 0}},          {1, ShadowKind::Map, true, {0, 0, 0}},
      {2, ShadowKind::Contact, true, {0, 0, 0}},      {0, ShadowKind::Map, true, {180, 4, -150}},
      {2, ShadowKind::Contact, true, {180, 4, -150}}, {0, ShadowKind::Map, false, {0, 0, 0}},
      {2, ShadowKind::Contact, false, {0, 0, 0}}};
  for (const Case& c : cases) {
    frame.Clear();
    frame.items.push_back(Item(floor, c.at + glm::vec3(0, -0.1f, 0)));
    frame.items.push_back(Item(box, c.at + glm::vec3(0, 0.5f, 0)));
    frame.items.back().castShadows = c.casts;
    renderer->SetQuality({1.0f, 0, c.level});
    CameraView camera = LookingAt(c.at + glm::vec3(6, 6, -6), c.at);
    Image img = Draw(camera);
    EXPECT_EQ(renderer->shadowKind(), c.kind) << "level " << c.level;
    float under = Luma(Px(img, Screen(camera, c.at + glm::vec3(0.52f, 0, 0))));
    float beside = Luma(Px(img, Screen(camera, c.at + glm::vec3(3, 0, -2))));
    EXPECT_GT(beside, 0.8f) << "level " << c.level;
    if (c.casts) {
      EXPECT_LT(under, beside * 0.8f) << "no shadow at level " << c.level << " at " << c.at.x;
      EXPECT_GT(renderer->shadowCasters(), 0);
    } else {
      EXPECT_NEAR(under, beside, 0.03f) << "a shadow of nothing at level " << c.level;
    }
  }
}

// The shadow map is drawn every other frame while the view keeps still; in between the last one
// is read through the matrix it was drawn with, so the box's shadow stays under it. A jump of the
// camera, a turn of the sun or another level draws it at once, and on a walk its area is never
// more than a step behind the one the camera would have now.
TEST_P(WindowRender, AShadowMapKeptAFrameStaysUnderItsCasterAndFollowsTheCamera) {
  const glm::vec4 white[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                              glm::vec4(1), glm::vec4(1), glm::vec4(1)};
  MeshData floor = MakeBox({80, 0.2f, 80}, white), box = MakeBox({1, 1, 1}, white);
  frame.environment.ambientColor = glm::vec3(0.1f);
  frame.environment.sunColor = glm::vec3(0.9f);
  frame.environment.sunDirection = {0.6f, -0.8f, 0};
  auto place = [&](const glm::vec3& at) {
    frame.Clear();
    frame.items.push_back(Item(floor, at + glm::vec3(0, -0.1f, 0)));
    frame.items.push_back(Item(box, at + glm::vec3(0, 0.5f, 0)));
    frame.items.back().castShadows = true;
  };
  auto shaded = [&](const CameraView& camera, const glm::vec3& at) {
    Image img = Draw(camera);
    float under = Luma(Px(img, Screen(camera, at + glm::vec3(0.52f, 0, 0))));
    float beside = Luma(Px(img, Screen(camera, at + glm::vec3(3, 0, -2))));
    return under < beside * 0.8f && beside > 0.8f;
  };
  renderer->SetQuality({1.0f, 0, 0});
  glm::vec3 at(0.0f);
  place(at);
  CameraView camera = LookingAt(at + glm::vec3(6, 6, -6), at);
  for (int f = 0; f < 4; ++f) {
    EXPECT_TRUE(shaded(camera, at)) << "no shadow under the box in frame " << f;
    EXPECT_EQ(renderer->shadowMapDrawn(), f % 2 == 0) << "frame " << f;
    EXPECT_GT(renderer->shadowCasters(), 0) << "frame " << f;
  }

  // A map was drawn the frame before: a jump draws it again at once.
  ASSERT_TRUE(shaded(camera, at));
  ASSERT_TRUE(renderer->shadowMapDrawn());
  at = {180, 4, -150};
  place(at);
  camera = LookingAt(at + glm::vec3(6, 6, -6), at);
  EXPECT_TRUE(shaded(camera, at)) << "no shadow after the jump";
  EXPECT_TRUE(renderer->shadowMapDrawn());

  const LevelCosts finest = LevelCosts::Of(0);
  int drawnFrames = 0;
  for (int f = 0; f < 40; ++f) {
    camera.position.x += 0.15f;
    Draw(camera);
    drawnFrames += renderer->shadowMapDrawn();
    ShadowArea now = FitShadowArea(camera, frame.environment.sunDirection, finest.shadowReach,
                                   finest.shadowMapSize);
    const ShadowArea& used = renderer->shadowArea();
    EXPECT_LE(glm::length(used.centre - now.centre), 0.05f * now.radius + 1e-3f)
        << "the map's area lags the camera in step " << f;
  }
  EXPECT_GE(drawnFrames, 20) << "a map served more than one frame more";
  EXPECT_LT(drawnFrames, 40) << "the map is drawn every frame";

  Draw(camera);
  if (!renderer->shadowMapDrawn()) Draw(camera);
  ASSERT_TRUE(renderer->shadowMapDrawn());
  frame.environment.sunDirection = {0.5f, -0.85f, 0.1f};
  Draw(camera);
  EXPECT_TRUE(renderer->shadowMapDrawn()) << "the sun turned and the old map was read";

  renderer->SetQuality({1.0f, 0, 1});
  Draw(camera);
  EXPECT_TRUE(renderer->shadowMapDrawn()) << "another level read the old map";
}

// A field of small items round the camera, of every kind of surface (solid, cut-out, ground,
// see-through): each whose middle the camera sees is drawn once whatever pass draws it, each
// wholly outside the view not at all, and each item is either drawn or culled.
TEST_P(WindowRender, CullingDrawsEveryItemInViewOnce) {
  const glm::vec4 grey[6] = {glm::vec4(0.5f), glm::vec4(0.5f), glm::vec4(0.5f),
                             glm::vec4(0.5f), glm::vec4(0.5f), glm::vec4(0.5f)};
  MeshData cube = MakeBox({0.5f, 0.5f, 0.5f}, grey);
  Image leaves = SolidImage("leaves", 4, 4, {0.2f, 0.6f, 0.2f, 1});
  const std::string seen = "seen", unseen = "unseen", edge = "edge";
  CameraView camera = LookingAt({3, 2, -4}, {10, 0, 20});
  glm::mat4 vp = ProjectionMatrix(camera, float(kWidth) / kHeight) * ViewMatrix(camera);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-40.0f, 40.0f), up(-3.0f, 6.0f);
  const float radius = 0.5f * std::sqrt(3.0f) * 0.5f;
  int inView = 0;
  for (int i = 0; i < 600; ++i) {
    glm::vec3 at = camera.position + glm::vec3(across(random), up(random), across(random));
    DrawItem item = Item(cube, at);
    switch (i % 4) {
      case 1:
        item.material.mainTexture = &leaves;
        item.material.cutout = 0.5f;
        break;
      case 2:
        item.material.terrain = true;
        break;
      case 3:
        item.material.transparent = true;
        break;
      default:
        break;
    }
    glm::vec4 clip = vp * glm::vec4(at, 1.0f);
    bool inside = clip.w > camera.nearClip && std::abs(clip.x) < clip.w * 0.95f &&
                  std::abs(clip.y) < clip.w * 0.95f;
    // Outside by more than the cube's size on the screen: the cube cannot reach the view.
    float margin = 1.0f + 4.0f * radius / std::max(clip.w, 0.1f);
    bool outside = clip.w < -2.0f * radius || std::abs(clip.x) > clip.w * margin + 2.0f * radius ||
                   std::abs(clip.y) > clip.w * margin + 2.0f * radius;
    item.name = inside ? &seen : outside ? &unseen : &edge;
    inView += inside;
    frame.items.push_back(item);
  }
  ASSERT_GT(inView, 40);
  Draw(camera);
  std::map<std::string, int> drawn;
  for (const DrawnCount& d : renderer->drawn())
    drawn[*d.name] += d.count;
  EXPECT_EQ(drawn[seen], inView) << "an item in view was culled or drawn twice";
  EXPECT_EQ(drawn[unseen], 0) << "an item out of view was drawn";
  EXPECT_EQ(renderer->stats().itemsDrawn + renderer->stats().itemsCulled,
            static_cast<int>(frame.items.size()));
}

// Cut-out cards one behind the other, each its own colour, their triangles shuffled: whichever
// side the camera looks from, the nearest card shows. Each order the cache keeps for the cards
// holds every triangle once, nearest first for a view along its direction.
TEST_P(WindowRender, CutoutCardsDrawnNearestFirstShowTheNearestFromEverySide) {
  MeshData cards;
  const float depths[5] = {1, -2, 0, 2, -1};
  auto colourOf = [](float z) {
    return glm::vec4(0.2f + 0.15f * (z + 2), 0.9f - 0.2f * (z + 2), 0.3f, 1);
  };
  for (float z : depths) {
    uint32_t base = static_cast<uint32_t>(cards.positions.size());
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      cards.positions.push_back({c.x, c.y, z});
      cards.normals.push_back({0, 0, -1});
      cards.uvs.push_back(c * 0.5f + 0.5f);
      cards.colors.push_back(colourOf(z));
    }
    cards.indices.insert(cards.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  Image leaf = SolidImage("leaf", 4, 4, {1, 1, 1, 1});
  DrawItem item = Item(cards, {0, 0, 0});
  item.material.mainTexture = &leaf;
  item.material.cutout = 0.5f;
  item.material.lit = false;
  frame.items.push_back(item);
  for (float side : {-1.0f, 1.0f}) {
    for (glm::vec3 offset : {glm::vec3(0, 0, 8), glm::vec3(3, 2, 7), glm::vec3(-4, -1, 6)}) {
      CameraView camera = LookingAt(offset * side, {0, 0, 0});
      Image img = Draw(camera);
      glm::vec3 nearest = glm::vec3(colourOf(side < 0 ? -2.0f : 2.0f));
      glm::vec3 shown = Px(img, Screen(camera, {0, 0, side * 2.0f}));
      EXPECT_TRUE(Near(shown, nearest, 0.03f))
          << "from " << offset.x * side << " " << offset.z * side << " the card in front hides";
    }
  }

  const GpuCache::Mesh& mesh = cache->GetMesh(cards);
  const size_t count = cards.indices.size();
  std::vector<std::array<uint32_t, 3>> own;
  for (size_t t = 0; t < count; t += 3)
    own.push_back({cards.indices[t], cards.indices[t + 1], cards.indices[t + 2]});
  std::sort(own.begin(), own.end());
  for (glm::vec3 view : {glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), glm::vec3(0.3f, 0.2f, 1),
                         glm::vec3(1, 0.1f, 0.2f)}) {
    auto offset = reinterpret_cast<uintptr_t>(cache->NearestFirst(cards, view));
    ASSERT_EQ(offset % (count * sizeof(uint32_t)), 0u);
    glBindBuffer(GL_COPY_READ_BUFFER, mesh.ibo);
    const auto* read = static_cast<const uint32_t*>(
        glMapBufferRange(GL_COPY_READ_BUFFER, static_cast<GLintptr>(offset),
                         static_cast<GLsizeiptr>(count * sizeof(uint32_t)), GL_MAP_READ_BIT));
    ASSERT_NE(read, nullptr);
    std::vector<uint32_t> order(read, read + count);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    std::vector<std::array<uint32_t, 3>> triangles;
    float last = -1e9f;
    for (size_t t = 0; t < count; t += 3) {
      triangles.push_back({order[t], order[t + 1], order[t + 2]});
      glm::vec3 centre = (cards.positions[order[t]] + cards.positions[order[t + 1]] +
                          cards.positions[order[t + 2]]) /
                         3.0f;
      // The cards lie across z: along any view with some z in it they come nearest first.
      float along = centre.z * (view.z > 0 ? 1.0f : -1.0f);
      if (std::abs(view.z) > std::abs(view.x)) {
        EXPECT_GE(along, last - 1e-4f) << "a farther card before a nearer one";
        last = along;
      }
    }
    std::sort(triangles.begin(), triangles.end());
    EXPECT_EQ(triangles, own) << "an order lost or repeated a triangle";
  }
}

INSTANTIATE_TEST_SUITE_P(Window, WindowRender, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         platform::testing_support::ApiName);
