/*
 * Computes the squirrel's skin pictures and frost decals pixel by pixel, each pixel a function of
 * (u, v), the skin or stage, and a seed. Body and Wings look up the skin, mix a seed for that
 * picture and hand FillImage a lambda that blends base colours, then the accent pattern, then fur
 * shading. FrostBody and FrostWings instead cut a noise field at the stage's threshold, giving one
 * pale colour with varying alpha. Nothing is kept between calls, so the pictures can be painted in
 * any order.
 */
#include "content/textures/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SeededRandom.h"
#include "content/meshes/SquirrelGenerator.h"
#include "content/textures/ImageFill.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

using Pattern = SkinLook::Pattern;
using Uv = SquirrelUvLayout;

// The frost threshold per stage: a pixel is frosted once its frost noise lies below it.
constexpr float kFrostReach[kFrostStageCount] = {0.0f, 0.3f, 0.45f, 0.62f, 0.85f};

// The upper edges are excluded, so a point on an edge shared by two rectangles belongs to just one
// of them.
bool Inside(const UvRect& r, float u, float v) {
  return u >= r.min.x && u < r.max.x && v >= r.min.y && v < r.max.y;
}

glm::vec2 Local(const UvRect& r, float u, float v) {
  return {(u - r.min.x) / (r.max.x - r.min.x), (v - r.min.y) / (r.max.y - r.min.y)};
}

// Works in polar form: h is the angle from the flipped y axis as a fraction of a half turn, and d
// the outline's radius there. For example (0, 0.85) becomes (0, -0.6), so h = 1, d = 1 and the
// result is 0.6 - 0.6 = 0, the heart's tip. It measures along the ray from the notch, not to the
// nearest edge.
float HeartShape(glm::vec2 p) {  // p in [-1, 1], < 0 inside
  p.y = -p.y + 0.25f;
  p.x = std::abs(p.x);
  float a = std::atan2(p.x, p.y) / 3.14159f;
  float r = std::hypot(p.x, p.y);
  float h = std::abs(a);
  float d = (13.0f * h - 22.0f * h * h + 10.0f * h * h * h) / (6.0f - 5.0f * h);
  return r - d * 0.6f;
}

// How much of the accent colour lies at (lu, lv) of a body-part rectangle.
float PatternAmount(Pattern pattern, float lu, float lv, uint32_t seed) {
  switch (pattern) {
    case Pattern::None:
      return 0.0f;
    case Pattern::SideStripe:
      // The stripe has faded out by 0.61, before the body's belly blend starts at 0.66.
      return 1.0f - SmoothStep(0.02f, 0.06f, std::abs(lv - 0.55f));
    case Pattern::Leaves: {
      // The period equals the scale, so the leaves meet across the rectangle's opposite edges.
      float cell = Noise::Cells(seed, lu * 6.0f, lv * 6.0f, 6);
      return 1.0f - SmoothStep(0.18f, 0.26f, cell);
    }
    case Pattern::Sparkles:
      return Noise::Hash01(seed, static_cast<int>(lu * 90), static_cast<int>(lv * 90)) > 0.96f
                 ? 1.0f
                 : 0.0f;
    case Pattern::Hearts: {
      float gx = lu * 5.0f, gy = lv * 5.0f;
      // Maps each of the 5 x 5 cells to [-1, 1); the 1.6 below then shrinks the heart to leave a
      // gap between neighbours.
      glm::vec2 p((gx - std::floor(gx)) * 2.0f - 1.0f, (gy - std::floor(gy)) * 2.0f - 1.0f);
      return 1.0f - SmoothStep(-0.05f, 0.05f, HeartShape(p * 1.6f));
    }
    case Pattern::Lightning: {
      float band = lu * 4.0f;
      float local = band - std::floor(band);
      // A triangle wave between 0.375 and 0.625: lv = 0 gives 0.625, lv = 1/6 gives 0.375. With
      // the line's 0.07 half width the bolt stays inside its band, so it is not cut at the border.
      float zig = 0.5f + 0.25f * (std::abs(std::fmod(lv * 6.0f, 2.0f) - 1.0f) - 0.5f);
      return 1.0f - SmoothStep(0.03f, 0.07f, std::abs(local - zig));
    }
    case Pattern::Circuit: {
      float gx = lu * 8.0f, gy = lv * 8.0f;
      float fx = gx - std::floor(gx), fy = gy - std::floor(gy);
      // One hash per cell picks the trace's direction. Traces run through the cell's centre, so
      // neighbours with the same direction join up end to end.
      bool horizontal = Noise::Hash01(seed, static_cast<int>(gx), static_cast<int>(gy)) > 0.5f;
      float line = horizontal ? std::abs(fy - 0.5f) : std::abs(fx - 0.5f);
      float node = std::hypot(fx - 0.5f, fy - 0.5f);
      return std::max(1.0f - SmoothStep(0.04f, 0.08f, line), 1.0f - SmoothStep(0.1f, 0.14f, node));
    }
    case Pattern::Frosty:
      return SmoothStep(0.55f, 0.75f, Noise::Fbm(seed, lu * 8.0f, lv * 3.0f, 3, 8)) * 0.6f;
  }
  return 0.0f;
}

// Fur grain: fine strands along v gathered in clumps, each strand's tip lighter than its root,
// so the coat shows hair under any light. In -0.5 .. 0.5.
float Fur(uint32_t seed, float lu, float lv) {
  // The periods match the scales along lu, so the grain joins where lu wraps from 1 to 0.
  float strand = Noise::Fbm(seed, lu * 64.0f, lv * 6.0f, 2, 64) - 0.5f;
  float clump = Noise::Fbm(seed + 11, lu * 16.0f, lv * 4.0f, 2, 16) - 0.5f;
  float tip = Noise::Value(seed + 13, lu * 64.0f, lv * 24.0f, 64) - 0.5f;
  // The weights add up to 1.25, so the sum could reach 0.625 either way without the clamp.
  return std::clamp(0.55f * strand + 0.45f * clump + 0.25f * tip, -0.5f, 0.5f);
}

glm::vec4 Shade(const glm::vec4& c, float amount) {
  return glm::vec4(glm::vec3(c) * (1.0f + amount), c.a);
}

// Fur shading comes last in each furred part so that the grain runs through the pattern too. The
// seed offsets keep the parts from repeating the same noise.
glm::vec4 BodyColour(const SkinLook& look, uint32_t seed, float u, float v) {
  if (Inside(Uv::kBody, u, v)) {
    glm::vec2 l = Local(Uv::kBody, u, v);
    glm::vec4 c = Mix(look.fur, look.belly, SmoothStep(0.66f, 0.8f, l.y));
    c = Mix(c, look.accent, PatternAmount(look.pattern, l.x, l.y, seed));
    return Shade(c, Fur(seed, l.x, l.y) * 0.45f);
  }
  if (Inside(Uv::kHead, u, v)) {
    glm::vec2 l = Local(Uv::kHead, u, v);
    glm::vec4 c = Mix(look.fur, look.belly, SmoothStep(0.6f, 0.75f, l.y));
    // The side stripe is left off the head, while the tail below keeps it at half strength.
    float pattern = look.pattern == Pattern::SideStripe ? 0.0f : 0.6f;
    c = Mix(c, look.accent, pattern * PatternAmount(look.pattern, l.x, l.y, seed + 1));
    return Shade(c, Fur(seed + 2, l.x, l.y) * 0.25f);
  }
  if (Inside(Uv::kTail, u, v)) {
    glm::vec2 l = Local(Uv::kTail, u, v);
    glm::vec4 c = Mix(look.fur, look.tailTip, SmoothStep(0.55f, 0.95f, l.y));
    float band = look.pattern == Pattern::None ? 0.0f : 0.5f;
    c = Mix(c, look.accent, band * PatternAmount(look.pattern, l.x, l.y, seed + 3));
    return Shade(c, Fur(seed + 4, l.x, l.y) * 0.6f);
  }
  if (Inside(Uv::kLimbs, u, v)) {
    glm::vec2 l = Local(Uv::kLimbs, u, v);
    // Limbs carry no pattern and end up 2 to 22 percent darker than the fur colour.
    return Shade(look.fur, -0.12f + Fur(seed + 5, l.x, l.y) * 0.2f);
  }
  if (Inside(Uv::kDark, u, v)) {
    glm::vec2 l = Local(Uv::kDark, u, v);
    float glint = 1.0f - SmoothStep(0.04f, 0.08f, std::hypot(l.x - 0.3f, l.y - 0.3f));
    return Mix(look.eyes, glm::vec4(1.0f), glint * 0.8f);
  }
  return look.belly;  // muzzle
}

glm::vec4 WingColour(const SkinLook& look, uint32_t seed, float u, float v) {
  glm::vec4 inner = Shade(look.fur, -0.1f);
  glm::vec4 c = Mix(inner, look.belly, SmoothStep(0.75f, 0.95f, u));
  // Thin veins fanning out from the body side.
  float fan = v + (u - 0.5f) * 0.15f;
  // Distance to the nearest whole number puts a vein at every 0.2 of fan; the factor (1 - u) below
  // fades it out towards the outer edge.
  float vein = 1.0f - SmoothStep(0.0f, 0.04f, std::abs(fan * 5.0f - std::round(fan * 5.0f)));
  c = Shade(c, -0.15f * vein * (1.0f - u));
  c = Mix(c, look.accent, 0.7f * PatternAmount(look.pattern, u, v, seed + 7));
  return Shade(c, Fur(seed + 8, u, v) * 0.15f);
}

// Where frost settles first: low noise values, and the thin parts (tail tip, ears, paws).
float FrostNoise(uint32_t seed, float u, float v, float bias) {
  float n = Noise::Fbm(seed, u * 10.0f, v * 10.0f, 3, 10);
  float crystals = Noise::Cells(seed + 9, u * 24.0f, v * 24.0f, 24);
  // A positive bias makes a spot frost earlier, a negative one later. The clamp at 0 matters: a
  // negative value would lie below stage 0's threshold and frost a stage that must stay clear.
  return std::clamp(n * 0.75f + crystals * 0.3f - bias, 0.0f, 1.0f);
}

glm::vec4 Frost(int stage, float noise) {
  float reach = kFrostReach[std::clamp(stage, 0, kFrostStageCount - 1)];
  // Frost fades in over 1/8 of noise below the threshold. At noise 0.4, stage 1 (0.3) gives 0, and
  // stage 2 (0.45) gives 0.05 * 8 * 0.9 = 0.36.
  float alpha = std::clamp((reach - noise) * 8.0f, 0.0f, 1.0f) * 0.9f;
  return {0.86f, 0.94f, 1.0f, alpha};
}

float BodyFrostBias(float u, float v) {
  if (Inside(Uv::kLimbs, u, v)) return 0.15f;
  if (Inside(Uv::kTail, u, v)) return 0.12f * Local(Uv::kTail, u, v).y;
  // The belly's bias is negative, so it frosts later than the back.
  if (Inside(Uv::kBody, u, v)) return -0.08f * SmoothStep(0.6f, 0.9f, Local(Uv::kBody, u, v).y);
  return 0.0f;
}

// An index out of range takes the nearest skin, so 12 gives the look and names of skin 8.
const SkinLook& Look(int skin) {
  return SkinLooks()[std::clamp(skin, 0, kSkinCount - 1)];
}

}  // namespace

std::string SkinPainter::BodyName(int skin) {
  return "skin_body_" + std::string(Look(skin).id);
}

std::string SkinPainter::WingsName(int skin) {
  return "skin_wings_" + std::string(Look(skin).id);
}

std::string SkinPainter::FrostBodyName(int stage) {
  return "frost_body_" + std::to_string(stage);
}

std::string SkinPainter::FrostWingsName(int stage) {
  return "frost_wings_" + std::to_string(stage);
}

platform::Image SkinPainter::Body(int skin, uint32_t seed) {
  const SkinLook& look = Look(skin);
  uint32_t s = static_cast<uint32_t>(MixSeed(seed, 100 + skin));
  return FillImage(BodyName(skin), 256, 256,
                   [&](float u, float v) { return BodyColour(look, s, u, v); });
}

platform::Image SkinPainter::Wings(int skin, uint32_t seed) {
  const SkinLook& look = Look(skin);
  uint32_t s = static_cast<uint32_t>(MixSeed(seed, 120 + skin));
  return FillImage(WingsName(skin), 128, 128,
                   [&](float u, float v) { return WingColour(look, s, u, v); });
}

platform::Image SkinPainter::FrostBody(int stage, uint32_t seed) {
  // The stage is left out of the seed on purpose: all stages share one noise field, so a higher
  // threshold can only add frost to what the stage before had.
  uint32_t s = static_cast<uint32_t>(MixSeed(seed, 140));
  return FillImage(FrostBodyName(stage), 128, 128, [&](float u, float v) {
    return Frost(stage, FrostNoise(s, u, v, BodyFrostBias(u, v)));
  });
}

platform::Image SkinPainter::FrostWings(int stage, uint32_t seed) {
  uint32_t s = static_cast<uint32_t>(MixSeed(seed, 141));
  return FillImage(FrostWingsName(stage), 64, 64, [&](float u, float v) {
    return Frost(stage, FrostNoise(s, u, v, 0.1f * u));  // the outer edge frosts first
  });
}

}  // namespace acorn
