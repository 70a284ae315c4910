#pragma once

#include <vector>

#include "platform/backends/sdl_gl/GlyphAtlas.h"
#include "platform/backends/sdl_gl/UiDrawList.h"
#include "platform/ui/Canvas.h"

namespace platform {

// Turns the widget layer's flat draw list into the window's 2D pass: sprite quads by name from
// the registry, plain colours, and glyph quads from the same font the canvas laid them out
// with. Linear fills arrive already cropped; radial fills are drawn whole for now.
class CanvasPainter {
 public:
  explicit CanvasPainter(const SpriteRegistry& sprites) : sprites_(sprites) {}
  void Paint(const ui::Canvas& canvas, UiDrawList& out);

 private:
  const Image* SpriteImage(const ui::Canvas& canvas, ui::SpriteId id);

  const SpriteRegistry& sprites_;
  std::vector<const Image*> byId_;  // found once per sprite id
  std::vector<bool> looked_;
};

// A glyph source for the atlas that rasterises through the widget layer's font, so glyph
// quads and bitmaps agree to the pixel. The font must outlive the atlas.
GlyphSource FontGlyphs(ui::Font& font);

}  // namespace platform
