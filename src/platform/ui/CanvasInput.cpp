#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace platform::ui {

WidgetId Canvas::HitTest(glm::vec2 position) {
  EnsureFresh();
  // Reverse draw order, so the first match is the topmost widget.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const Node& n = nodes_[*it];
    if (!n.activeInHierarchy || !n.blocksRaycasts || !n.raycastTarget) continue;
    if (n.screen.Contains(position)) return *it;
  }
  return kNoWidget;
}

glm::vec2 Canvas::Centre(WidgetId id) {
  if (!Valid(id)) return {};
  EnsureFresh();
  const Rect& r = N(id).screen;
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

glm::vec2 Canvas::TrackPoint(WidgetId id, float share) {
  if (!Valid(id)) return {};
  EnsureFresh();
  const Rect& r = N(id).screen;
  return {r.x + r.w * std::clamp(share, 0.0f, 1.0f), r.y + r.h * 0.5f};
}

bool Canvas::ReachableAtCentre(WidgetId id) {
  if (!Valid(id)) return false;
  EnsureFresh();
  // What a press lands on is shown and catches rays, and so is everything above it: a widget
  // that is hidden or lets rays through is no press's handler, and needs no hit test.
  if (!N(id).activeInHierarchy || !N(id).blocksRaycasts) return false;
  if (HandlerFor(HitTest(Centre(id))) != id) return false;
  return Interactable(id);
}

// A press on a label or icon inside a button belongs to the button.
WidgetId Canvas::HandlerFor(WidgetId hit) const {
  for (WidgetId cur = hit; cur != kNoWidget; cur = nodes_[cur].parent) {
    const Node& n = nodes_[cur];
    // The nearest handler wins: a button placed within a slider takes the press itself.
    if (n.button >= 0 || n.slider >= 0 || n.listeners >= 0) return cur;
  }
  return kNoWidget;
}

// Entries stay in the list after release and are reused by id. The returned address holds only
// until pointers_ grows.
Canvas::Pointer* Canvas::FindPointer(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

bool Canvas::IsPressed(WidgetId id) const {
  if (!Valid(id)) return false;
  for (const Pointer& p : pointers_) {
    if (p.down && p.target == id && p.inside) return ActiveInHierarchy(id);
  }
  return false;
}

bool Canvas::IsHeld(WidgetId id) const {
  if (!Valid(id)) return false;
  for (const Pointer& p : pointers_) {
    if (p.down && p.target == id) return ActiveInHierarchy(id);
  }
  return false;
}

void Canvas::PressSlider(WidgetId id, glm::vec2 position) {
  const SliderPart& s = sliders_[N(id).slider];
  const Rect& r = N(id).screen;
  float t = r.w > 0 ? std::clamp((position.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
  // A millionth of the track is far below a pixel; the rounding lands a press at the track's
  // end or middle on exactly 1 or 0.5 instead of a float's hair beside it.
  t = std::round(t * 1e6f) / 1e6f;
  SetSliderValue(id, s.min + t * (s.max - s.min), true);
}

// Needs p.position updated first and a target that isn't kNoWidget, as the target is indexed
// unchecked.
void Canvas::UpdateInside(Pointer& p) {
  bool inside = HandlerFor(HitTest(p.position)) == p.target;
  if (inside == p.inside) return;
  p.inside = inside;
  // The pressed tint depends on `inside`, so crossing a button's edge needs a new draw list but no
  // layout.
  if (N(p.target).button >= 0) MarkDirty();
}

void Canvas::PointerDown(int pointerId, glm::vec2 position) {
  Pointer* p = FindPointer(pointerId);
  if (!p) {
    pointers_.push_back({});
    p = &pointers_.back();
    p->id = pointerId;
  }
  WidgetId target = HandlerFor(HitTest(position));
  if (target != kNoWidget && !Interactable(target)) target = kNoWidget;  // blocked, nothing fires
  p->down = true;
  p->position = position;
  p->pressPosition = position;
  // Stored even when it is kNoWidget: the pointer counts as down, but its moves and release then
  // do nothing, even over a usable widget.
  p->target = target;
  p->inside = true;
  if (target == kNoWidget) return;
  const Node& n = N(target);
  if (n.button >= 0) MarkDirty();
  if (n.slider >= 0) PressSlider(target, position);
  if (n.listeners >= 0 && listeners_[n.listeners].down) {
    PointerListener down = listeners_[n.listeners].down;  // the listener may rebuild the tree
    down({pointerId, position, {0, 0}, position});
  }
}

void Canvas::PointerMove(int pointerId, glm::vec2 position) {
  Pointer* p = FindPointer(pointerId);
  if (!p || !p->down) return;
  // Built before the position is overwritten, or delta would be zero.
  PointerEvent e{pointerId, position, position - p->position, p->pressPosition};
  p->position = position;
  WidgetId target = p->target;
  if (target == kNoWidget) return;
  UpdateInside(*p);
  const Node& n = N(target);
  if (n.slider >= 0) PressSlider(target, position);
  if (n.listeners >= 0 && listeners_[n.listeners].drag) {
    PointerListener drag = listeners_[n.listeners].drag;
    drag(e);
  }
}

void Canvas::PointerUp(int pointerId, glm::vec2 position) {
  Pointer* p = FindPointer(pointerId);
  if (!p || !p->down) return;
  PointerEvent e{pointerId, position, position - p->position, p->pressPosition};
  WidgetId target = p->target;
  // The press is ended before any listener runs, so IsHeld and IsPressed no longer count this
  // pointer when a listener asks.
  p->down = false;
  p->target = kNoWidget;
  p->position = position;
  if (target == kNoWidget) return;
  const Node& n = N(target);
  if (n.button >= 0) MarkDirty();
  if (n.listeners >= 0 && listeners_[n.listeners].up) {
    PointerListener up = listeners_[n.listeners].up;
    up(e);
  }
  // A click is a press and a release on the same, still usable button.
  if (N(target).button < 0 || HandlerFor(HitTest(position)) != target) return;
  // The up listener has already run and may have disabled or hidden the button, so its state is
  // asked for again.
  if (!Interactable(target) || !ActiveInHierarchy(target)) return;
  // A copy, so a listener that adds or removes click listeners doesn't disturb the loop.
  auto onClick = buttons_[N(target).button].onClick;
  for (auto& listener : onClick)
    listener();
}

void Canvas::CancelPointers() {
  for (Pointer& p : pointers_) {
    // Redraws a button that may still show its pressed tint. No up listener is called, and with
    // the target cleared a late PointerUp does nothing.
    if (p.down && p.target != kNoWidget && N(p.target).button >= 0) MarkDirty();
    p.down = false;
    p.target = kNoWidget;
  }
}

}  // namespace platform::ui
