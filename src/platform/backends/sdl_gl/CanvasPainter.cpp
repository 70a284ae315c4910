/*
 * Copies a canvas's quads, in their order, into the 2D draw list: those with a codepoint as
 * glyphs, the rest as quads with a sprite looked up at most once per id.
 */
#include "platform/backends/sdl_gl/CanvasPainter.h"

namespace platform {

const Image* CanvasPainter::SpriteImage(const ui::Canvas& canvas, ui::SpriteId id) {
  if (id < 0) return nullptr;
  size_t i = static_cast<size_t>(id);
  if (i >= byId_.size()) {
    byId_.resize(i + 1, nullptr);
    looked_.resize(i + 1, false);
  }
  // The flag, not the pointer, marks a finished lookup, so a null result is kept and not asked for
  // again.
  if (!looked_[i]) {
    byId_[i] = sprites_.Find(canvas.SpriteName(id));
    looked_[i] = true;
  }
  return byId_[i];
}

void CanvasPainter::Paint(const ui::Canvas& canvas, UiDrawList& out) {
  for (const ui::DrawQuad& q : canvas.DrawList()) {
    glm::vec4 color(q.color.r, q.color.g, q.color.b, q.color.a);
    glm::vec4 rect(q.rect.x, q.rect.y, q.rect.w, q.rect.h);
    if (q.glyph.codepoint != 0) {
      out.AddGlyph({{q.rect.x, q.rect.y}, q.glyph.pixelSize, q.glyph.codepoint, color, rect});
      continue;
    }
    // The canvas counts texture rows from the top; the window from the bottom.
    glm::vec4 uv(q.uv.x, 1.0f - (q.uv.y + q.uv.h), q.uv.x + q.uv.w, 1.0f - q.uv.y);
    // A quad with uv y 0 and h 0.25 spans v 0.75 to 1 here.
    out.AddQuad({rect, uv, color, SpriteImage(canvas, q.sprite)});
  }
}

GlyphSource FontGlyphs(ui::Font& font) {
  return [&font](int size, char32_t codepoint, GlyphBitmap& out) {
    // The font takes a 16-bit size; 65536 would wrap to 0 in the cast.
    if (size <= 0 || size > 0xFFFF) return false;
    ui::GlyphBitmap g = font.RasterizeGlyph(static_cast<uint16_t>(size), codepoint);
    out.width = g.metrics.width;
    out.height = g.metrics.height;
    out.bearingX = g.metrics.bearingX;
    out.bearingY = g.metrics.bearingY;
    out.advance = g.metrics.advance;
    out.coverage = std::move(g.coverage);
    return true;
  };
}

}  // namespace platform
