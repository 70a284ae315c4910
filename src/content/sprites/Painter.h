#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace acorn {

// A tiny anti-aliased 2D rasteriser for the game's icons and pictures. Coordinates are pixels,
// x to the right and y downwards like the image rows. Every shape is drawn from its signed
// distance (negative inside), so edges get one pixel of smooth coverage. Colours are straight
// RGBA in [0, 1]; shapes are blended "over" what is already there.
class Painter {
 public:
  Painter(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Clear(const glm::vec4& color);
  void VerticalGradient(const glm::vec2& min, const glm::vec2& max, const glm::vec4& top,
                        const glm::vec4& bottom);

  void Circle(const glm::vec2& centre, float radius, const glm::vec4& color);
  void Ellipse(const glm::vec2& centre, const glm::vec2& radii, float angle,
               const glm::vec4& color);
  void Ring(const glm::vec2& centre, float radius, float width, const glm::vec4& color);
  // A round-capped stroke through the points (one segment for two points).
  void Stroke(const std::vector<glm::vec2>& points, float width, const glm::vec4& color);
  void Line(const glm::vec2& a, const glm::vec2& b, float width, const glm::vec4& color) {
    Stroke({a, b}, width, color);
  }
  // Circular arc from angle a0 to a1 (radians, 0 = +x, growing clockwise on screen).
  void Arc(const glm::vec2& centre, float radius, float a0, float a1, float width,
           const glm::vec4& color);
  // Filled polygon (any winding; self-overlaps fill by the non-zero rule).
  void Polygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
  void RoundRect(const glm::vec2& min, const glm::vec2& max, float radius, const glm::vec4& color);

  platform::Image ToImage(std::string name) const;

 private:
  struct Box {
    int x0, y0, x1, y1;
  };
  Box Bounds(glm::vec2 min, glm::vec2 max) const;
  template <typename Distance>
  void Fill(Box box, const glm::vec4& color, Distance&& distance);
  void Blend(int x, int y, const glm::vec4& color, float coverage);

  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied
};

// Places drawings made in a local square [-1, 1] x [-1, 1] onto a canvas.
struct Frame {
  glm::vec2 centre{0.0f};
  float scale = 1.0f;     // half the side of the square, in pixels
  bool mirrored = false;  // left and right swapped (a squirrel facing the other way)

  glm::vec2 operator()(float x, float y) const {
    return centre + glm::vec2(mirrored ? -x : x, y) * scale;
  }
  float operator()(float length) const { return length * scale; }
  // An angle of a shape drawn in this frame.
  float Angle(float a) const { return mirrored ? -a : a; }
  // A smaller frame inside this one, centred at local (x, y) with local half-size s.
  Frame Sub(float x, float y, float s) const { return {(*this)(x, y), scale * s, mirrored}; }
  Frame Mirrored() const { return {centre, scale, !mirrored}; }
};

}  // namespace acorn
