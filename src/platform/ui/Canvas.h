#pragma once

// The game's retained widget tree: one canvas of nodes kept in arrays, resolved to screen
// rectangles and flattened into a draw list only when something changed.
//
// Coordinates: screen pixels with the origin at the top-left and y growing down. Rect transforms
// follow the same orientation: anchor (0,0) is the parent's top-left corner, (1,1) its
// bottom-right; a positive anchored y moves a widget down. Sizes and positions are canvas units;
// the scaler maps them to pixels.
//
// Every call taking a widget id ignores ids that name no widget (reads return defaults).
//
// Contents: scaler and tree · rect transforms and activity · colour, images, texts · buttons,
// sliders, canvas groups · clip animations · pointers · draw list.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

using WidgetId = uint32_t;
inline constexpr WidgetId kNoWidget = 0xFFFFFFFFu;
using SpriteId = int32_t;
inline constexpr SpriteId kNoSprite = -1;
using AnimationId = int32_t;
inline constexpr AnimationId kNoAnimation = -1;
// Pointer ids: the mouse is -1, touches use their finger ids (0, 1, ...), play scripts press
// with their own.
inline constexpr int kMousePointer = -1;
inline constexpr int kScriptPointer = 1000;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool operator==(const Rect&) const = default;
};

struct RectTransform {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 scale{1.0f, 1.0f};
};

// Horizontal fills grow from the left (Start) or the right (End); vertical ones from the bottom
// (Start) or the top (End); radial ones clockwise from the top.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin : uint8_t { Start, End };

struct PointerEvent {
  int pointerId = kMousePointer;
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};  // movement since the previous event of this pointer
  glm::vec2 pressPosition{0, 0};
};
using PointerListener = std::function<void(const PointerEvent&)>;

// Keyframed widget properties of a clip. Alpha drives the widget's canvas group when it has one,
// else its colour's alpha.
enum class AnimProperty : uint8_t {
  PositionX,
  PositionY,
  ScaleX,
  ScaleY,
  SizeX,
  SizeY,
  Alpha,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  FillAmount
};
struct Keyframe {
  float time = 0;
  float value = 0;
};
struct AnimTrack {
  WidgetId target = kNoWidget;
  AnimProperty property = AnimProperty::Alpha;
  std::vector<Keyframe> keys;  // sorted by time; values between keys are linear
};
struct AnimationClip {
  std::vector<AnimTrack> tracks;
  bool loop = false;
  float Length() const;
};

// One quad of the flattened tree, in draw order. For glyph quads `glyph.codepoint` is non-zero
// and the quad covers the glyph's bitmap exactly (see Canvas::RasterizeGlyph).
struct DrawQuad {
  Rect rect;            // screen pixels
  Rect uv{0, 0, 1, 1};  // part of the sprite to show (top-left origin); linear fills crop it
  Color color;          // alpha already multiplied by the canvas groups above
  SpriteId sprite = kNoSprite;         // draw `color` alone while the sprite has no texture
  FillMethod fill = FillMethod::None;  // radial fills keep the full rect: the shader cuts them
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1.0f;
  GlyphKey glyph;
  WidgetId widget = kNoWidget;
};

class Canvas {
 public:
  explicit Canvas(Font* font = nullptr);

  // --- scaler ---
  void SetReferenceResolution(float width, float height);
  void SetMatchWidthOrHeight(float match);  // 0: match width, 1: match height
  // On: the smaller of the two ratios, so the whole reference stays on a screen of any shape
  // (the match is then not used).
  void SetExpand(bool on);
  // On (with expand): never smaller than the screen's short side over the reference's, so a
  // portrait screen gets text as big as a landscape one of the same width; the children of
  // widgets that fit their children (below) then shrink to stay whole on it.
  void SetScaleByShortSide(bool on);
  void SetInterfaceScale(float scale);  // extra factor chosen in the settings
  void SetScreenSize(float width, float height);
  float ScaleFactor() const;
  glm::vec2 ScreenSize() const { return screen_; }
  glm::vec2 CanvasSize() const;  // the root's size in canvas units
  void SetFont(Font* font);
  Font* GetFont() const { return font_; }

  // --- tree ---
  WidgetId Root() const { return 0; }
  WidgetId Create(std::string_view name, WidgetId parent);
  WidgetId CreateImage(std::string_view name, WidgetId parent, std::string_view sprite = {},
                       Color color = {});
  WidgetId CreateText(std::string_view name, WidgetId parent, std::string_view text,
                      float fontSize);
  WidgetId CreateButton(std::string_view name, WidgetId parent, std::string_view sprite = {});
  // A slider with a "Fill" image and a "Handle" image as children.
  WidgetId CreateSlider(std::string_view name, WidgetId parent);
  void AddImage(WidgetId id);
  void AddText(WidgetId id);
  void AddButton(WidgetId id);
  void AddGroup(WidgetId id);
  // Moves a widget to the end of its parent's children: drawn last, hit first.
  void SetAsLastSibling(WidgetId id);
  bool Valid(WidgetId id) const { return id < nodes_.size(); }
  size_t WidgetCount() const { return nodes_.size(); }
  const std::string& Name(WidgetId id) const { return At(id).name; }
  WidgetId Parent(WidgetId id) const { return At(id).parent; }
  std::vector<WidgetId> Children(WidgetId id) const;
  // A path of names below `from`, separated by '/': "HUD/HealthBar/Fill". kNoWidget if absent.
  WidgetId Find(std::string_view path, WidgetId from = 0) const;
  // The first widget of that name anywhere below `from`, in hierarchy order.
  WidgetId FindByName(std::string_view name, WidgetId from = 0) const;

  // --- rect transform and activity ---
  const RectTransform& Transform(WidgetId id) const { return At(id).rt; }
  void SetTransform(WidgetId id, const RectTransform& rt);
  void SetAnchors(WidgetId id, glm::vec2 min, glm::vec2 max);
  void SetPivot(WidgetId id, glm::vec2 pivot);
  void SetSize(WidgetId id, glm::vec2 sizeDelta);
  void SetPosition(WidgetId id, glm::vec2 anchoredPosition);
  void SetScale(WidgetId id, glm::vec2 scale);
  void Stretch(WidgetId id);  // fill the parent
  // When the shown children run past this widget, they are drawn smaller together, about its
  // centre, until they fit: a window made for a wide screen on a narrow one.
  void SetFitChildren(WidgetId id, bool fit);
  // The rect in screen pixels as of the last Update().
  Rect ScreenRect(WidgetId id) const { return At(id).screen; }
  void SetActive(WidgetId id, bool active);
  bool ActiveSelf(WidgetId id) const { return Valid(id) && nodes_[id].activeSelf; }
  bool ActiveInHierarchy(WidgetId id) const;

  // --- colour, images, texts ---
  void SetColor(WidgetId id, Color c);
  Color GetColor(WidgetId id) const { return At(id).color; }
  void SetAlpha(WidgetId id, float a);
  void SetRaycastTarget(WidgetId id, bool accepts);
  void SetSprite(WidgetId id, std::string_view sprite);
  SpriteId Sprite(WidgetId id) const;
  const std::string& SpriteName(SpriteId sprite) const;
  SpriteId FindSprite(std::string_view name) const;
  void SetFill(WidgetId id, FillMethod method, FillOrigin origin = FillOrigin::Start);
  // Nine-slice drawing: the sprite's corners (`uvBorder` of its width and height) keep `border`
  // canvas units at any size, its edges and middle stretch, so one framed picture fits panels
  // and buttons of every shape. A horizontal fill then shortens the whole frame, rounded ends
  // and all; vertical and radial fills draw it stretched. A border of 0 stretches it again.
  void SetSliced(WidgetId id, glm::vec2 uvBorder, float border);
  void SetFillAmount(WidgetId id, float amount);  // clamped to 0..1
  float FillAmount(WidgetId id) const;
  void SetText(WidgetId id, std::string_view utf8);
  const std::string& Text(WidgetId id) const;
  void SetFontSize(WidgetId id, float size);
  void SetTextAlignment(WidgetId id, HAlign h, VAlign v);
  void SetWrap(WidgetId id, bool wrap);
  void SetLineSpacing(WidgetId id, float spacing);
  // Lays the text out if needed; true when it fits its rect.
  bool TextFits(WidgetId id);
  const TextLayout& Layout(WidgetId id);
  // Every text a player can read right now, in draw order: shown, not faded out, not empty and
  // at least partly on the screen. `path` names the widget from the root's child down
  // ("WindowStore/Panel/Label").
  struct ShownText {
    WidgetId id = kNoWidget;
    std::string path;
    std::string text;
  };
  std::vector<ShownText> ShownTexts();
  std::string PathOf(WidgetId id) const;

  // --- buttons, sliders, canvas groups ---
  void SetInteractable(WidgetId id, bool interactable);
  bool Interactable(WidgetId id) const;  // its own flag and every group above
  void AddClickListener(WidgetId id, std::function<void()> listener);
  void RemoveClickListeners(WidgetId id);
  void SetPointerListeners(WidgetId id, PointerListener down, PointerListener drag,
                           PointerListener up);
  bool IsPressed(WidgetId id) const;  // held by a pointer that is still over it
  bool IsHeld(WidgetId id) const;     // held by a pointer, wherever it is now
  void SetSliderRange(WidgetId id, float min, float max);
  void SetWholeNumbers(WidgetId id, bool whole);
  void SetSliderValue(WidgetId id, float value, bool notify = true);
  float SliderValue(WidgetId id) const;
  // Where the value stands on the track: 0 at its minimum, 1 at its maximum.
  float SliderShare(WidgetId id) const;
  // The screen point at a share of a slider's track (0 its left end, 1 its right), halfway up.
  glm::vec2 TrackPoint(WidgetId id, float share);
  void AddValueChangedListener(WidgetId id, std::function<void(float)> listener);
  void SetGroupAlpha(WidgetId id, float alpha);
  float GroupAlpha(WidgetId id) const;
  void SetBlocksRaycasts(WidgetId id, bool blocks);
  void SetGroupInteractable(WidgetId id, bool interactable);

  // --- clip animations (advanced by the caller's delta time) ---
  AnimationId AddAnimation(AnimationClip clip);
  void Play(AnimationId anim);  // from the start
  void Stop(AnimationId anim);  // leaves the pose where it is
  bool IsPlaying(AnimationId anim) const;
  void Sample(AnimationId anim, float time);  // pose the widgets at `time`
  float AnimationTime(AnimationId anim) const;
  float AnimationLength(AnimationId anim) const;
  void AdvanceAnimations(float dt);

  // --- pointers (mouse and touches) ---
  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  void CancelPointers();  // e.g. when the app loses focus: releases without clicks
  // The topmost active widget that accepts pointers under `position` (kNoWidget if none).
  WidgetId HitTest(glm::vec2 position);
  glm::vec2 Centre(WidgetId id);
  // A press at the widget's centre would reach it: shown, usable, not covered.
  bool ReachableAtCentre(WidgetId id);

  // --- frame ---
  // Resolves rects and texts and rebuilds the draw list if anything changed; returns whether it
  // rebuilt. An unchanged canvas costs one flag test.
  bool Update();
  // Resolves rects and texts like Update but leaves the draw list out of date, for a run that
  // draws nothing; the next Update rebuilds it.
  void ResolveLayout() { EnsureFresh(); }
  const std::vector<DrawQuad>& DrawList() const { return drawList_; }
  bool Dirty() const { return dirty_; }
  GlyphBitmap RasterizeGlyph(GlyphKey key);

 private:
  struct Node {
    std::string name;
    WidgetId parent = kNoWidget;
    WidgetId firstChild = kNoWidget;
    WidgetId lastChild = kNoWidget;
    WidgetId nextSibling = kNoWidget;
    RectTransform rt;
    Color color;
    bool activeSelf = true;
    bool raycastTarget = false;
    bool fitChildren = false;
    int32_t image = -1, text = -1, button = -1, slider = -1, group = -1, listeners = -1;
    // resolved by Update()
    Rect local;  // layout rect in the parent's child space (canvas units)
    glm::vec2 mapScale{1, 1}, mapOffset{0, 0};  // this node's child space -> screen pixels
    Rect screen;
    float alpha = 1;
    bool activeInHierarchy = true;
    bool blocksRaycasts = true;
    bool groupInteractable = true;
    // changed since the last resolve: this widget and all below it, or something below it
    bool stale = true;
    bool staleBelow = false;
  };
  struct ImagePart {
    SpriteId sprite = kNoSprite;
    FillMethod fill = FillMethod::None;
    FillOrigin origin = FillOrigin::Start;
    float fillAmount = 1.0f;
    glm::vec2 sliceUv{0, 0};
    float slice = 0;  // canvas units; 0: not sliced
  };
  struct TextPart {
    std::string utf8;
    std::vector<uint32_t> codepoints;
    float fontSize = 16.0f;
    TextStyle style;
    TextLayout layout;
    bool needsLayout = true;
    float laidWidth = -1, laidHeight = -1;
  };
  struct ButtonPart {
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
  };
  struct SliderPart {
    float min = 0, max = 1, value = 0;
    bool wholeNumbers = false;
    WidgetId fill = kNoWidget, handle = kNoWidget;
    std::vector<std::function<void(float)>> onChange;
  };
  struct GroupPart {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
  };
  struct ListenerPart {
    PointerListener down, drag, up;
  };
  struct Pointer {
    int id = 0;
    bool down = false;
    glm::vec2 position{0, 0}, pressPosition{0, 0};
    WidgetId target = kNoWidget;  // the widget that handles this press
    bool inside = false;
  };
  struct Animation {
    AnimationClip clip;
    float length = 0;
    float time = 0;
    bool playing = false;
  };

  Node& N(WidgetId id) { return nodes_[id]; }
  // Reads of a widget that does not exist see a default one instead of crashing.
  const Node& At(WidgetId id) const { return Valid(id) ? nodes_[id] : missing_; }
  void MarkDirty() { dirty_ = true; }      // only the draw list is out of date
  void MarkStale() { MarkStale(Root()); }  // the scale: every rect, alpha and text
  void MarkStale(WidgetId id);             // this widget's rect, alpha or text and below
  void MarkStructure() { structureDirty_ = stale_ = dirty_ = true; }
  void RebuildOrder();
  void Resolve();
  void ResolveNode(Node& n, const Node& parent);
  void ZoomChildrenToFit(Node& n);
  void RelayoutText(Node& n, TextPart& t);
  void BuildDrawList();
  void EmitImage(const Node& n, WidgetId id);
  void EmitSliced(const DrawQuad& whole, const ImagePart& img, float scale);
  void EmitText(const Node& n, WidgetId id);
  Color TintFor(WidgetId id, const Node& n) const;
  SpriteId InternSprite(std::string_view name);
  WidgetId HandlerFor(WidgetId hit) const;
  Pointer* FindPointer(int id);
  void PressSlider(WidgetId id, glm::vec2 position);
  void ApplyAnimatedValue(const AnimTrack& track, float value);
  void SampleClip(const Animation& a, float time);
  void UpdateInside(Pointer& p);
  void EnsureFresh();

  Font* font_ = nullptr;
  glm::vec2 reference_{1920, 1080};
  glm::vec2 screen_{1920, 1080};
  float match_ = 0.5f;
  bool expand_ = false;
  bool shortSide_ = false;
  float interfaceScale_ = 1.0f;
  float scale_ = 1.0f;  // ScaleFactor() as of the last resolve
  std::vector<Node> nodes_;
  Node missing_;
  std::vector<WidgetId> order_;       // hierarchy (draw) order
  std::vector<uint32_t> subtreeEnd_;  // per entry of order_: where its subtree ends
  std::vector<ImagePart> images_;
  std::vector<TextPart> texts_;
  std::vector<ButtonPart> buttons_;
  std::vector<SliderPart> sliders_;
  std::vector<GroupPart> groups_;
  std::vector<ListenerPart> listeners_;
  std::vector<std::string> spriteNames_;
  std::unordered_map<std::string, SpriteId> spriteIds_;
  std::vector<Animation> animations_;
  std::vector<Pointer> pointers_;
  std::vector<DrawQuad> drawList_;
  bool dirty_ = true;
  bool stale_ = true;
  bool structureDirty_ = true;
};

}  // namespace platform::ui
