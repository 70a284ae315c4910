#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace platform {

enum class UiFill { None, Horizontal, Vertical };

// A rectangle in window pixels (x from the left, y from the top), drawn with alpha over the
// scene. Without an image it is a plain colour. Texture coordinates run from the picture's
// lower left (0, 0) to its upper right (1, 1).
struct UiQuad {
  glm::vec4 rect{0.0f};  // x, y, width, height
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 color{1.0f};
  const Image* image = nullptr;
  UiFill fill = UiFill::None;
  int fillOrigin = 0;  // 0: from the left / bottom, 1: from the right / top
  float fillAmount = 1.0f;
};

// One character placed with its pen on the baseline at `pen` (window pixels), or, when `rect`
// has a width, stretched over that rectangle (a layout that placed the bitmap itself).
struct UiGlyph {
  glm::vec2 pen{0.0f};
  int size = 16;
  char32_t codepoint = 0;
  glm::vec4 color{1.0f};
  glm::vec4 rect{0.0f};
};

// The 2D pass of one frame, in drawing order (later items cover earlier ones).
class UiDrawList {
 public:
  struct Item {
    bool glyph;
    UiQuad quad;
    UiGlyph text;
  };

  void AddQuad(const UiQuad& quad) { items_.push_back({false, quad, {}}); }
  void AddGlyph(const UiGlyph& glyph) { items_.push_back({true, {}, glyph}); }
  void Clear() { items_.clear(); }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

// Sprites by name for the widgets: the pictures stay where they are, this only finds them.
class SpriteRegistry {
 public:
  using Source = std::function<const Image*(const std::string&)>;
  void Add(const Image& image) { byName_[image.name] = &image; }
  // Where a name not added is asked for (pictures made when first drawn); what it returns must
  // live as long as the registry.
  void SetSource(Source source) { source_ = std::move(source); }
  const Image* Find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    return source_ ? source_(name) : nullptr;
  }

 private:
  std::unordered_map<std::string, const Image*> byName_;
  Source source_;
};

// The quad a fill amount leaves visible, with its texture coordinates cut to match.
UiQuad ApplyFill(const UiQuad& quad);

}  // namespace platform
