#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace acorn {

// The game's one widget canvas, on the persistent "Canvas" object: opens the game font, scales
// a landscape reference resolution to the screen the backend reports, and resolves the tree
// once a frame for the backend to draw.
class UICanvas : public platform::Component {
 public:
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  static constexpr float kMatch = 0.5f;

  UICanvas();
  UICanvas(const UICanvas&) : UICanvas() {}
  ~UICanvas() override;

  platform::ui::Canvas& canvas() { return canvas_; }
  platform::ui::Font* font() { return font_.get(); }
  // Interns the sprites by name so widgets and the renderer share one id per picture.
  void RegisterSprites(const std::vector<std::string>& names);
  // Reads the screen size the backend reports, runs the passes below and resolves the tree.
  void Refresh();
  // Run once a frame after every component's late update, just before the tree is drawn: the
  // last word on what shows (markers kept off the HUD).
  std::vector<std::function<void()>> beforeDraw;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<platform::ui::Font> font_;
  platform::ui::Canvas canvas_;
  int frameSystem_ = 0;
};

}  // namespace acorn
