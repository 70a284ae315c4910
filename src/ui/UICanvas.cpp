#include "ui/UICanvas.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace acorn {

UICanvas::UICanvas() {
  canvas_.SetReferenceResolution(kReferenceWidth, kReferenceHeight);
  canvas_.SetMatchWidthOrHeight(kMatch);
  // The windows are laid out on the reference: on a screen wider or taller than 16:9 (a phone,
  // a resized window) the reference must fit inside it, or the big panels run off its edges.
  canvas_.SetExpand(true);
  // A portrait screen (a phone held upright, a window resized narrow) sizes the interface by
  // its short side, as a landscape one does: its texts stay as big, and the windows made for a
  // wide screen shrink only as much as they must to fit.
  canvas_.SetScaleByShortSide(true);
}

UICanvas::~UICanvas() = default;

void UICanvas::Awake() {
  font_ = platform::ui::Font::OpenGameFont();
  if (!font_) Log("UI: the game font is not installed; texts are not drawn");
  canvas_.SetFont(font_.get());
  platform::Ref<UICanvas> self(this);
  frameSystem_ = world().AddFrameSystem([self](float) {
    if (self) self->Refresh();
  });
  Refresh();
}

void UICanvas::OnDestroy() {
  if (frameSystem_) world().RemoveSystem(frameSystem_);
  frameSystem_ = 0;
}

void UICanvas::RegisterSprites(const std::vector<std::string>& names) {
  platform::ui::WidgetId shelf = canvas_.Create("Sprites", canvas_.Root());
  canvas_.SetActive(shelf, false);
  for (const std::string& name : names)
    canvas_.SetSprite(shelf, name);
  canvas_.SetSprite(shelf, {});
}

void UICanvas::Refresh() {
  const platform::Screen& screen = platform::RenderSystem::Of(world()).screen;
  glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  if (canvas_.ScreenSize() != size) canvas_.SetScreenSize(size.x, size.y);
  canvas_.AdvanceAnimations(world().clock().unscaledDeltaTime);
  for (const auto& pass : beforeDraw) {
    if (pass) pass();
  }
  if (world().framesDrawn())
    canvas_.Update();
  else
    canvas_.ResolveLayout();
}

}  // namespace acorn
