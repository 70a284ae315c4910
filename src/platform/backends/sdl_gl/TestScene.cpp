/*
 * Builds a small scene from generated meshes and images and writes it into the lists a frame is
 * drawn from. The constructor makes the geometry and pictures once, the meshes through one helper
 * that appends a rectangular face; filling a frame then only places them and moves the camera with
 * time. The frame gets pointers into the scene, not copies, so the scene must stay alive and
 * unchanged until that frame is drawn. The feeder at the end owns the scene and adds a panel, a
 * moving bar and text.
 */
#include "platform/backends/sdl_gl/TestScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/sdl_gl/FrameFeeder.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Each face gets four vertices of its own, so neighbouring faces of a box share no normal or
// colour. n and up must be unit length and at right angles, or right changes length and the face
// its size.
void AddFace(MeshData& m, const glm::vec3& center, const glm::vec3& n, const glm::vec3& up,
             const glm::vec2& half, const glm::vec4& color) {
  // With right = n x up, the corners (-,-) (+,-) (+,+) (-,+) run counter-clockwise to an eye
  // outside looking back along -n, in left-handed axes.
  glm::vec3 right = glm::cross(n, up);
  // Taken before the corners go in, so the indices count from this face: a box's second face
  // starts at 4 and gets 4, 5, 6, 4, 6, 7.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const glm::vec2& c : corners) {
    m.positions.push_back(center + right * (c.x * half.x) + up * (c.y * half.y));
    m.normals.push_back(n);
    m.uvs.push_back((c + 1.0f) * 0.5f);
    m.colors.push_back(color);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    m.indices.push_back(base + i);
}

uint8_t Byte(float v) {
  // Clamped first, since 1.2 would give 306, too much for a byte; 0.5 gives 127.5, which rounds to
  // 128.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MeshData MakeBox(const glm::vec3& size, const glm::vec4 colors[6]) {
  MeshData m;
  glm::vec3 h = size * 0.5f;
  AddFace(m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, {h.z, h.y}, colors[0]);
  AddFace(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {h.z, h.y}, colors[1]);
  AddFace(m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, {h.x, h.z}, colors[2]);
  AddFace(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, 1}, {h.x, h.z}, colors[3]);
  AddFace(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, {h.x, h.y}, colors[4]);
  AddFace(m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, {h.x, h.y}, colors[5]);
  return m;
}

MeshData MakeGround(float size) {
  MeshData m;
  AddFace(m, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {size * 0.5f, size * 0.5f}, glm::vec4(1));
  return m;
}

MeshData MakeQuad(float width, float height) {
  MeshData m;
  AddFace(m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {width * 0.5f, height * 0.5f}, glm::vec4(1));
  return m;
}

Image MakeChecker(const char* name, int size, int cell, const glm::vec4& a, const glm::vec4& b) {
  Image img{name, size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Odd cell sums take a, so the corner cell is b; with cell 8, pixel (8, 0) gives 1 and takes
      // a. A cell of 0 would divide by zero.
      const glm::vec4& c = ((x / cell + y / cell) % 2) ? a : b;
      uint8_t* p = img.Pixel(x, y);
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
    }
  }
  return img;
}

TestScene::TestScene() {
  const glm::vec4 faces[6] = {{0.9f, 0.15f, 0.1f, 1},  {0.9f, 0.9f, 0.1f, 1},
                              {0.15f, 0.3f, 0.95f, 1}, {0.1f, 0.9f, 0.9f, 1},
                              {0.9f, 0.1f, 0.9f, 1},   {0.15f, 0.85f, 0.2f, 1}};
  cube = MakeBox({1, 1, 1}, faces);
  ground = MakeGround(60.0f);
  quad = MakeQuad(2.0f, 2.0f);
  checker = MakeChecker("ground", 64, 8, {0.45f, 0.62f, 0.3f, 1}, {0.38f, 0.52f, 0.25f, 1});
  // Leaves: holes the camera sees through where alpha is 0.
  leaves = MakeChecker("crown", 32, 4, {0.2f, 0.55f, 0.2f, 1}, {0.2f, 0.55f, 0.2f, 0});
  // 0.2618 radians is 15 degrees, so 24 sparks make one full turn of a spiral, climbing from y 0.6
  // to 2.44.
  for (int i = 0; i < 24; ++i) {
    float a = i * 0.2618f;
    sparkPositions.push_back(
        {-3.0f + 0.6f * std::cos(a), 0.6f + 0.08f * i, 1.0f + 0.6f * std::sin(a)});
    sparkColors.push_back({1.0f, 0.6f + 0.015f * i, 0.2f, 0.9f});
    sparkSizes.push_back(glm::vec2(0.18f));
  }
}

void TestScene::Fill(float time, RenderFrame& frame, CameraView& camera) {
  frame.Clear();
  frame.environment.fog = true;
  frame.environment.fogStart = 15.0f;
  frame.environment.fogEnd = 45.0f;
  frame.environment.fogColor = {0.62f, 0.68f, 0.74f};
  // Same colour as the fog, so what fades far away melts into the background.
  frame.environment.clearColor = {0.62f, 0.68f, 0.74f, 1.0f};
  frame.environment.sunDirection = {-0.4f, -1.0f, 0.3f};

  float orbit = 0.35f * std::sin(time * 0.3f);
  camera.position = {3.2f + orbit, 2.6f, -5.5f};
  camera.rotation = LookRotation(glm::vec3(0, 0.5f, 0) - camera.position);

  DrawItem ground_{&ground, {}, glm::mat4(1.0f)};
  ground_.material.mainTexture = &checker;
  ground_.material.tiling = {12, 12};
  frame.items.push_back(ground_);
  frame.items.push_back({&cube, {}, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0})});
  // A row of cubes walking into the fog.
  for (int i = 1; i <= 6; ++i) {
    // The nearest cube stands about 13 units from the camera, before the fog starts at 15; the
    // last is about 42 away, close to its end at 45.
    DrawItem far{&cube, {}, glm::translate(glm::mat4(1.0f), {-2.5f, 0.5f, 6.0f * i})};
    far.material.color = {0.9f, 0.9f, 0.9f, 1};
    frame.items.push_back(far);
  }
  DrawItem crown{&quad, {}, glm::translate(glm::mat4(1.0f), {2.2f, 1.2f, 1.5f})};
  crown.material.mainTexture = &leaves;
  crown.material.cutout = 0.5f;
  frame.items.push_back(crown);

  frame.sprites.push_back({nullptr, SpriteBlend::Additive, 0.5f, sparkPositions.data(),
                           sparkColors.data(), sparkSizes.data(), sparkPositions.size()});
  frame.halos.push_back({{0.0f, 1.6f, 0.0f}, 0.7f, {1.0f, 0.85f, 0.3f, 0.8f}});
}

TestSceneFeeder::TestSceneFeeder() : scene_(std::make_unique<TestScene>()) {}
TestSceneFeeder::~TestSceneFeeder() = default;

void TestSceneFeeder::Fill(World& world, int, int, FramePicture& picture, UiRenderer* text) {
  float time = static_cast<float>(world.clock().unscaledTime);
  scene_->Fill(time, picture.frame, picture.camera);
  picture.ui.AddQuad({{16, 16, 420, 84}, {0, 0, 1, 1}, {0.0f, 0.0f, 0.0f, 0.45f}});
  UiQuad bar{{28, 76, 396, 12}, {0, 0, 1, 1}, {0.95f, 0.75f, 0.2f, 1.0f}};
  bar.fill = UiFill::Horizontal;
  // The sine's -1..1 becomes 0..1; at time 0 the bar is half full, 198 of its 396 pixels.
  bar.fillAmount = 0.5f + 0.5f * std::sin(time);
  picture.ui.AddQuad(bar);
  if (text)
    text->AddText(
        picture.ui,
        "Acorn Hollow  \xe6\x9d\xbe\xe9\xbc\xa0  \xd0\x91\xd0\xb5\xd0\xbb\xd0\xba\xd0\xb0",
        {28, 58}, 28, {1, 1, 1, 1});
}

}  // namespace platform
