#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/services/PublisherServices.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// The publisher's three pages behind three controls: customer service (`kefu`), the privacy
// policy (`yinsi`) and more games (`More`). A click asks the package for its page and nothing
// else; what the page is, and whether it opens, is the package's business.
class Button3 : public platform::Component {
 public:
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId kefu = platform::ui::kNoWidget;
  platform::ui::WidgetId yinsi = platform::ui::kNoWidget;
  platform::ui::WidgetId More = platform::ui::kNoWidget;
  std::shared_ptr<platform::PublisherServices> package;

  // Binds each control to its page once; they become the scripts' controls "Button3.kefu",
  // "Button3.yinsi" and "Button3.More".
  void Bind();
  // The widget is one of the three controls.
  bool Carries(platform::ui::WidgetId widget) const;
};

}  // namespace acorn
