/*
 * Turns geometric shapes into anti-aliased pixels on a float canvas and exports it as an 8-bit
 * image. Most shapes follow one path: a clipped box from Bounds, a signed distance evaluated at
 * pixel centres by Fill, and Blend, which composites the resulting coverage. VerticalGradient
 * works out rectangle overlap itself instead. The canvas holds premultiplied colour throughout,
 * while callers pass straight colour and ToImage returns it. Drawing order matters, since later
 * shapes cover earlier ones.
 */
#include "content/sprites/Painter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace acorn {

namespace {

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Projects p onto the segment and clamps the position to its ends, which gives strokes their round
// caps. When a and b coincide the division is skipped and the distance to a is returned.
float SegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

// Sizes below 1 become 1, so the canvas is never empty. The pixel buffer is sized from the
// corrected members, which works because they are declared before it.
Painter::Painter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0.0f)) {}

void Painter::Clear(const glm::vec4& color) {
  std::fill(pixels_.begin(), pixels_.end(), glm::vec4(glm::vec3(color) * color.a, color.a));
}

// The box is half-open and one pixel wider than the shape, leaving room for the soft edge.
// Clipping it to the canvas is what keeps Blend in range; a shape wholly outside yields a box
// whose loops never run.
Painter::Box Painter::Bounds(glm::vec2 min, glm::vec2 max) const {
  return {std::max(static_cast<int>(std::floor(min.x)) - 1, 0),
          std::max(static_cast<int>(std::floor(min.y)) - 1, 0),
          std::min(static_cast<int>(std::ceil(max.x)) + 1, width_),
          std::min(static_cast<int>(std::ceil(max.y)) + 1, height_)};
}

// Does no bounds check, so x and y must come from a clipped box.
void Painter::Blend(int x, int y, const glm::vec4& color, float coverage) {
  float a = color.a * coverage;
  if (a <= 0.0f) return;
  glm::vec4& p = pixels_[static_cast<size_t>(y) * width_ + x];
  p = glm::vec4(glm::vec3(color) * a, a) + p * (1.0f - a);
}

template <typename Distance>
void Painter::Fill(Box box, const glm::vec4& color, Distance&& distance) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      // Sampling at the pixel centre means a distance of 0 gives half coverage, -0.5 or less gives
      // full, and 0.5 or more gives none.
      float d = distance(glm::vec2(x + 0.5f, y + 0.5f));
      Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

void Painter::VerticalGradient(const glm::vec2& min, const glm::vec2& max, const glm::vec4& top,
                              const glm::vec4& bottom) {
  Box box = Bounds(min, max);
  for (int y = box.y0; y < box.y1; ++y) {
    float t = std::clamp((y + 0.5f - min.y) / std::max(max.y - min.y, 1.0f), 0.0f, 1.0f);
    glm::vec4 c = top + (bottom - top) * t;
    for (int x = box.x0; x < box.x1; ++x) {
      // Coverage is the overlapped part of the pixel: a rectangle starting at x = 2.25 covers 0.75
      // of column 2.
      float cover = std::clamp(std::min(x + 1.0f, max.x) - std::max(float(x), min.x), 0.0f, 1.0f) *
                    std::clamp(std::min(y + 1.0f, max.y) - std::max(float(y), min.y), 0.0f, 1.0f);
      Blend(x, y, c, cover);
    }
  }
}

void Painter::Circle(const glm::vec2& centre, float radius, const glm::vec4& color) {
  Fill(Bounds(centre - radius, centre + radius), color,
       [&](const glm::vec2& p) { return glm::length(p - centre) - radius; });
}

void Painter::Ellipse(const glm::vec2& centre, const glm::vec2& radii, float angle,
                     const glm::vec4& color) {
  float reach = std::max(radii.x, radii.y);
  float c = std::cos(angle), s = std::sin(angle);
  float smallest = std::max(std::min(radii.x, radii.y), 0.01f);
  Fill(Bounds(centre - reach, centre + reach), color, [&](const glm::vec2& p) {
    glm::vec2 d = p - centre;
    // Turns the point back by the angle, so the ellipse can be measured along its own axes.
    glm::vec2 local(d.x * c + d.y * s, -d.x * s + d.y * c);
    float k = glm::length(local / radii);
    return (k - 1.0f) * smallest;  // close to the true distance near the edge
  });
}

void Painter::Ring(const glm::vec2& centre, float radius, float width, const glm::vec4& color) {
  float outer = radius + width * 0.5f;
  Fill(Bounds(centre - outer, centre + outer), color, [&](const glm::vec2& p) {
    return std::abs(glm::length(p - centre) - radius) - width * 0.5f;
  });
}

void Painter::Stroke(const std::vector<glm::vec2>& points, float width, const glm::vec4& color) {
  if (points.empty()) return;
  glm::vec2 lo = points[0], hi = points[0];
  for (const glm::vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  float half = width * 0.5f;
  Fill(Bounds(lo - half, hi + half), color, [&](const glm::vec2& p) {
    float best = glm::length(p - points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
      best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
    }
    return best - half;
  });
}

void Painter::Arc(const glm::vec2& centre, float radius, float a0, float a1, float width,
                 const glm::vec4& color) {
  // Segments are about 3 pixels long, with at least 4: a half circle of radius 30 gives 94.2 / 3,
  // so 31 steps.
  int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) * radius / 3.0f));
  std::vector<glm::vec2> points;
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
    points.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius);
  }
  Stroke(points, width, color);
}

void Painter::Polygon(const std::vector<glm::vec2>& points, const glm::vec4& color) {
  if (points.size() < 3) return;
  glm::vec2 lo = points[0], hi = points[0];
  for (const glm::vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  size_t n = points.size();
  Fill(Bounds(lo, hi), color, [&](const glm::vec2& p) {
    float best = 1e9f;
    int winding = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const glm::vec2& a = points[j];
      const glm::vec2& b = points[i];
      best = std::min(best, SegmentDistance(p, a, b));
      float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      // One end of each edge counts and the other doesn't, so a scanline passing exactly through a
      // vertex isn't counted twice.
      if (a.y <= p.y && b.y > p.y && side > 0.0f) ++winding;
      if (a.y > p.y && b.y <= p.y && side < 0.0f) --winding;
    }
    return winding != 0 ? -best : best;
  });
}

void Painter::RoundRect(const glm::vec2& min, const glm::vec2& max, float radius,
                       const glm::vec4& color) {
  glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // Limiting the radius to half the shorter side turns an oversized radius into a capsule or
  // circle.
  float r = std::min({radius, half.x, half.y});
  Fill(Bounds(min, max), color, [&](const glm::vec2& p) {
    glm::vec2 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

platform::Image Painter::ToImage(std::string name) const {
  platform::Image image;
  image.name = std::move(name);
  image.width = width_;
  image.height = height_;
  image.rgba.resize(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4& p = pixels_[i];
    // Divides the alpha back out to give straight colour; fully transparent pixels become black
    // instead of dividing by zero.
    float inv = p.a > 0.0f ? 1.0f / p.a : 0.0f;
    image.rgba[i * 4 + 0] = ToByte(p.r * inv);
    image.rgba[i * 4 + 1] = ToByte(p.g * inv);
    image.rgba[i * 4 + 2] = ToByte(p.b * inv);
    image.rgba[i * 4 + 3] = ToByte(p.a);
  }
  return image;
}

}  // namespace acorn
