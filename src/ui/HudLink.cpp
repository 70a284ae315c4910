/*
 * Fills the HUD's callbacks so that its controls act on the given player, movement and camera.
 * Calling Bind again replaces every one of these callbacks, which moves the controls to the new
 * scene's objects. The player manager, its house and the enemy target are looked up at each call
 * instead of being captured, so they are current whenever the HUD asks.
 */
#include "ui/HudLink.h"

#include <optional>
#include <string>
#include <utility>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"

namespace acorn {

namespace {

using Action = void (PlayerScript::*)();

// Pairs a control name with the PlayerScript method it runs. The text must equal the name the HUD
// passes, and the method must take no arguments and return nothing.
struct NamedAction {
  const char* name;
  Action action;
};

constexpr NamedAction kActions[] = {
    {"AttackButton", &PlayerScript::AttackButton},
    {"EatButton", &PlayerScript::EatButton},
    {"PickButton", &PlayerScript::PickButton},
    {"EnterHouseButton", &PlayerScript::EnterHouseButton},
    {"ExitHouseButton", &PlayerScript::ExitHouseButton},
    {"SleepButton", &PlayerScript::SleepButton},
    {"FamilyCreateButton", &PlayerScript::FamilyCreateButton},
    {"DrinkingButton", &PlayerScript::DrinkingButton},
    {"ChildCreateButton", &PlayerScript::ChildCreateButton},
    {"SnowHeapButton", &PlayerScript::SnowHeapButton},
};

}  // namespace

WindowGame* HudLink::Hud() {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->windowGame.get() : nullptr;
}

void HudLink::Bind(WindowGame& hud, PlayerScript* player, PlayerMove* move, OrbitCamera* orbit) {
  platform::Ref<PlayerScript> p(player);
  platform::Ref<PlayerMove> m(move);
  platform::Ref<OrbitCamera> o(orbit);
  // Jumping belongs to PlayerMove, so it is handled before the player is tested. Other names are
  // looked up in the table, and an unknown one does nothing.
  hud.playerAction = [p, m](const std::string& name) {
    if (name == "JumpButton") {
      if (m) m->JumpButton();
      return;
    }
    if (!p) return;
    for (const NamedAction& a : kActions) {
      if (name == a.name) {
        (p.get()->*a.action)();
        return;
      }
    }
  };
  hud.attackHeld = [p](bool held) {
    if (p) p->attackButtonPressed = held;
  };
  // Both figures are 0 without a player manager, so a ratio taken from them needs a check first.
  hud.freezeStats = []() -> std::pair<float, float> {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm) return {0.0f, 0.0f};
    return {pm->freezeStats.curFreeze, pm->freezeStats.maxFreeze};
  };
  hud.refreshHouseState = [] {
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->house) pm->house->HouseStateUpdate();
  };
  hud.enemyHealthRatio = []() -> std::optional<float> {
    PlayerManager* pm = Managers::playerManager.get();
    AIScript* target = pm ? pm->aiTarget.get() : nullptr;
    // No value is returned without a target, and a maximum of 0 or less never becomes a divisor.
    // The casts keep the fraction: 15 of 60 gives 0.25, where integers would give 0.
    if (!target || target->maxHealth <= 0) return std::nullopt;
    return static_cast<float>(target->curHealth) / static_cast<float>(target->maxHealth);
  };
  hud.respawn = [p] {
    if (p) p->Respawn();
  };
  hud.cameraToOrbit = [o] {
    // The camera takes the target's position and rotation in one step; without a target it stays
    // where it is.
    if (!o || !o->target) return;
    const platform::Transform& target = o->target->transform();
    o->transform().SetPositionAndRotation(target.position(), target.rotation());
  };
}

}  // namespace acorn
