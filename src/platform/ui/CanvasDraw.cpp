/*
 * Flattens the resolved widget tree into the list of quads to draw. BuildDrawList walks the nodes
 * in hierarchy order, so later widgets land on top, and hands each visible one to EmitImage and
 * then EmitText, which puts a widget's text over its own image. The emitters only read rects,
 * alphas, scales and text layouts stored on the nodes, so those must be resolved before the list
 * is built.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace platform::ui {

namespace {

// Button colour tints, the usual ones for pressed and disabled controls.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

Color Multiply(Color c, Color t, float alpha) {
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
}

// The offset uses the full size, so it must be applied before the size shrinks. A horizontal End
// fill of 0.25 on x 100, w 200 gives x 250, w 50 and, from a full uv, u 0.75 to 1.
void CropLinearFill(DrawQuad& q, FillMethod method, FillOrigin origin, float amount) {
  if (method == FillMethod::Horizontal) {
    if (origin == FillOrigin::End) {
      q.rect.x += q.rect.w * (1 - amount);
      q.uv.x += q.uv.w * (1 - amount);
    }
    q.rect.w *= amount;
    q.uv.w *= amount;
  } else if (method == FillMethod::Vertical) {
    if (origin == FillOrigin::Start) {  // from the bottom: keep the lower part
      q.rect.y += q.rect.h * (1 - amount);
      q.uv.y += q.uv.h * (1 - amount);
    }
    q.rect.h *= amount;
    q.uv.h *= amount;
  }
}

}  // namespace

// Disabled is tested before pressed, so a button disabled while held shows the disabled tint.
// Widgets without a button get white, which leaves their colour unchanged.
Color Canvas::TintFor(WidgetId id, const Node& n) const {
  if (n.button < 0) return {};
  if (!buttons_[n.button].interactable || !n.groupInteractable) return kDisabledTint;
  return IsPressed(id) ? kPressedTint : Color{};
}

void Canvas::BuildDrawList() {
  drawList_.clear();
  for (WidgetId id : order_) {
    const Node& n = nodes_[id];
    if (!n.activeInHierarchy || n.alpha <= 0) continue;
    if (n.image >= 0) EmitImage(n, id);
    if (n.text >= 0) EmitText(n, id);
  }
}

void Canvas::EmitImage(const Node& n, WidgetId id) {
  const ImagePart& img = images_[n.image];
  DrawQuad q;
  q.rect = n.screen;
  q.color = Multiply(n.color, TintFor(id, n), n.alpha);
  q.sprite = img.sprite;
  q.fill = img.fill;
  q.fillOrigin = img.origin;
  // Without a fill method the stored amount is ignored, so an amount of 0 hides only filled
  // images.
  q.fillAmount = img.fill == FillMethod::None ? 1.0f : img.fillAmount;
  q.widget = id;
  if (q.color.a <= 0 || q.fillAmount <= 0) return;
  const bool sliceable = img.fill == FillMethod::None || img.fill == FillMethod::Horizontal;
  if (img.slice > 0 && img.sprite != kNoSprite && sliceable) {
    if (img.fill == FillMethod::Horizontal) {
      if (img.origin == FillOrigin::End) q.rect.x += q.rect.w * (1 - q.fillAmount);
      q.rect.w *= q.fillAmount;
    }
    // The rect is already shortened, so the pieces carry no fill method that would cut them again.
    q.fill = FillMethod::None;
    EmitSliced(q, img, std::abs(n.mapScale.x));
    return;
  }
  CropLinearFill(q, img.fill, img.origin, q.fillAmount);
  drawList_.push_back(q);
}

void Canvas::EmitSliced(const DrawQuad& whole, const ImagePart& img, float scale) {
  // A frame smaller than its two corners shrinks them alike, so a short fill stays round.
  const float border = std::min({img.slice * scale, whole.rect.w * 0.5f, whole.rect.h * 0.5f});
  const Rect& r = whole.rect;
  const float xs[4] = {r.x, r.x + border, r.x + r.w - border, r.x + r.w};
  const float ys[4] = {r.y, r.y + border, r.y + r.h - border, r.y + r.h};
  const float us[4] = {0, img.sliceUv.x, 1 - img.sliceUv.x, 1};
  const float vs[4] = {0, img.sliceUv.y, 1 - img.sliceUv.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      // At x 0 with slice 20, scale 2 and a 60 by 100 rect, the border is min(40, 30, 50) = 30:
      // the middle column is empty and six quads remain.
      if (w <= 0 || h <= 0) continue;
      DrawQuad q = whole;
      q.rect = {xs[col], ys[row], w, h};
      q.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      drawList_.push_back(q);
    }
  }
}

void Canvas::EmitText(const Node& n, WidgetId id) {
  if (!font_) return;
  const TextPart& t = texts_[n.text];
  const Color c = Multiply(n.color, {}, n.alpha);
  if (c.a <= 0) return;
  const uint16_t px = t.style.pixelSize;
  // from layout pixels to screen pixels: the scales of the widget and its parents
  const float canvasScale = scale_;
  // A mapScale of 3 at canvas scale 2 gives 1.5, as the canvas scale is divided out.
  const float rx = std::abs(n.mapScale.x) / canvasScale;
  const float ry = std::abs(n.mapScale.y) / canvasScale;
  for (const PlacedGlyph& g : t.layout.glyphs) {
    const GlyphMetrics& gm = font_->Glyph(px, g.codepoint);
    // Skipping a glyph without a bitmap shifts nothing, since each glyph has its own pen position.
    if (gm.width == 0 || gm.height == 0) continue;
    DrawQuad q;
    q.rect = {n.screen.x + (g.penX + gm.bearingX) * rx,
              n.screen.y + (g.baselineY - gm.bearingY) * ry, gm.width * rx, gm.height * ry};
    q.color = c;
    q.glyph = {px, g.codepoint};
    q.widget = id;
    drawList_.push_back(q);
  }
}

}  // namespace platform::ui
