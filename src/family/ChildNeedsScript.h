#pragma once

#include <vector>

#include "core/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace acorn {

class ChildManager;
class ChildScript;

// The child's wishes, one at a time: drawn at random among those that can be met at its stage,
// shown as an icon over the child, replaced when unmet for too long. Meeting the current wish
// grows the child three times as much as anything else it eats, drinks or hunts. It also keeps
// the child's thirst, and ten times a second picks the child bars and buttons the HUD shows.
class ChildNeedsScript : public platform::Component {
 public:
  static constexpr int kNeedCount = 8;

  std::vector<float> childNeedChance;  // acceptance chance by ChildNeed 0 .. 7
  ChildNeed curNeed = ChildNeed::NONE;
  float childNeedPause = 2.0f;
  float childNeedUpdateInterval = 300.0f;
  float childNeedUpdateCooldown = 0.0f;
  bool isChildThirst = false;
  float childThirstInterval = 10.0f;

  void Start() override;

  // Whether `need` can be drawn now.
  bool IsSatisfied(ChildNeed need) const;
  // Something the child did (or a kill near it) matches `need`.
  void ReportProgress(ChildNeed need);
  // One step of the HUD's child bars and buttons (the routine runs it every 0.1 s).
  void BarsActivityStep();

 private:
  platform::Routine NeedsGen();
  platform::Routine ChildThirst();
  platform::Routine BarsActivity();
  bool IconKnown() const;
  bool Accepts(int candidate, ChildNeed previous);
  void ShowNeedIcon();
  ChildManager* Manager() const;
  ChildScript* Child() const;
};

}  // namespace acorn
