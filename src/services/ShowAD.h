#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// Shows an interstitial advert every time its object comes into view: its scene object, or,
// when it watches a widget, that widget.
class ShowAD : public platform::Component {
 public:
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId watched = platform::ui::kNoWidget;

  void OnEnable() override;
  void Update() override;

 private:
  bool wasShown_ = false;
};

// The same behaviour under the name of its twin.
class ShowAD2 : public ShowAD {};

}  // namespace acorn
