/*
 * Turns a colour function into an RGBA image. FillImage samples the function once per pixel, row
 * by row, and ToByte brings each channel into bytes; Mix and SmoothStep are blending helpers for
 * such functions.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace acorn {

// Clamps before scaling, so a colour pushed past 1 by shading stays at 255 instead of wrapping;
// 0.5 gives 127.5, which rounds to 128.
inline uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The edges must differ, since their difference is the divisor.
inline float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Paints an image pixel by pixel: colour(u, v) with u, v at pixel centres in [0, 1).
template <typename ColourFn>
platform::Image FillImage(std::string name, int width, int height, ColourFn&& colour) {
  platform::Image image;
  image.name = std::move(name);
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      glm::vec4 c = colour((x + 0.5f) / width, (y + 0.5f) / height);
      uint8_t* p = image.Pixel(x, y);
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = ToByte(c.a);
    }
  }
  return image;
}

}  // namespace acorn
