#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// The privacy control whose press shows the game's own consent panel (`agree`): what the game
// keeps and where, a control that accepts it (remembered in the preferences) and one that only
// closes it. A build for a store that wants consent before play (`askBeforePlay`) shows the
// panel by itself the first time the menu comes up, until the player has accepted it once.
class Btn3 : public platform::Component {
 public:
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId yinsi = platform::ui::kNoWidget;
  platform::ui::WidgetId agree = platform::ui::kNoWidget;
  platform::ui::WidgetId agreeButton = platform::ui::kNoWidget;
  platform::ui::WidgetId closeButton = platform::ui::kNoWidget;
  // The widget whose first showing asks for consent when `askBeforePlay`.
  platform::ui::WidgetId askOnShowOf = platform::ui::kNoWidget;
  bool askBeforePlay = false;

  static constexpr const char* kAgreedKey = "PrivacyAgreed";

  // Binds the controls once: "Btn3.yinsi", "Btn3.Agree" and "Btn3.Close".
  void Bind();
  void Update() override;
  void ShowAgree();
  void Accept();
  void Close();
  bool AgreeShown() const;
  bool Agreed() const;

 private:
  void Click();
  bool asked_ = false;
};

}  // namespace acorn
