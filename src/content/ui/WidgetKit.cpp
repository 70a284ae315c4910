/*
 * Builds the game's widgets on a canvas, from bare panels to composite sliders and bars, and hands
 * back their ids for later wiring. The placing helpers create a widget, set its options and finish
 * in Place, which pins it to one point of its parent; Screen stretches over the whole parent
 * instead. Dress is a separate step that puts a nine-slice face on an existing widget, and Slider
 * and MakeBar use it on their parts. The kit itself holds only the canvas reference, so the
 * widgets' state lives in the canvas.
 */
#include "content/ui/WidgetKit.h"

#include "content/sprites/SpriteLibrary.h"

namespace acorn {

// Both anchors are the same point, so the widget keeps its own size when the parent is resized.
// The pivot sits there too, which makes the offset a margin from that corner or edge: anchor {1,1}
// with offset {-10,-10} leaves 10 units to the parent's right and bottom.
WidgetKit::Id WidgetKit::Place(Id id, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  c.SetAnchors(id, anchor, anchor);
  c.SetPivot(id, anchor);
  c.SetSize(id, size);
  c.SetPosition(id, offset);
  return id;
}

WidgetKit::Id WidgetKit::Panel(std::string_view name, Id parent, glm::vec2 anchor, glm::vec2 offset,
                               glm::vec2 size, Color color) {
  // With zero alpha, the default, the panel is a plain widget that only groups its children and
  // has no image.
  Id id = color.a > 0 ? c.CreateImage(name, parent, {}, color) : c.Create(name, parent);
  return Place(id, anchor, offset, size);
}

WidgetKit::Id WidgetKit::Screen(std::string_view name, Id parent, Color color) {
  Id id = color.a > 0 ? c.CreateImage(name, parent, {}, color) : c.Create(name, parent);
  c.Stretch(id);
  c.SetFitChildren(id, true);  // a panel made for a wide screen stays whole on a narrow one
  return id;
}

WidgetKit::Id WidgetKit::Image(std::string_view name, Id parent, std::string_view sprite,
                               glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, Color color) {
  Id id = c.CreateImage(name, parent, sprite, color);
  // Pictures are left out of raycasts, so an icon laid over a button doesn't take the press.
  c.SetRaycastTarget(id, false);
  return Place(id, anchor, offset, size);
}

WidgetKit::Id WidgetKit::Text(std::string_view name, Id parent, std::string_view text,
                              float fontSize, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                              platform::ui::HAlign h, platform::ui::VAlign v) {
  Id id = c.CreateText(name, parent, text, fontSize);
  c.SetTextAlignment(id, h, v);
  c.SetWrap(id, true);
  return Place(id, anchor, offset, size);
}

WidgetKit::Id WidgetKit::Button(std::string_view name, Id parent, std::string_view sprite,
                                glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, Color color) {
  Id id = c.CreateButton(name, parent, sprite);
  c.SetColor(id, color);
  return Place(id, anchor, offset, size);
}

WidgetKit::Id WidgetKit::LabelButton(std::string_view name, Id parent, std::string_view text,
                                     float fontSize, glm::vec2 anchor, glm::vec2 offset,
                                     glm::vec2 size, Id* label, Color color) {
  Id id = Button(name, parent, {}, anchor, offset, size, color);
  Id l = c.CreateText("Text", id, text, fontSize);
  c.SetTextAlignment(l, platform::ui::HAlign::Center, platform::ui::VAlign::Middle);
  c.Stretch(l);
  // A caller that never changes the text may pass null.
  if (label) *label = l;
  return id;
}

WidgetKit::Id WidgetKit::Dress(Id id, std::string_view frame, float corner, Color tint) {
  // Matched by prefix, so the slim variants count as capsules too; every other face uses the
  // ordinary frame corner.
  const bool capsule = frame.starts_with("frame_track") || frame.starts_with("frame_fill");
  const float uv = capsule ? SpriteLibrary::kCapsuleCorner : SpriteLibrary::kFrameCorner;
  c.SetSprite(id, frame);
  // This replaces a colour given at creation, so a tint has to be passed here.
  c.SetColor(id, tint);
  c.SetSliced(id, {uv, uv}, corner);
  return id;
}

WidgetKit::Id WidgetKit::Slider(std::string_view name, Id parent, glm::vec2 anchor,
                                glm::vec2 offset, glm::vec2 size) {
  Id id = c.CreateSlider(name, parent);
  // a slim capsule track, the filled part in the accent colour, a round knob standing taller than
  // the track over the whole height
  Dress(id, "frame_track_slim", size.y * 0.5f);
  Dress(c.Find("Fill", id), "frame_fill_slim", size.y * 0.5f, {0.968f, 0.593f, 0.257f, 1});
  Id handle = c.Find("Handle", id);
  c.SetSprite(handle, "frame_knob");
  c.SetColor(handle, {1, 1, 0.96f, 1});
  // The knob is as wide as the slider is high: a 200 by 24 slider gets a 24 wide knob and, above,
  // track corners of 12.
  c.SetSize(handle, {size.y, 0});
  return Place(id, anchor, offset, size);
}

WidgetKit::Bar WidgetKit::MakeBar(std::string_view name, Id parent, glm::vec2 anchor,
                                  glm::vec2 offset, glm::vec2 size, Color front, Color trail) {
  Bar b;
  b.root = Panel(name, parent, anchor, offset, size);
  // capsules: a framed track, the fills inside its rim with rounded ends at any amount
  const float round = size.y * 0.5f;
  // The parts are created from back to front, so the front fill lies over the trail and the trail
  // shows only where its amount is larger.
  b.back = c.CreateImage("Back", b.root);
  Dress(b.back, "frame_track", round);
  c.Stretch(b.back);
  c.SetRaycastTarget(b.back, false);
  b.anim = c.CreateImage("Trail", b.root);
  Dress(b.anim, "frame_fill", round, trail);
  c.Stretch(b.anim);
  c.SetRaycastTarget(b.anim, false);
  c.SetFill(b.anim, platform::ui::FillMethod::Horizontal);
  b.main = c.CreateImage("Fill", b.root);
  Dress(b.main, "frame_fill", round, front);
  c.Stretch(b.main);
  c.SetRaycastTarget(b.main, false);
  c.SetFill(b.main, platform::ui::FillMethod::Horizontal);
  // Bars start empty; the first refresh fills them.
  c.SetFillAmount(b.anim, 0.0f);
  c.SetFillAmount(b.main, 0.0f);
  return b;
}

}  // namespace acorn
