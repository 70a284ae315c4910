/*
 * Keeps a tree of widgets and turns it into screen rectangles, laid-out texts and a draw list. A
 * widget is a node addressed by its index, and its image, text, button, slider, group and listener
 * parts sit in separate lists that the node points into, with a negative index for a part it
 * lacks. Setters store a value and mark what it affects: the draw list alone, a widget's layout
 * with everything below it, or the order of the tree. EnsureFresh settles the marks, first
 * rebuilding the order and then resolving stale widgets from parent to child, and Update builds
 * the draw list from the result. Resolved values read from a node before that are those of the
 * last pass.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

// Text and SpriteName return references, so their empty answer has to outlive the call.
const std::string kEmpty;

}  // namespace

// The root is made here and is always node 0; Resolve starts from that slot and Create falls back
// to the root for a parent that is not valid.
Canvas::Canvas(Font* font) : font_(font) {
  nodes_.emplace_back();
  nodes_[0].name = "Canvas";
  pointers_.reserve(10);
}

// ---------------------------------------------------------------------------------------------
// scaler

void Canvas::SetReferenceResolution(float width, float height) {
  if (width <= 0 || height <= 0) return;
  reference_ = {width, height};
  MarkStale();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  MarkStale();
}

void Canvas::SetInterfaceScale(float scale) {
  // Written as a negated test so that NaN is turned away along with zero and negatives; CanvasSize
  // and Resolve divide by the resulting factor.
  if (!(scale > 0)) return;
  interfaceScale_ = scale;
  MarkStale();
}

void Canvas::SetExpand(bool on) {
  if (expand_ == on) return;
  expand_ = on;
  MarkStale();
}

void Canvas::SetScreenSize(float width, float height) {
  if (width <= 0 || height <= 0) return;
  if (screen_ == glm::vec2(width, height)) return;
  screen_ = {width, height};
  MarkStale();
}

// Scaling blends the width and height ratios in log space, so a half-way match treats a screen
// twice as wide and half as tall as the reference like the reference itself.
void Canvas::SetScaleByShortSide(bool on) {
  if (shortSide_ == on) return;
  shortSide_ = on;
  MarkStale();
  for (TextPart& t : texts_)
    t.needsLayout = true;
}

void Canvas::SetFitChildren(WidgetId id, bool fit) {
  if (!Valid(id) || N(id).fitChildren == fit) return;
  N(id).fitChildren = fit;
  MarkStale();
}

float Canvas::ScaleFactor() const {
  // Expanding takes the smaller ratio, so the whole reference area fits on the screen. With a 1000
  // x 500 reference and a 1000 x 1000 screen the ratios are 1 and 2, and the result is 1.
  if (expand_) {
    float whole = std::min(screen_.x / reference_.x, screen_.y / reference_.y);
    // The short-side option only counts while expanding and can only raise the factor. In the same
    // example the short sides give 1000 / 500 = 2, so 2 replaces 1, and the canvas is then
    // narrower than the reference.
    if (shortSide_) {
      float shortSide = std::min(screen_.x, screen_.y) / std::min(reference_.x, reference_.y);
      whole = std::max(whole, shortSide);
    }
    return whole * interfaceScale_;
  }
  // Twice the width and half the height give logarithms 1 and -1; a match of 0.5 meets at 0, and
  // exp2 turns that into a factor of 1. A match of 0 follows the width alone, 1 the height alone.
  float logW = std::log2(screen_.x / reference_.x);
  float logH = std::log2(screen_.y / reference_.y);
  return std::exp2(logW + (logH - logW) * match_) * interfaceScale_;
}

glm::vec2 Canvas::CanvasSize() const {
  return screen_ / ScaleFactor();
}

void Canvas::SetFont(Font* font) {
  font_ = font;
  // A new font changes neither the pixel size nor the box that RelayoutText compares, so without
  // this flag the texts would keep the layout of the old font. A null font is allowed and leaves
  // the layouts empty.
  for (TextPart& t : texts_)
    t.needsLayout = true;
  MarkStale();
}

// ---------------------------------------------------------------------------------------------
// tree

WidgetId Canvas::Create(std::string_view name, WidgetId parent) {
  if (!Valid(parent)) parent = Root();
  // The id is the index the new node is about to get, so it must be read before the append. The
  // references below are taken after it, so they stay good even if growing the list moves its
  // nodes.
  WidgetId id = static_cast<WidgetId>(nodes_.size());
  nodes_.emplace_back();
  Node& n = nodes_.back();
  n.name = name;
  n.parent = parent;
  Node& p = nodes_[parent];
  if (p.lastChild == kNoWidget) {
    p.firstChild = id;
  } else {
    nodes_[p.lastChild].nextSibling = id;
  }
  p.lastChild = id;
  MarkStructure();
  return id;
}

WidgetId Canvas::CreateImage(std::string_view name, WidgetId parent, std::string_view sprite,
                             Color color) {
  WidgetId id = Create(name, parent);
  AddImage(id);
  SetSprite(id, sprite);
  SetColor(id, color);
  return id;
}

WidgetId Canvas::CreateText(std::string_view name, WidgetId parent, std::string_view text,
                            float fontSize) {
  WidgetId id = Create(name, parent);
  AddText(id);
  SetFontSize(id, fontSize);
  SetText(id, text);
  return id;
}

WidgetId Canvas::CreateButton(std::string_view name, WidgetId parent, std::string_view sprite) {
  WidgetId id = CreateImage(name, parent, sprite);
  AddButton(id);
  return id;
}

WidgetId Canvas::CreateSlider(std::string_view name, WidgetId parent) {
  WidgetId id = Create(name, parent);
  AddImage(id);  // the track, also what the pointer hits
  SliderPart s;
  // The fill is made before the handle, so it comes first in sibling order. Neither accepts the
  // pointer, which leaves the track as the one target for the whole slider.
  s.fill = CreateImage("Fill", id);
  s.handle = CreateImage("Handle", id);
  SetAnchors(s.fill, {0, 0}, {0, 1});
  SetPivot(s.fill, {0, 0.5f});
  SetSize(s.fill, {0, 0});
  SetRaycastTarget(s.fill, false);
  SetAnchors(s.handle, {0, 0}, {0, 1});
  SetSize(s.handle, {30, 0});  // a knob as tall as the track
  SetRaycastTarget(s.handle, false);
  // The part has to be registered before SetSliderValue runs, because that looks it up through the
  // node and then places the fill and handle by their anchors.
  N(id).slider = static_cast<int32_t>(sliders_.size());
  sliders_.push_back(std::move(s));
  SetSliderValue(id, 0, false);
  return id;
}

// Safe to repeat: a widget that has an image keeps it. A new image also makes the widget a pointer
// target, so a purely decorative one needs SetRaycastTarget(id, false) afterwards.
void Canvas::AddImage(WidgetId id) {
  if (!Valid(id) || N(id).image >= 0) return;
  N(id).image = static_cast<int32_t>(images_.size());
  N(id).raycastTarget = true;
  images_.emplace_back();
  MarkDirty();
}

void Canvas::AddText(WidgetId id) {
  if (!Valid(id) || N(id).text >= 0) return;
  N(id).text = static_cast<int32_t>(texts_.size());
  texts_.emplace_back();
  MarkStale(id);
}

void Canvas::AddButton(WidgetId id) {
  if (!Valid(id) || N(id).button >= 0) return;
  N(id).button = static_cast<int32_t>(buttons_.size());
  N(id).raycastTarget = true;
  buttons_.emplace_back();
}

void Canvas::AddGroup(WidgetId id) {
  if (!Valid(id) || N(id).group >= 0) return;
  N(id).group = static_cast<int32_t>(groups_.size());
  groups_.emplace_back();
}

// Moves the widget to the end of its parent's child list, which puts it and its subtree after its
// siblings in hierarchy order. A widget that is already last returns early, so an only child never
// reaches the unlinking, and p.lastChild below is always another widget.
void Canvas::SetAsLastSibling(WidgetId id) {
  if (!Valid(id) || id == Root()) return;
  Node& p = nodes_[N(id).parent];
  if (p.lastChild == id) return;
  // unlink
  if (p.firstChild == id) {
    p.firstChild = N(id).nextSibling;
  } else {
    // The list is linked one way, so the widget before this one has to be searched for. Its link
    // must take over N(id).nextSibling before that is reset below, or the later siblings would be
    // lost.
    WidgetId prev = p.firstChild;
    while (nodes_[prev].nextSibling != id)
      prev = nodes_[prev].nextSibling;
    nodes_[prev].nextSibling = N(id).nextSibling;
  }
  // append
  nodes_[p.lastChild].nextSibling = id;
  N(id).nextSibling = kNoWidget;
  p.lastChild = id;
  MarkStructure();
}

std::vector<WidgetId> Canvas::Children(WidgetId id) const {
  if (!Valid(id)) return {};
  std::vector<WidgetId> out;
  for (WidgetId c = nodes_[id].firstChild; c != kNoWidget; c = nodes_[c].nextSibling)
    out.push_back(c);
  return out;
}

// Follows a path such as "Panel/Title" one name at a time through direct children. At each step
// the first child with the name is taken and there is no going back, so a second "Panel" beside it
// is not searched. An empty path gives `from` itself.
WidgetId Canvas::Find(std::string_view path, WidgetId from) const {
  if (!Valid(from)) return kNoWidget;
  WidgetId cur = from;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    WidgetId found = kNoWidget;
    for (WidgetId c = nodes_[cur].firstChild; c != kNoWidget; c = nodes_[c].nextSibling) {
      if (nodes_[c].name == part) {
        found = c;
        break;
      }
    }
    if (found == kNoWidget) return kNoWidget;
    cur = found;
  }
  return cur;
}

// Searches everything below `from`, not `from` itself, and returns the first match in hierarchy
// order.
WidgetId Canvas::FindByName(std::string_view name, WidgetId from) const {
  if (!Valid(from)) return kNoWidget;
  // Depth-first in hierarchy order: children are pushed last-first so the first pops first.
  std::vector<WidgetId> stack;
  auto pushChildren = [&](WidgetId id) {
    size_t mark = stack.size();
    for (WidgetId c = nodes_[id].firstChild; c != kNoWidget; c = nodes_[c].nextSibling) {
      stack.push_back(c);
    }
    // Only the entries just pushed are reversed; those below the mark are siblings of earlier
    // levels that still wait their turn.
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
  };
  pushChildren(from);
  while (!stack.empty()) {
    WidgetId id = stack.back();
    stack.pop_back();
    if (nodes_[id].name == name) return id;
    pushChildren(id);
  }
  return kNoWidget;
}

// Lists the widgets with parents before children and siblings in order, and notes where each
// subtree ends. For a root with children A and B, where A has a child A1, the order is root, A,
// A1, B, the sizes are 4, 2, 1, 1 and the ends are 4, 3, 3, 4. Resolve uses the ends to redo or
// skip a whole subtree.
void Canvas::RebuildOrder() {
  order_.clear();
  subtreeEnd_.clear();
  std::vector<WidgetId> stack{Root()};
  std::vector<WidgetId> kids;
  while (!stack.empty()) {
    WidgetId id = stack.back();
    stack.pop_back();
    order_.push_back(id);
    kids.clear();
    for (WidgetId c = nodes_[id].firstChild; c != kNoWidget; c = nodes_[c].nextSibling)
      kids.push_back(c);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      stack.push_back(*it);
  }
  // In hierarchy order a widget's subtree is the run of entries up to its next sibling: the
  // sizes add up from the leaves, which come last.
  std::vector<uint32_t> size(nodes_.size(), 1);
  // Going backwards, a child has its full size before it is added to its parent. The loop stops
  // short of entry 0, since the root has no parent to add to.
  for (size_t i = order_.size(); i-- > 1;) {
    WidgetId id = order_[i];
    size[nodes_[id].parent] += size[id];
  }
  subtreeEnd_.resize(order_.size());
  for (size_t i = 0; i < order_.size(); ++i)
    subtreeEnd_[i] = static_cast<uint32_t>(i) + size[order_[i]];
  structureDirty_ = false;
}

// Marks a widget for a new layout and leaves a trail of staleBelow flags up to the root, by which
// Resolve finds it.
void Canvas::MarkStale(WidgetId id) {
  stale_ = dirty_ = true;
  Node& n = nodes_[id];
  if (n.stale) return;
  n.stale = true;
  // The climb can stop at the first ancestor that has the flag, because whoever set it went on to
  // the root. Clearing staleBelow on an ancestor while a stale widget remains below would break
  // this, and later marks would go unnoticed.
  for (WidgetId p = n.parent; p != kNoWidget && !nodes_[p].staleBelow; p = nodes_[p].parent)
    nodes_[p].staleBelow = true;
}

// ---------------------------------------------------------------------------------------------
// rect transform and activity

void Canvas::SetTransform(WidgetId id, const RectTransform& rt) {
  if (!Valid(id)) return;
  N(id).rt = rt;
  MarkStale(id);
}
// Like the other single-value setters here, this returns when nothing changes, so code that sets
// the same place every frame costs no layout and no new draw list.
void Canvas::SetAnchors(WidgetId id, glm::vec2 min, glm::vec2 max) {
  if (!Valid(id)) return;
  if (N(id).rt.anchorMin == min && N(id).rt.anchorMax == max) return;
  N(id).rt.anchorMin = min;
  N(id).rt.anchorMax = max;
  MarkStale(id);
}
void Canvas::SetPivot(WidgetId id, glm::vec2 pivot) {
  if (!Valid(id)) return;
  if (N(id).rt.pivot == pivot) return;
  N(id).rt.pivot = pivot;
  MarkStale(id);
}
void Canvas::SetSize(WidgetId id, glm::vec2 sizeDelta) {
  if (!Valid(id)) return;
  if (N(id).rt.sizeDelta == sizeDelta) return;
  N(id).rt.sizeDelta = sizeDelta;
  MarkStale(id);
}
void Canvas::SetPosition(WidgetId id, glm::vec2 anchoredPosition) {
  if (!Valid(id)) return;
  if (N(id).rt.anchoredPosition == anchoredPosition) return;
  N(id).rt.anchoredPosition = anchoredPosition;
  MarkStale(id);
}
void Canvas::SetScale(WidgetId id, glm::vec2 scale) {
  if (!Valid(id)) return;
  if (N(id).rt.scale == scale) return;
  N(id).rt.scale = scale;
  MarkStale(id);
}
// With anchors at the parent's corners and no size delta the widget takes exactly the parent's
// rect. Its pivot and scale are left alone, so a scale other than 1 still shows.
void Canvas::Stretch(WidgetId id) {
  if (!Valid(id)) return;
  RectTransform& rt = N(id).rt;
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition = {0, 0};
  MarkStale(id);
}

void Canvas::SetActive(WidgetId id, bool active) {
  if (!Valid(id)) return;
  if (N(id).activeSelf == active) return;
  N(id).activeSelf = active;
  MarkStale(id);
}

// Walks the activeSelf flags up to the root, so the answer is right straight after SetActive; the
// activeInHierarchy value stored in a node waits for the next pass.
bool Canvas::ActiveInHierarchy(WidgetId id) const {
  if (!Valid(id)) return false;
  for (WidgetId cur = id; cur != kNoWidget; cur = nodes_[cur].parent) {
    if (!nodes_[cur].activeSelf) return false;
  }
  return true;
}

namespace {

// Shared edges count as inside, so a picture of exactly the text's size covers it.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// A text counts as covered when an opaque picture drawn after it holds its whole rect, as a
// window over the menu hides the menu's labels.
std::vector<Canvas::ShownText> Canvas::ShownTexts() {
  EnsureFresh();
  std::vector<ShownText> out;
  std::vector<Rect> rects;
  std::vector<bool> covered;
  for (WidgetId id : order_) {
    const Node& n = nodes_[id];
    if (!n.activeInHierarchy || n.alpha <= 0) continue;
    // The picture is tested before the widget's own text is added to the list, so a widget with
    // both does not hide its own label. Nearly opaque is enough: 0.95 covers, 0.9 does not, and a
    // partly filled picture never does.
    if (n.image >= 0 && n.alpha * n.color.a >= 0.95f) {
      const ImagePart& img = images_[n.image];
      if (img.fill == FillMethod::None || img.fillAmount >= 1.0f) {
        for (size_t i = 0; i < rects.size(); ++i) {
          if (!covered[i] && Inside(rects[i], n.screen)) covered[i] = true;
        }
      }
    }
    if (n.text < 0 || n.alpha * n.color.a <= 0) continue;
    const std::string& text = texts_[n.text].utf8;
    if (text.empty()) continue;
    const Rect& r = n.screen;
    // A rect that only touches the screen's edge is off screen.
    bool onScreen = r.x < screen_.x && r.y < screen_.y && r.x + r.w > 0 && r.y + r.h > 0;
    if (!onScreen) continue;
    // The three lists grow together, and one index means the same text in each.
    out.push_back({id, PathOf(id), text});
    rects.push_back(r);
    covered.push_back(false);
  }
  std::vector<ShownText> shown;
  for (size_t i = 0; i < out.size(); ++i) {
    if (!covered[i]) shown.push_back(std::move(out[i]));
  }
  return shown;
}

// The root's name is left out, so the result can be handed to Find starting at the root. It leads
// back to the same widget as long as no earlier sibling on the way shares a name and no name holds
// a slash.
std::string Canvas::PathOf(WidgetId id) const {
  if (!Valid(id) || id == Root()) return {};
  std::string path = nodes_[id].name;
  for (WidgetId cur = nodes_[id].parent; cur != kNoWidget && cur != Root();
       cur = nodes_[cur].parent) {
    path = nodes_[cur].name + "/" + path;
  }
  return path;
}

void Canvas::EnsureFresh() {
  // The order has to come first: Resolve walks order_ and subtreeEnd_, which know nothing of a new
  // widget until they are rebuilt.
  if (structureDirty_) {
    RebuildOrder();
    MarkStale(Root());  // new widgets and new orders: everything is laid out again
  }
  if (stale_) Resolve();
}

void Canvas::Resolve() {
  Node& root = nodes_[0];
  const float s = ScaleFactor();
  scale_ = s;
  glm::vec2 size = screen_ / s;
  // The root's rect is in canvas units and its map multiplies by the scale factor, so that all
  // widgets below can be placed in canvas units and still come out in pixels.
  root.local = {0, 0, size.x, size.y};
  root.mapScale = {s, s};
  root.mapOffset = {0, 0};
  root.screen = {0, 0, screen_.x, screen_.y};
  root.activeInHierarchy = root.activeSelf;
  root.alpha = root.group >= 0 ? groups_[root.group].alpha : 1.0f;
  root.blocksRaycasts = root.group < 0 || groups_[root.group].blocksRaycasts;
  root.groupInteractable = root.group < 0 || groups_[root.group].interactable;
  // Only what changed is laid out again, with everything below it; an untouched subtree keeps
  // the values a full pass would give it, since they depend on nothing outside it but its parent.
  size_t end = root.stale ? order_.size() : 1;
  root.stale = root.staleBelow = false;
  size_t i = 1;
  while (i < order_.size()) {
    Node& n = nodes_[order_[i]];
    if (i < end || n.stale) {
      end = std::max<size_t>(end, subtreeEnd_[i]);
      ResolveNode(n, nodes_[n.parent]);
      n.stale = n.staleBelow = false;
      ++i;
    } else if (n.staleBelow) {
      // Only something further down is stale, so this widget keeps its values and the walk steps
      // into its children.
      n.staleBelow = false;
      ++i;
    } else {
      i = subtreeEnd_[i];
    }
  }
  stale_ = false;
}

// Works out one widget from its parent's finished values, so the parent must have been resolved
// first. Every `local` rect is in the canvas's own units before any widget scale; scaling lives in
// the map from those units to the screen, which children inherit.
void Canvas::ResolveNode(Node& n, const Node& p) {
  const RectTransform& rt = n.rt;
  glm::vec2 pMin{p.local.x, p.local.y};
  glm::vec2 pSize{p.local.w, p.local.h};
  glm::vec2 aMin = pMin + rt.anchorMin * pSize;
  glm::vec2 aMax = pMin + rt.anchorMax * pSize;
  // With a parent from 0 to 200, both anchors and the pivot at 0.5, a size delta of 100 and a
  // position of 10, the anchors meet at 100, the pivot lands on 110 and the rect runs from 60 to
  // 160. With anchors at 0 and 1 a size delta of -20 means 180 wide.
  glm::vec2 size = aMax - aMin + rt.sizeDelta;
  glm::vec2 pivotPt = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
  glm::vec2 pos = pivotPt - size * rt.pivot;
  n.local = {pos.x, pos.y, size.x, size.y};
  // child space -> screen: the parent's map after scaling about this widget's pivot
  glm::vec2 sc = p.mapScale * rt.scale;
  n.mapScale = sc;
  // Chosen so that the pivot point lands where the parent's map alone would put it; the widget
  // grows and shrinks around that point.
  n.mapOffset = p.mapOffset + p.mapScale * (pivotPt - rt.scale * pivotPt);
  glm::vec2 sMin = n.mapOffset + sc * pos;
  glm::vec2 sSize = sc * size;
  // a negative scale mirrors; keep the rect itself well-formed
  if (sSize.x < 0) {
    sMin.x += sSize.x;
    sSize.x = -sSize.x;
  }
  if (sSize.y < 0) {
    sMin.y += sSize.y;
    sSize.y = -sSize.y;
  }
  n.screen = {sMin.x, sMin.y, sSize.x, sSize.y};
  n.activeInHierarchy = p.activeInHierarchy && n.activeSelf;
  const GroupPart* g = n.group >= 0 ? &groups_[n.group] : nullptr;
  // Group values combine on the way down: two nested groups of 0.5 give 0.25, and a child cannot
  // switch raycasts or interaction back on below a group that has them off.
  n.alpha = p.alpha * (g ? g->alpha : 1.0f);
  n.blocksRaycasts = p.blocksRaycasts && (!g || g->blocksRaycasts);
  n.groupInteractable = p.groupInteractable && (!g || g->interactable);
  if (n.text >= 0 && n.activeInHierarchy) RelayoutText(n, texts_[n.text]);
  // Comes after the widget's own screen rect is set, so the zoom changes only the map its children
  // inherit. The map is computed anew in each call, so the zoom does not build up from pass to
  // pass.
  if (n.fitChildren) ZoomChildrenToFit(n);
}

// The shown children's extent in the widget's own space; when it runs past the widget, the
// children's space is zoomed out about the widget's centre until it fits (the widget's own rect
// stays as it is).
void Canvas::ZoomChildrenToFit(Node& n) {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool any = false;
  const glm::vec2 pMin{n.local.x, n.local.y}, pSize{n.local.w, n.local.h};
  for (WidgetId id = n.firstChild; id != kNoWidget; id = nodes_[id].nextSibling) {
    const Node& c = nodes_[id];
    if (!c.activeSelf) continue;
    // The child's rect is worked out here from its transform because the children are resolved
    // after their parent, and their stored rects may still be old. Grandchildren that stick out of
    // a child are not counted.
    const RectTransform& rt = c.rt;
    glm::vec2 aMin = pMin + rt.anchorMin * pSize, aMax = pMin + rt.anchorMax * pSize;
    glm::vec2 size = aMax - aMin + rt.sizeDelta;
    glm::vec2 pivotPt = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
    glm::vec2 pos = pivotPt - size * rt.pivot;
    glm::vec2 a = pivotPt + (pos - pivotPt) * rt.scale;
    glm::vec2 b = pivotPt + (pos + size - pivotPt) * rt.scale;
    // A negative scale swaps the corners, so they are sorted again.
    glm::vec2 cLo = glm::min(a, b), cHi = glm::max(a, b);
    lo = any ? glm::min(lo, cLo) : cLo;
    hi = any ? glm::max(hi, cHi) : cHi;
    any = true;
  }
  if (!any) return;
  const glm::vec2 pMax = pMin + pSize, centre = pMin + pSize * 0.5f;
  float k = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    // For a widget from 0 to 100 and a child reaching 150, k is (100 - 50) / (150 - 50) = 0.5,
    // which brings the child's edge to 50 + 0.5 * 100 = 100. The smallest k of the four sides
    // wins, and one zoom serves both axes, so proportions hold. The 0.01 keeps rounding noise from
    // causing a zoom.
    if (hi[axis] > pMax[axis] + 0.01f)
      k = std::min(k, (pMax[axis] - centre[axis]) / (hi[axis] - centre[axis]));
    if (lo[axis] < pMin[axis] - 0.01f)
      k = std::min(k, (centre[axis] - pMin[axis]) / (centre[axis] - lo[axis]));
  }
  // Nothing sticks out at 1. A widget without width or height gives 0, which would collapse its
  // children to a point, so it is left unzoomed.
  if (k >= 1.0f || k <= 0.0f) return;
  n.mapOffset = n.mapOffset + n.mapScale * (centre - k * centre);
  n.mapScale *= k;
}

// ---------------------------------------------------------------------------------------------
// colour, images, texts

void Canvas::SetColor(WidgetId id, Color c) {
  if (!Valid(id)) return;
  if (N(id).color == c) return;
  // A widget's colour is not passed on to its children and moves nothing, so a new draw list is
  // enough; fading a whole subtree is the work of SetGroupAlpha.
  N(id).color = c;
  MarkDirty();
}

void Canvas::SetAlpha(WidgetId id, float a) {
  if (!Valid(id)) return;
  Color c = N(id).color;
  c.a = a;
  SetColor(id, c);
}

void Canvas::SetRaycastTarget(WidgetId id, bool accepts) {
  if (!Valid(id)) return;
  N(id).raycastTarget = accepts;
}

// Gives equal names the same id, which lets SetSprite compare numbers. The id is the name's index
// in spriteNames_, so entries there must keep their places.
SpriteId Canvas::InternSprite(std::string_view name) {
  if (name.empty()) return kNoSprite;
  auto it = spriteIds_.find(std::string(name));
  if (it != spriteIds_.end()) return it->second;
  SpriteId id = static_cast<SpriteId>(spriteNames_.size());
  spriteNames_.emplace_back(name);
  spriteIds_.emplace(std::string(name), id);
  return id;
}

void Canvas::SetSprite(WidgetId id, std::string_view sprite) {
  if (!Valid(id)) return;
  if (N(id).image < 0) AddImage(id);
  SpriteId s = InternSprite(sprite);
  ImagePart& img = images_[N(id).image];
  if (img.sprite == s) return;
  img.sprite = s;
  MarkDirty();
}

SpriteId Canvas::Sprite(WidgetId id) const {
  if (!Valid(id)) return kNoSprite;
  return nodes_[id].image >= 0 ? images_[nodes_[id].image].sprite : kNoSprite;
}

const std::string& Canvas::SpriteName(SpriteId sprite) const {
  if (sprite < 0 || static_cast<size_t>(sprite) >= spriteNames_.size()) return kEmpty;
  return spriteNames_[sprite];
}

SpriteId Canvas::FindSprite(std::string_view name) const {
  auto it = spriteIds_.find(std::string(name));
  return it == spriteIds_.end() ? kNoSprite : it->second;
}

void Canvas::SetFill(WidgetId id, FillMethod method, FillOrigin origin) {
  if (!Valid(id)) return;
  if (N(id).image < 0) AddImage(id);
  ImagePart& img = images_[N(id).image];
  img.fill = method;
  img.origin = origin;
  MarkDirty();
}

void Canvas::SetSliced(WidgetId id, glm::vec2 uvBorder, float border) {
  if (!Valid(id)) return;
  if (N(id).image < 0) AddImage(id);
  ImagePart& img = images_[N(id).image];
  // At 0.5 the borders from opposite sides meet in the middle of the picture; more would make them
  // overlap.
  img.sliceUv = glm::clamp(uvBorder, glm::vec2(0), glm::vec2(0.5f));
  img.slice = std::max(0.0f, border);
  MarkDirty();
}

void Canvas::SetFillAmount(WidgetId id, float amount) {
  if (!Valid(id)) return;
  if (N(id).image < 0) return;
  // NaN would pass through the clamp and then never equal the stored amount, so every call would
  // ask for a new draw list.
  amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  ImagePart& img = images_[N(id).image];
  if (img.fillAmount == amount) return;
  img.fillAmount = amount;
  MarkDirty();
}

float Canvas::FillAmount(WidgetId id) const {
  if (!Valid(id)) return 0.0f;
  return nodes_[id].image >= 0 ? images_[nodes_[id].image].fillAmount : 0.0f;
}

void Canvas::SetText(WidgetId id, std::string_view utf8) {
  if (!Valid(id)) return;
  if (N(id).text < 0) AddText(id);
  TextPart& t = texts_[N(id).text];
  if (t.utf8 == utf8) return;
  t.utf8.assign(utf8);
  // The layout works on code points, so they are decoded once per change here and have to be kept
  // in step with utf8.
  DecodeUtf8(t.utf8, t.codepoints);
  t.needsLayout = true;
  MarkStale(id);
}

const std::string& Canvas::Text(WidgetId id) const {
  if (!Valid(id)) return kEmpty;
  return nodes_[id].text >= 0 ? texts_[nodes_[id].text].utf8 : kEmpty;
}

void Canvas::SetFontSize(WidgetId id, float size) {
  if (!Valid(id)) return;
  if (N(id).text < 0) AddText(id);
  TextPart& t = texts_[N(id).text];
  if (t.fontSize == size || !(size > 0)) return;
  t.fontSize = size;
  t.needsLayout = true;
  MarkStale(id);
}

void Canvas::SetTextAlignment(WidgetId id, HAlign h, VAlign v) {
  if (!Valid(id)) return;
  if (N(id).text < 0) AddText(id);
  TextPart& t = texts_[N(id).text];
  t.style.hAlign = h;
  t.style.vAlign = v;
  t.needsLayout = true;
  MarkStale(id);
}

void Canvas::SetWrap(WidgetId id, bool wrap) {
  if (!Valid(id)) return;
  if (N(id).text < 0) AddText(id);
  texts_[N(id).text].style.wrap = wrap;
  texts_[N(id).text].needsLayout = true;
  MarkStale(id);
}

void Canvas::SetLineSpacing(WidgetId id, float spacing) {
  if (!Valid(id)) return;
  if (N(id).text < 0) AddText(id);
  texts_[N(id).text].style.lineSpacing = spacing;
  texts_[N(id).text].needsLayout = true;
  MarkStale(id);
}

// Texts are laid out in pixels at the canvas scale, so glyphs stay sharp and the layout only
// changes with the text, its style, its size or the screen. A widget's own scale (a pulsing
// notice) stretches the laid-out glyphs instead of asking the font for a new size every frame.
void Canvas::RelayoutText(Node& n, TextPart& t) {
  const float canvasScale = scale_;
  // A font size of 20 at a canvas scale of 1.5 is laid out at 30 pixels. The clamp keeps tiny
  // scales from asking for size 0 and the value well within 16 bits.
  uint16_t px = static_cast<uint16_t>(std::clamp(std::lround(t.fontSize * canvasScale), 1L, 512L));
  const float boxW = n.local.w * canvasScale;
  const float boxH = n.local.h * canvasScale;
  // Scale and box changes show in these comparisons; changes to the text, font or style do not, so
  // whoever makes one has to set needsLayout.
  if (!t.needsLayout && t.style.pixelSize == px && t.laidWidth == boxW && t.laidHeight == boxH) {
    return;
  }
  t.style.pixelSize = px;
  t.laidWidth = boxW;
  t.laidHeight = boxH;
  t.needsLayout = false;
  if (!font_) {
    t.layout = {};
    // Without a font only an empty text counts as fitting.
    t.layout.fits = t.codepoints.empty();
    return;
  }
  LayoutText(*font_, t.codepoints, t.style, boxW, boxH, t.layout);
}

bool Canvas::TextFits(WidgetId id) {
  return Layout(id).fits;
}

// The result refers to the layout kept in the widget's text part, which the next layout
// overwrites, so read it before changing the canvas further.
const TextLayout& Canvas::Layout(WidgetId id) {
  static const TextLayout kNoLayout;
  if (!Valid(id) || N(id).text < 0) return kNoLayout;
  // RelayoutText needs the current box and canvas scale, so pending changes are settled first.
  EnsureFresh();
  Node& n = N(id);
  TextPart& t = texts_[n.text];
  RelayoutText(n, t);  // also lays out texts of hidden widgets, which Resolve skips
  return t.layout;
}

GlyphBitmap Canvas::RasterizeGlyph(GlyphKey key) {
  if (!font_) return {};
  return font_->RasterizeGlyph(key.pixelSize, key.codepoint);
}

// ---------------------------------------------------------------------------------------------
// buttons, sliders, canvas groups

void Canvas::SetInteractable(WidgetId id, bool interactable) {
  if (!Valid(id)) return;
  if (N(id).button < 0) AddButton(id);
  ButtonPart& b = buttons_[N(id).button];
  if (b.interactable == interactable) return;
  b.interactable = interactable;
  MarkDirty();
}

// Asks the widget's own button and every group from the widget up to the root. A widget without a
// button passes the first test, and a disabled button on an ancestor has no effect. The groups are
// read directly, so no pass is needed first.
bool Canvas::Interactable(WidgetId id) const {
  if (!Valid(id)) return false;
  bool own = nodes_[id].button < 0 || buttons_[nodes_[id].button].interactable;
  for (WidgetId cur = id; cur != kNoWidget; cur = nodes_[cur].parent) {
    int32_t g = nodes_[cur].group;
    if (g >= 0 && !groups_[g].interactable) return false;
  }
  return own;
}

void Canvas::AddClickListener(WidgetId id, std::function<void()> listener) {
  if (!Valid(id)) return;
  if (N(id).button < 0) AddButton(id);
  buttons_[N(id).button].onClick.push_back(std::move(listener));
}

void Canvas::RemoveClickListeners(WidgetId id) {
  if (!Valid(id)) return;
  if (N(id).button >= 0) buttons_[N(id).button].onClick.clear();
}

// Replaces all three listeners at once: an empty one passed here removes what was set before. It
// also makes the widget a pointer target, even without an image.
void Canvas::SetPointerListeners(WidgetId id, PointerListener down, PointerListener drag,
                                 PointerListener up) {
  if (!Valid(id)) return;
  if (N(id).listeners < 0) {
    N(id).listeners = static_cast<int32_t>(listeners_.size());
    listeners_.emplace_back();
  }
  N(id).raycastTarget = true;
  ListenerPart& l = listeners_[N(id).listeners];
  l.down = std::move(down);
  l.drag = std::move(drag);
  l.up = std::move(up);
}

void Canvas::SetSliderRange(WidgetId id, float min, float max) {
  if (!Valid(id)) return;
  // The negated test turns away NaN as well as a reversed range, which std::clamp in
  // SetSliderValue must not be given. Equal ends are allowed.
  if (N(id).slider < 0 || !(max >= min)) return;
  SliderPart& s = sliders_[N(id).slider];
  s.min = min;
  s.max = max;
  // The old value is fitted to the new range and listeners hear of it if it moved: 8 in a range
  // narrowed to 0..5 becomes 5.
  SetSliderValue(id, s.value, true);
}

void Canvas::SetWholeNumbers(WidgetId id, bool whole) {
  if (!Valid(id)) return;
  if (N(id).slider < 0) return;
  sliders_[N(id).slider].wholeNumbers = whole;
  SetSliderValue(id, sliders_[N(id).slider].value, true);
}

// Puts the value in range, places the fill and handle, then tells the listeners if the value
// changed and `notify` is set.
void Canvas::SetSliderValue(WidgetId id, float value, bool notify) {
  if (!Valid(id)) return;
  if (N(id).slider < 0) return;
  SliderPart& s = sliders_[N(id).slider];
  if (std::isnan(value)) value = s.min;
  value = std::clamp(value, s.min, s.max);
  if (s.wholeNumbers) value = std::round(value);
  bool changed = value != s.value;
  s.value = value;
  // A value of 15 between 10 and 20 gives 0.5; equal ends give 0 instead of a division by zero.
  // The parts are placed even when the value is unchanged, because a new range moves the same
  // value to another spot on the track.
  float t = s.max > s.min ? (value - s.min) / (s.max - s.min) : 0.0f;
  SetAnchors(s.fill, {0, 0}, {t, 1});
  SetAnchors(s.handle, {t, 0}, {t, 1});
  // The handle's pivot slides with the value, so the knob stays inside the track at both ends.
  SetPivot(s.handle, {t, 0.5f});
  // The value is stored by now, so a listener that calls SliderValue gets the new one.
  if (!changed || !notify) return;
  auto listeners = s.onChange;  // a listener may add listeners
  for (auto& l : listeners)
    l(value);
}

float Canvas::SliderValue(WidgetId id) const {
  if (!Valid(id)) return 0.0f;
  return nodes_[id].slider >= 0 ? sliders_[nodes_[id].slider].value : 0.0f;
}

float Canvas::SliderShare(WidgetId id) const {
  if (!Valid(id) || nodes_[id].slider < 0) return 0.0f;
  const SliderPart& s = sliders_[nodes_[id].slider];
  return s.max > s.min ? (s.value - s.min) / (s.max - s.min) : 0.0f;
}

void Canvas::AddValueChangedListener(WidgetId id, std::function<void(float)> listener) {
  if (!Valid(id)) return;
  if (N(id).slider < 0) return;
  sliders_[N(id).slider].onChange.push_back(std::move(listener));
}

void Canvas::SetGroupAlpha(WidgetId id, float alpha) {
  if (!Valid(id)) return;
  if (N(id).group < 0) AddGroup(id);
  alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
  if (groups_[N(id).group].alpha == alpha) return;
  groups_[N(id).group].alpha = alpha;
  // The alpha is multiplied into everything below, so the whole subtree has to be resolved again,
  // not just redrawn.
  MarkStale(id);
}

// The group's own alpha, without those of the groups above it; a widget without a group counts as
// 1.
float Canvas::GroupAlpha(WidgetId id) const {
  if (!Valid(id)) return 0.0f;
  return nodes_[id].group >= 0 ? groups_[nodes_[id].group].alpha : 1.0f;
}

void Canvas::SetBlocksRaycasts(WidgetId id, bool blocks) {
  if (!Valid(id)) return;
  if (N(id).group < 0) AddGroup(id);
  groups_[N(id).group].blocksRaycasts = blocks;
  MarkStale(id);
}

void Canvas::SetGroupInteractable(WidgetId id, bool interactable) {
  if (!Valid(id)) return;
  if (N(id).group < 0) AddGroup(id);
  groups_[N(id).group].interactable = interactable;
  MarkStale(id);
}

// ---------------------------------------------------------------------------------------------
// frame

bool Canvas::Update() {
  if (!dirty_ && !stale_ && !structureDirty_) return false;
  EnsureFresh();
  BuildDrawList();
  // Cleared last because EnsureFresh may set the flag again when it marks the root stale after a
  // change to the tree.
  dirty_ = false;
  return true;
}

}  // namespace platform::ui
