#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ui/Canvas.h"

namespace acorn {

// Small helpers that place widgets by an anchor point of the parent, in reference units.
class WidgetKit {
 public:
  using Id = platform::ui::WidgetId;
  using Color = platform::ui::Color;

  explicit WidgetKit(platform::ui::Canvas& canvas) : c(canvas) {}

  // A widget anchored at `anchor` of its parent (0,0 top-left .. 1,1 bottom-right), its pivot
  // on the same point, moved by `offset` and `size` big.
  Id Place(Id id, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
  Id Panel(std::string_view name, Id parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
           Color color = {0, 0, 0, 0});
  // A panel that fills its parent, with an optional background colour.
  Id Screen(std::string_view name, Id parent, Color color = {0, 0, 0, 0});
  Id Image(std::string_view name, Id parent, std::string_view sprite, glm::vec2 anchor,
           glm::vec2 offset, glm::vec2 size, Color color = {});
  Id Text(std::string_view name, Id parent, std::string_view text, float fontSize, glm::vec2 anchor,
          glm::vec2 offset, glm::vec2 size, platform::ui::HAlign h = platform::ui::HAlign::Center,
          platform::ui::VAlign v = platform::ui::VAlign::Middle);
  Id Button(std::string_view name, Id parent, std::string_view sprite, glm::vec2 anchor,
            glm::vec2 offset, glm::vec2 size, Color color = {});
  // A button with a label filling it; returns the button, the label in `label`.
  Id LabelButton(std::string_view name, Id parent, std::string_view text, float fontSize,
                 glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, Id* label,
                 Color color = {0.25f, 0.3f, 0.36f, 0.95f});
  // Dresses a widget in one of the sprite library's nine-slice faces (frame_wood, frame_panel,
  // ...), its corners `corner` units big whatever its size; the tint multiplies the face.
  Id Dress(Id id, std::string_view frame, float corner, Color tint = {});
  Id Slider(std::string_view name, Id parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
  // A bar: a background, a trailing fill and a front fill, filling from the left.
  struct Bar {
    Id root, back, anim, main;
  };
  Bar MakeBar(std::string_view name, Id parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
              Color front, Color trail);

  platform::ui::Canvas& c;
};

}  // namespace acorn
