/*
 * Checks the path from a game world to a drawn frame: a feeder turns cameras, renderers,
 * particles, halos and a canvas into a FramePicture, which a renderer then draws. One small world
 * with a red cube and a half-clear quad serves the feeder tests that need a scene. Most tests look
 * only at the filled structures or at Input's state and need no window. The last one opens a GL
 * window, passes the picture to the renderer and reads pixels back, so it skips where there is no
 * display.
 */
#include <gtest/gtest.h>

#include "platform/backends/WindowTestSupport.h"
#include "platform/backends/sdl_gl/InputFeed.h"
#include "platform/backends/sdl_gl/Renderer.h"
#include "platform/backends/sdl_gl/TestScene.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/backends/sdl_gl/WorldFeeder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using namespace platform;

namespace {

// Six equal colours, so the cube shows the same red from whichever side it is seen.
const glm::vec4 kRed[6] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1},
                           {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};

// A world with the render model's pieces: a main camera looking along +z from z = -5, a sun, a
// red unlit cube and a see-through quad behind it.
struct RenderedWorld {
  World world;
  // These point at components created in the world above, so they are good only as long as that
  // world lives.
  Camera* camera;
  MeshRenderer* cube;
  MeshRenderer* glass;
  RenderedWorld() {
    GameObject& cam = world.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -5});
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
    // Neither material used here is lit, so the sun does not change the colours the pixel test
    // expects.
    world.Create("Sun").AddComponent<Light>();
    auto red = std::make_shared<Material>("red", ShaderKind::Unlit);
    auto seeThrough = std::make_shared<Material>("glass", ShaderKind::Transparent);
    seeThrough->renderQueue = 3000;
    seeThrough->color = {1, 1, 1, 0.5f};
    // Created before the cube on purpose of order: the picture must still list the cube first,
    // which creation order alone would not give.
    glass =
        &world.Create("glass").AddComponent<MeshRenderer>(Mesh::From(MakeQuad(4, 4)), seeThrough);
    // Moved to x = 3 so that the middle of the view shows the cube untinted.
    glass->transform().SetPosition({3.0f, 0, -1});
    cube =
        &world.Create("cube").AddComponent<MeshRenderer>(Mesh::From(MakeBox({1, 1, 1}, kRed)), red);
    // Fog would blend into the pure red and blue that the pixel test compares exactly; a test that
    // needs fog turns it back on.
    RenderSystem::Of(world).settings.fog = false;
  }
};

}  // namespace

// Runs one row for each shader kind through ParamsOf, with the same texture, colour and tiling
// each time, so only the shader, the alpha test flag, the queue and the decal make the results
// differ.
TEST(WorldFeeder, MaterialsBecomeRendererParameters) {
  auto skin = Texture::From(MakeChecker("skin", 4, 2, glm::vec4(1), glm::vec4(0)));
  auto frost = Texture::From(MakeChecker("frost", 4, 2, glm::vec4(1), glm::vec4(1)));
  struct Case {
    ShaderKind shader;
    bool alphaTest;
    int queue;
    bool lit, transparent, decal;
    float cutout;
  };
  for (const Case& c : {Case{ShaderKind::Lit, false, 2000, true, false, false, 0.0f},
                        Case{ShaderKind::LitCutout, false, 2450, true, false, false, 0.3f},
                        Case{ShaderKind::Unlit, true, 2450, false, false, false, 0.3f},
                        Case{ShaderKind::LitDecal, false, 2000, true, false, true, 0.0f},
                        Case{ShaderKind::Transparent, false, 3000, false, true, false, 0.0f},
                        Case{ShaderKind::Particle, false, 3000, false, true, false, 0.0f}}) {
    Material m("m", c.shader);
    m.mainTexture = skin;
    m.color = {0.5f, 0.6f, 0.7f, 0.8f};
    m.mainTextureScale = {3, 4};
    m.mainTextureOffset = {0.25f, 0.5f};
    m.alphaTest = c.alphaTest;
    m.renderQueue = c.queue;
    // Set on every row, yet expected back only where cutting out applies: LitCutout gets 0.3 with
    // alphaTest off, Unlit gets it through alphaTest, and plain Lit gets 0.
    m.SetFloat(Material::kCutout, 0.3f);
    if (c.decal) m.SetTexture(Material::kDecalTex, frost);
    MaterialParams p = WorldFeeder::ParamsOf(m);
    SCOPED_TRACE(static_cast<int>(c.shader));
    // The parameters hold the bare image address, so the texture has to outlive them.
    EXPECT_EQ(p.mainTexture, skin->image.get());
    EXPECT_EQ(p.color, m.color);
    EXPECT_EQ(p.tiling, glm::vec2(3, 4));
    EXPECT_EQ(p.offset, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(p.lit, c.lit);
    EXPECT_EQ(p.transparent, c.transparent);
    EXPECT_EQ(p.decalTexture, c.decal ? frost->image.get() : nullptr);
    EXPECT_FLOAT_EQ(p.cutout, c.cutout);
  }
}

// Gives each setting its own value, such as fog from 12 to 34 and view distances of 77 and 61, so
// that two fields swapped on the way would show up.
TEST(WorldFeeder, ReadsTheCameraSettingsRenderersParticlesAndHalos) {
  RenderedWorld w;
  RenderSettings& s = RenderSystem::Of(w.world).settings;
  s.fog = true;
  s.fogStartDistance = 12;
  s.fogEndDistance = 34;
  s.lodBias = 0.5f;
  s.masterTextureLimit = 1;
  s.viewDistance = 77;
  s.sceneryDistance = 61;
  w.cube->scenery = true;
  GameObject& sparks = w.world.Create("sparks");
  auto& particles = sparks.AddComponent<ParticleSystem>();
  particles.Emit(5);
  auto& halo = w.world.Create("glow").AddComponent<Halo>();
  halo.transform().SetPosition({0, 2, 0});
  halo.size = 0.7f;

  WorldFeeder feeder;
  FramePicture picture;
  feeder.Fill(w.world, 640, 360, picture, nullptr);
  // Fill also writes to the world: the size passed in becomes the render system's screen size.
  EXPECT_EQ(RenderSystem::Of(w.world).screen.width, 640);
  EXPECT_EQ(picture.camera.position, glm::vec3(0, 0, -5));
  EXPECT_FLOAT_EQ(picture.camera.viewDistance, 77);
  EXPECT_FLOAT_EQ(picture.camera.sceneryDistance, 61);
  EXPECT_FLOAT_EQ(picture.quality.lodBias, 0.5f);
  EXPECT_EQ(picture.quality.textureQualityLimit, 1);
  EXPECT_TRUE(picture.frame.environment.fog);
  EXPECT_FLOAT_EQ(picture.frame.environment.fogStart, 12);
  EXPECT_FLOAT_EQ(picture.frame.environment.fogEnd, 34);
  ASSERT_EQ(picture.frame.items.size(), 2u);
  EXPECT_FALSE(picture.frame.items[0].material.transparent) << "queue order: solid first";
  EXPECT_TRUE(picture.frame.items[1].material.transparent);
  EXPECT_TRUE(picture.frame.items[0].scenery) << "the cube is scenery, the glass is not";
  EXPECT_FALSE(picture.frame.items[1].scenery);
  ASSERT_EQ(picture.frame.sprites.size(), 1u);
  EXPECT_EQ(picture.frame.sprites[0].count, 5u);
  // Index 4 is the last of the five emitted particles, so the sizes must reach the end of the
  // batch in the same order.
  EXPECT_FLOAT_EQ(picture.frame.sprites[0].sizes[4].x, particles.sizes()[4]);
  ASSERT_EQ(picture.frame.halos.size(), 1u);
  EXPECT_EQ(picture.frame.halos[0].position, glm::vec3(0, 2, 0));

  // Switched-off renderers leave the picture.
  w.cube->SetEnabled(false);
  // Emptied first, so the count below can come only from the second Fill: the glass alone.
  picture.frame.Clear();
  feeder.Fill(w.world, 640, 360, picture, nullptr);
  EXPECT_EQ(picture.frame.items.size(), 1u);
}

// The game's canvas is sized to the window, brought up to date and drawn over the scene.
TEST(WorldFeeder, DrawsTheCanvasOverTheScene) {
  RenderedWorld w;
  ui::Canvas canvas;
  canvas.SetReferenceResolution(1280, 720);
  canvas.CreateImage("panel", canvas.Root(), "", {0, 0, 0, 0.5f});
  SpriteRegistry sprites;
  WorldFeeder feeder;
  feeder.SetCanvas(&canvas, &sprites);
  FramePicture picture;
  feeder.Fill(w.world, 640, 360, picture, nullptr);
  // The test never sizes the canvas itself; Fill replaces the 1280 by 720 reference with the
  // window's size.
  EXPECT_EQ(canvas.ScreenSize(), glm::vec2(640, 360));
  ASSERT_EQ(picture.ui.items().size(), canvas.DrawList().size());
  EXPECT_EQ(picture.ui.items().size(), 1u);
  EXPECT_EQ(picture.frame.items.size(), 2u);

  feeder.SetCanvas(nullptr, nullptr);
  // Without this the panel from the first Fill could still be in the list and hide whether
  // detaching the canvas worked.
  picture.ui.Clear();
  feeder.Fill(w.world, 640, 360, picture, nullptr);
  EXPECT_TRUE(picture.ui.items().empty());
}

// Keys go to Input by place and make its axes; pointers arrive with Input's bottom-left origin.
TEST(InputFeed, KeysAndPointersReachTheGamesInput) {
  World world;
  Input& input = Input::Of(world);
  InputFeed feed(world);
  feed.OnKey(Key::D, true);
  feed.OnKey(Key::Space, true);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_TRUE(input.GetButton("Jump"));
  feed.OnKey(Key::D, false);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  feed.OnPointer({-1, PointerPhase::Down, 100, 20, 800, 600});
  const Pointer* p = input.FindPointer(-1);
  ASSERT_TRUE(p);
  // The event counts y from the top of a 600 high window, so 20 becomes 600 - 20 = 580.
  EXPECT_EQ(p->position, glm::vec2(100, 580));
  feed.OnPointer({-1, PointerPhase::Up, 100, 20, 800, 600});
  // A released pointer can still be looked up right after the event, now marked as up.
  EXPECT_TRUE(input.FindPointer(-1)->up);
}

class WindowWorldFeeder : public testing_support::WindowFixture {};

// The game's own camera and renderers drawn for real: the red cube in the middle on the
// camera's blue background, the half-clear glass tinting what is behind it.
TEST_P(WindowWorldFeeder, DrawsTheRenderModel) {
  RenderedWorld w;
  // Declared before the renderer, so it is destroyed after it; both go before TearDown resets the
  // window.
  GpuCache cache;
  std::string error;
  auto renderer = Renderer::Create(GetParam(), cache, &error);
  ASSERT_TRUE(renderer) << error;
  WorldFeeder feeder;
  FramePicture picture;
  feeder.Fill(w.world, kWidth, kHeight, picture, nullptr);
  renderer->SetQuality(picture.quality);
  target->Bind();
  renderer->Render(picture.frame, picture.camera, kWidth, kHeight);
  Image img = ReadPixels(kWidth, kHeight);
  const uint8_t* centre = img.Pixel(kWidth / 2, kHeight / 2);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[2], 0);
  // Projected through the picture's camera instead of a fixed pixel, so the sample follows the
  // view. The point has y = 0, like the camera, so it lies on the middle row.
  glm::vec3 glassAt = WorldToScreen(picture.camera, kWidth, kHeight, {2.5f, 0, -1});
  const uint8_t* tinted = img.Pixel(int(glassAt.x), int(glassAt.y));
  // Red is 0.5 * 1 + 0.5 * 0, about 128; blue is 0.5 * 1 + 0.5 * 1, the full 255.
  EXPECT_NEAR(tinted[0], 128, 3) << "half white over the blue";
  EXPECT_NEAR(tinted[2], 255, 3);
  const uint8_t* corner = img.Pixel(2, 2);
  EXPECT_EQ(corner[2], 255);
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(renderer->stats().itemsDrawn, 2);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowWorldFeeder, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         testing_support::ApiName);
