/*
 * Moves the squirrel in and out of houses and carries out sleeping, drinking, digging, taking a
 * mate and having a child. EnterHouse and ExitHouseButton lead into EnterHouseButton and
 * LeaveHouse, which place the body, snap the camera and switch insideHouse. Leaving does not clear
 * pm->house, so it stays the last house known, and sleep, the mate and the child go by it. The
 * other actions test their conditions first, then change the stats in PlayerManager and report to
 * the quests.
 */
#include "player/PlayerScript.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/IGameHud.h"
#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/ChildManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerScriptShared.h"
#include "services/ServiceHub.h"
#include "world/House.h"
#include "world/ItemManager.h"
#include "world/SnowHeapScript.h"
#include "world/ZoneLink.h"

// The player's houses, sleep, drink, digging and the family's special buttons.

namespace acorn {

using namespace player_script;

// ---------------------------------------------------------------- houses

void PlayerScript::PlaceAt(const platform::GameObject& mark) {
  platform::Transform& t = transform();
  // Upright, looking the way the mark looks along the ground.
  glm::vec3 forward = mark.transform().forward();
  forward.y = 0.0f;
  // A mark looking straight up or down has no direction left once flattened, and normalizing it
  // would divide by zero, so world z stands in. A forward of (0.6, 0.8, 0) flattens to (0.6, 0, 0)
  // and normalizes to (1, 0, 0).
  if (glm::dot(forward, forward) < 1e-6f) forward = glm::vec3(0, 0, 1);
  t.SetPositionAndRotation(mark.transform().position(),
                           platform::LookRotation(glm::normalize(forward)));
}

void PlayerScript::CameraToTarget() {
  PlayerManager* pm = Player();
  OrbitCamera* orbit = pm ? pm->orbitCamera.get() : nullptr;
  if (!orbit || !orbit->target) return;
  // Where the follow camera would settle: inside a hollow that is in front of its back wall.
  orbit->Snap();
}

void PlayerScript::WearNest(House& house, int wear) {
  house.WearNest(wear);
}

// Unlike ExitHouseButton this does not test actionPause; Respawn also calls it to bring a dead
// squirrel back into its house.
void PlayerScript::EnterHouseButton() {
  PlayerManager* pm = Player();
  if (!pm) return;
  // The house now targeted wins over the remembered one; with no target the squirrel goes back
  // into the last house it knew.
  if (curTargetHouse) pm->house = curTargetHouse;
  House* house = pm->house.get();
  if (!house) return;
  house->PlayerEnters();
  if (house->houseEnter) PlaceAt(*house->houseEnter);
  // Snapped after the body is placed, so that the camera settles around the new position and not
  // the one outside.
  CameraToTarget();
  if (PlayerMove* m = move()) {
    // Correction stays off indoors until LeaveHouse turns it on again, and clearing the vertical
    // speed keeps a fall from carrying on inside.
    m->needCorrection = false;
    m->_vertSpeed = 0.0f;
  }
  pm->insideHouse = true;
  ZoneLink::ShowHousePanel(true);
  house->HouseStateUpdate();
  SendQuestEvent(QuestEvent::HOUSE_ENTER);
}

void PlayerScript::EnterHouse(House& house) {
  // EnterHouseButton takes its house from curTargetHouse, so the target must be set before the
  // call.
  curTargetHouse = &house;
  EnterHouseButton();
}

void PlayerScript::ExitHouseButton() {
  PlayerManager* pm = Player();
  // The pause holds back the button only. LeaveHouse has no such test, so a squirrel that walks
  // out is let go even during an action.
  if (!pm || pm->actionPause) return;
  LeaveHouse();
}

void PlayerScript::LeaveHouse(bool toExit) {
  PlayerManager* pm = Player();
  if (!pm) return;
  House* house = pm->house.get();
  platform::GameObject* exit = house ? house->houseExit.get() : nullptr;
  // The child object named HouseExit stands in when the house has no exit set. With neither, the
  // body stays where it is, but the camera, the flags and the panels still change.
  if (house && !exit) exit = house->gameObject().FindChild("HouseExit");
  if (exit && toExit) PlaceAt(*exit);
  CameraToTarget();
  if (PlayerMove* m = move()) m->needCorrection = true;
  pm->insideHouse = false;
  ZoneLink::ShowHousePanel(false);
  // Hidden before the zone test below, which may put the door offer straight back.
  ZoneLink::HideSpecialButton();
  // Walked out and still in front of the opening: the zone saw the body come in while it was
  // inside, so it offers the door again here, as it does to a squirrel walking up to it.
  if (house && !toExit && house->PlayerInZone()) {
    curTargetHouse = house;
    ZoneLink::ShowSpecialButton(SpecialButtonState::ENTER_HOME);
  }
}

// ---------------------------------------------------------------- sleep, drink, dig, family

void PlayerScript::SleepButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause) return;
  House* house = pm->house.get();
  // The gain starts as that of a house without a nest; sleeping outside or in a nest replaces it.
  int gain = pm->sleepInsideHouse;
  if (!pm->insideHouse) {
    if (Winter()) {
      FreezeStats& f = pm->freezeStats;
      // A night outside in winter takes half the maximum from curFreeze, stopping at zero: with a
      // maximum of 100, 80 drops to 30 and 30 to 0. With no resistance at all it goes to zero at
      // once.
      f.curFreeze =
          pm->freezeResist != 0.0f ? std::max(f.curFreeze - f.maxFreeze / 2.0f, 0.0f) : 0.0f;
      UpdateFreezeTexture();
      FreezeBar();
    }
    gain = pm->sleepOutside;
  } else if (house && house->haveNest) {
    gain = pm->sleepInsideNest;
    if (IGameHud* hud = Hud()) {
      hud->HealthBarUpdate();
      hud->HungryBarUpdate();
    }
    pm->ExpGain(pm->expForSleep);  // refreshes the experience bar
    // Only sleep in the nest wears it and earns experience.
    WearNest(*house, pm->houseDurabilityPerSleep);
  }
  pm->curSleep = std::clamp(pm->curSleep + gain, 0, pm->maxSleep);
  SendQuestEvent(QuestEvent::SLEEPED);
  pm->sleeping = true;
  Bool("sleep", true);
  IGameHud* hud = Hud();
  if (hud) hud->BlockScreen(ActionPauseType::SLEEP, false);
  ZoneLink::HideSpecialButton();
  // pm->house may be set while the squirrel is outside, so sleeping in the open also ties the
  // family to the last house known.
  if (pm->haveWife && house) pm->familyHouseId = house->houseId;
  if (hud) hud->SleepBarUpdate();
}

void PlayerScript::DrinkingButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  SendQuestEvent(QuestEvent::WATER_DRINKED);
  pm->ExpGain(pm->expForDrink);
  StartPause(ActionPauseType::DRINKING);
  Bool("drink", true);
  // The thirst timer starts over together with the flag, so the next thirst is timed from this
  // drink.
  drinkWaterCooldown = 0.0f;
  pm->thirsty = false;
  ZoneLink::HideSpecialButton();
  // Before the drink's satiety: a hunger quest counts the drink only at its next check.
  SendQuestEvent(QuestEvent::FOOD_EATED);
  if (Winter()) ChangeWarmth(pm->freezeStats.freezeForDrink);
  // The percent is used as a fraction and the cast drops the remainder: 0.15 of a maximum of 90 is
  // 13.5, which gives 13.
  auto sip = static_cast<int>(pm->drinkWaterSatietyPercent * static_cast<float>(pm->maxHungry));
  pm->curHungry = std::clamp(pm->curHungry + sip, 0, pm->maxHungry);
  if (IGameHud* hud = Hud()) hud->HungryBarUpdate();
}

void PlayerScript::SnowHeapButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting() || !snowHeap) return;
  StartPause(ActionPauseType::DIGGING);
  Bool("dig", true);
  if (ItemManager* im = Managers::itemManager.get()) im->curDigged += 1;
  snowHeap->Deactivate();
  if (ServiceHub* hub = ServiceHub::Of(world())) hub->Achieve(AchievementsEvent::DIGGED);
  PlaySound(SoundIndex::DIGGING);
  if (diggingParticle) diggingParticle->Play();
  ZoneLink::HideSpecialButton();
  if (Winter()) ChangeWarmth(pm->freezeStats.freezeForDigging);
}

void PlayerScript::FamilyCreateButton() {
  PlayerManager* pm = Player();
  // Whether a mate is on offer is decided in MateOffer, which shows the button. A house is
  // required here because its id becomes the family's.
  if (!pm || pm->actionPause || !OnFooting() || !pm->house) return;
  StartPause(ActionPauseType::TAKE_WIFE);
  StopLocomotion(true);
  pm->haveWife = true;
  pm->familyHouseId = pm->house->houseId;
  ZoneLink::HideSpecialButton();
  if (IGameHud* hud = Hud()) hud->BlockScreen(ActionPauseType::TAKE_WIFE, false);
  SendQuestEvent(QuestEvent::HAVE_WIFE);
}

void PlayerScript::ChildCreateButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  House* house = pm->house.get();
  // An empty maxFood would divide by zero below, and HaveChild refuses a second child while there
  // is one.
  if (!house || house->maxFood <= 0 || HaveChild()) return;
  // Both counts are cast first, as whole-number division would give 0 for any store that is not
  // full.
  float share = static_cast<float>(house->curFood) / static_cast<float>(house->maxFood);
  if (share < pm->foodForChild) return;
  // The price is a share of the store's capacity, not of what it holds: with foodForChild 0.25, a
  // store of 30 out of 100 passes at 0.3, pays 25 and keeps 5.
  house->curFood -= TruncToInt(pm->foodForChild * static_cast<float>(house->maxFood));
  if (ChildManager* cm = Family()) cm->AddStageProgress(1.0f, false);
  SendQuestEvent(QuestEvent::HAVE_CHILD);
  StartPause(ActionPauseType::TAKE_CHILD);
  ZoneLink::HideSpecialButton();
  if (IGameHud* hud = Hud()) hud->BlockScreen(ActionPauseType::TAKE_CHILD, false);
}

}  // namespace acorn
