#pragma once

#include "platform/core/Routine.h"
#include "quests/QuestBase.h"

namespace acorn {

// The first quest of every game: entering a house. While it runs, markers on the HUD point to
// the houses in front of the player.
class FindHome : public QuestBase {
 public:
  static constexpr int kReward = 60;

  FindHome() : QuestBase(0) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;
  void Cancel() override;

 protected:
  int StartTarget() override { return 1; }
  void OnInit() override;

 private:
  platform::Routine HouseMarkers();
  void ShowMarkersOff();
  void PlaceMarkers();
  bool HudActive() const;
};

}  // namespace acorn
