#pragma once

#include <string>
#include <vector>

#include "core/IInitializableUI.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace acorn {

class OutsideWife;

// The HUD's pointer to the nearest wild mate: shown in the summer forest once the player has
// the level for a mate, over the mate's head on screen, while the mate is ahead and not close.
class NearWifeIcon : public platform::Component, public IInitializableUI {
 public:
  std::vector<platform::Ref<OutsideWife>> wildWifes;
  platform::ui::WidgetId img = platform::ui::kNoWidget;
  float recalcCooldown = 0.0f;
  float recalcInterval = 1.0f;
  float iconDisableDist = 10.0f;
  float curDistToWife = 0.0f;
  platform::Ref<platform::GameObject> nearestWife;
  platform::Ref<platform::GameObject> playerGO;
  std::string curScene;

  void InitializeUI() override;
  void Update() override;

  void GetObjs();
  bool IsMustShow() const;
  void GetNearestWife();
  void CheckImgState(float dist);
  bool IsImgAngleCorrect() const;
  bool IsImgDistCorrect(float dist) const;
  void CorrectImgPos();
  void SetState(bool enabled);
  bool IsPlayerInHole() const;
  bool HaveWife() const;
  bool Shown() const;

 private:
  platform::ui::Canvas* Canvas() const;
};

}  // namespace acorn
