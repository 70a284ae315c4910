#include "app/GameScriptHost.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "app/StateDump.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "family/OutsideWife.h"
#include "platform/core/Controls.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerMove.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

bool ParseIndex(const std::string& text, size_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseItemKind(const std::string& text, ItemResource& out) {
  struct Named {
    const char* name;
    ItemResource kind;
  };
  static constexpr Named kKinds[] = {{"BERRY", ItemResource::BERRY},
                                     {"MUSHROOM", ItemResource::MUSHROOM},
                                     {"CORN", ItemResource::CORN},
                                     {"BAD_FOOD", ItemResource::BAD_FOOD},
                                     {"BRANCH", ItemResource::BRANCH}};
  for (const Named& n : kKinds) {
    if (text == n.name) {
      out = n.kind;
      return true;
    }
  }
  return false;
}

// An item the player can walk into now: grown, with its trigger on.
bool Shown(const ItemScript& item) {
  if (item.state != ItemState::IDLE || !item.isActiveAndEnabled()) return false;
  if (!item.collider || !item.collider->isActiveAndEnabled()) return false;
  return !item.meshRenderer || item.meshRenderer->enabled();
}

// A house door or an item lies on the ground: its footing is looked for from just above it,
// under any perch or branch, and this far down.
constexpr float kSpotRise = 2.0f;
constexpr float kSpotDepth = 50.0f;
constexpr float kGotoRise = 50.0f;    // look for footing from this far above the target
constexpr float kGotoDepth = 200.0f;  // and this far down
constexpr float kBesideMate = 0.6f;   // in front of a mate, well inside its zone

}  // namespace

std::vector<platform::ScriptVerb> GameScriptHost::GameVerbs() const {
  return Verbs();
}

std::vector<platform::ScriptVerb> GameScriptHost::Verbs() {
  // The ranges keep every number within what its command can take: an experience gain fits an
  // int, an axis or a stick lies within -1..1, a season is never 10 000 minutes long.
  std::vector<platform::ScriptVerb> verbs{{"goto", 1, 2, {1}},
                                          {"goto-house", 1, 1, {0}, {{0, 0.0, 10000.0, true}}},
                                          {"goto-item", 1, 2, {1}},
                                          {"exp", 1, 1, {0}, {{0, 0.0, 1e6, true}}},
                                          {"axis", 2, 2, {1}, {{1, -1.0, 1.0}}},
                                          {"jump", 0, 0, {}},
                                          {"joystick", 2, 2, {0, 1}},
                                          {"set-season-minutes", 1, 1, {0}, {{0, 0.0, 10000.0}}},
                                          {"goto-mate", 0, 0, {}},
                                          {"child-progress", 1, 1, {0}},
                                          {"set-clock-ms", 1, 1, {0}},
                                          {"goto-creature", 1, 1, {}}};
  verbs.push_back({"camera-turn", 1, 2, {0, 1}});  // looks at the squirrel from any side
  return verbs;
}

platform::GameObject* GameScriptHost::FindByPath(const std::string& path) const {
  std::istringstream in(path);
  std::string part;
  std::getline(in, part, '/');
  platform::GameObject* object = world_.Find(part);
  while (object && std::getline(in, part, '/')) {
    size_t index = 0;
    object = ParseIndex(part, index) ? object->child(index) : object->FindChild(part);
  }
  return object;
}

bool GameScriptHost::Goto(const std::string& path, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  platform::GameObject* target = FindByPath(path);
  if (!target) {
    *error = "goto: no object " + path;
    return false;
  }
  // Land on the ground or a trunk under the target, standing upright with the same heading.
  glm::vec3 at = target->transform().position();
  platform::RayHit hit;
  const uint32_t footing =
      platform::LayerBit(platform::layers::kGround) | platform::LayerBit(platform::layers::kTrunks);
  if (platform::PhysicsSystem::Of(world_).Raycast(at + glm::vec3(0, kGotoRise, 0), {0, -1, 0},
                                                  kGotoDepth, hit, footing,
                                                  platform::QueryTriggers::Ignore)) {
    at = hit.point;
  }
  Stand(*pm->squirrel, at);
  return true;
}

bool GameScriptHost::Axis(const platform::ScriptCommand& c, std::string* error) {
  const std::string& name = c.args[0];
  if (name != "Horizontal" && name != "Vertical") {
    *error = "axis: no axis " + name + " (Horizontal or Vertical)";
    return false;
  }
  double value = 0;
  platform::ParseScriptNumber(c.args[1], value);
  platform::Input& input = platform::Input::Of(world_);
  if (value == 0.0)
    input.ReleaseAxis(name);
  else
    input.HoldAxis(name, static_cast<float>(value));
  return true;
}

// A tap of the jump key: down in this frame only. Like the key, it presses the HUD's jump
// control when that control is usable and does nothing otherwise.
bool GameScriptHost::Jump() {
  platform::Input& input = platform::Input::Of(world_);
  input.SetKey(platform::Key::Space, true);
  input.SetKey(platform::Key::Space, false);
  const platform::ControlRegistry::Control* control =
      world_.controls().Find("WindowGame.JumpButton");
  if (!control || !control->pressable || !control->pressable()) return true;
  if (control->down) control->down();
  if (control->up) control->up();
  return true;
}

bool GameScriptHost::Joystick(const platform::ScriptCommand& c, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  PlayerMove* move = pm ? pm->playerMove.get() : nullptr;
  if (!move) {
    *error = "joystick: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  double x = 0, y = 0;
  platform::ParseScriptNumber(c.args[0], x);
  platform::ParseScriptNumber(c.args[1], y);
  move->joystickDir = {std::clamp(static_cast<float>(x), -1.0f, 1.0f),
                       std::clamp(static_cast<float>(y), -1.0f, 1.0f)};
  return true;
}

// Swings the follow camera's place round the squirrel by DEG (90: its left side, 180: in front)
// and brings it SCALE times as near, so a script can look at the squirrel from any side.
bool GameScriptHost::CameraTurn(const platform::ScriptCommand& c, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  platform::GameObject* target =
      pm && pm->squirrel ? pm->squirrel->FindChild("CameraTarget") : nullptr;
  if (!target) {
    *error = "camera-turn: there is no camera target in scene " + world_.activeScene().name();
    return false;
  }
  double degrees = 0, scale = 1;
  platform::ParseScriptNumber(c.args[0], degrees);
  if (c.args.size() > 1) platform::ParseScriptNumber(c.args[1], scale);
  if (scale <= 0.0) {
    *error = "camera-turn: the scale must be above 0";
    return false;
  }
  glm::quat turn = platform::AngleAxis(static_cast<float>(degrees), {0, 1, 0});
  platform::Transform& t = target->transform();
  glm::vec3 p = t.localPosition();
  glm::vec3 flat = turn * glm::vec3(p.x, 0.0f, p.z) * static_cast<float>(scale);
  t.SetLocalPosition({flat.x, p.y * static_cast<float>(scale), flat.z});
  t.SetLocalRotation(turn * t.localRotation());
  return true;
}

// The season's progress in season minutes, kept within the season's length.
bool GameScriptHost::SetSeasonMinutes(const platform::ScriptCommand& c, std::string* error) {
  SeasonManager* sm = Managers::seasonManager.get();
  if (!sm) {
    *error = "set-season-minutes: no season manager";
    return false;
  }
  double minutes = 0;
  platform::ParseScriptNumber(c.args[0], minutes);
  float length = sm->season_Interval_Min[static_cast<size_t>(sm->curSeason)];
  sm->curSeason_Cooldown_Mins = std::clamp(static_cast<float>(minutes), 0.0f, length);
  return true;
}

// The device's boot and wall clocks jump forward, as if the device had been left that long.
bool GameScriptHost::SetClockMs(const platform::ScriptCommand& c, std::string* error) {
  double ms = 0;
  platform::ParseScriptNumber(c.args[0], ms);
  if (!(ms >= 0.0 && ms <= 1e15)) {
    *error = "set-clock-ms: the clocks only move forward, by at most 10^15 ms";
    return false;
  }
  world_.deviceClock().Advance(static_cast<int64_t>(ms));
  return true;
}

// The optional second argument of goto and goto-item: stand that many metres short of the
// target along the squirrel's heading, so the target lies in view ahead instead of underfoot.
bool GameScriptHost::StepBack(const platform::ScriptCommand& c) {
  if (c.args.size() < 2) return true;
  double back = 0;
  platform::ParseScriptNumber(c.args[1], back);
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel || back == 0.0) return true;
  platform::Transform& t = pm->squirrel->transform();
  PlaceOnGround(*pm->squirrel, t.position() - t.forward() * static_cast<float>(back));
  return true;
}

void GameScriptHost::PlaceOnGround(platform::GameObject& player, glm::vec3 at) const {
  platform::RayHit hit;
  const uint32_t footing =
      platform::LayerBit(platform::layers::kGround) | platform::LayerBit(platform::layers::kTrunks);
  if (platform::PhysicsSystem::Of(world_).Raycast(at + glm::vec3(0, kSpotRise, 0), {0, -1, 0},
                                                  kSpotDepth, hit, footing,
                                                  platform::QueryTriggers::Ignore))
    at = hit.point;
  Stand(player, at);
}

void GameScriptHost::Stand(platform::GameObject& player, glm::vec3 at) const {
  // Upright with the same heading, and not falling, so the controller agrees with the move.
  platform::Transform& t = player.transform();
  glm::vec3 heading = t.forward();
  heading.y = 0.0f;
  if (glm::dot(heading, heading) < 1e-6f) heading = {0, 0, 1};
  t.SetPositionAndRotation(at, platform::LookRotation(glm::normalize(heading)));
  PlayerManager* pm = Managers::playerManager.get();
  if (PlayerMove* move = pm ? pm->playerMove.get() : nullptr) move->_vertSpeed = 0.0f;
}

bool GameScriptHost::GotoHouse(const std::string& text, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto-house: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  size_t index = 0;
  platform::GameObject* houses = world_.Find("Houses");
  platform::GameObject* object = houses && ParseIndex(text, index) ? houses->child(index) : nullptr;
  House* house = object ? object->GetComponent<House>() : nullptr;
  if (!house) {
    *error = "goto-house: no house " + text;
    return false;
  }
  auto* zone = object->GetComponent<platform::BoxCollider>();
  glm::vec3 centre = zone ? zone->center() : glm::vec3(0.0f);
  PlaceOnGround(*pm->squirrel, object->transform().TransformPoint(centre));
  return true;
}

bool GameScriptHost::GotoItem(const std::string& text, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto-item: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  ItemResource kind{};
  if (!ParseItemKind(text, kind)) {
    *error = "goto-item: no item kind " + text;
    return false;
  }
  glm::vec3 from = pm->squirrel->transform().position();
  const ItemScript* nearest = nullptr;
  float best = 0.0f;
  for (const ItemScript* item : world_.FindObjectsOfType<ItemScript>()) {
    if (item->itemId != kind || !Shown(*item)) continue;
    float d = glm::length(item->transform().position() - from);
    if (nearest && d >= best) continue;
    nearest = item;
    best = d;
  }
  if (!nearest) {
    *error = "goto-item: no " + text + " is shown in scene " + world_.activeScene().name();
    return false;
  }
  PlaceOnGround(*pm->squirrel, nearest->transform().position());
  return true;
}

// Two metres from the nearest animal of the kind that is out (not hidden), on the ground and
// facing it, so the attack reaches it.
bool GameScriptHost::GotoCreature(const std::string& text, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto-creature: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  int kind = -1;
  for (int k = 0; k < 5; ++k)
    if (text == AIScript::KindName(static_cast<AIid>(k))) kind = k;
  if (kind < 0) {
    *error =
        "goto-creature: no creature kind " + text + " (MOUSE, SNAKE, SQUIRREL, WOLF or BADGER)";
    return false;
  }
  glm::vec3 from = pm->squirrel->transform().position();
  const AIScript* nearest = nullptr;
  float best = 0.0f;
  for (const AIScript* ai : world_.FindObjectsOfType<AIScript>()) {
    if (ToInt(ai->aiId) != kind || ai->state == AIScript::AIState::DISABLED) continue;
    float d = glm::length(ai->transform().position() - from);
    if (d > ai->spawnRadius || (nearest && d >= best)) continue;
    nearest = ai;
    best = d;
  }
  if (!nearest) {
    *error = "goto-creature: no " + text + " is out within its spawn radius in scene " +
             world_.activeScene().name();
    return false;
  }
  glm::vec3 animal = nearest->transform().position();
  glm::vec3 away = from - animal;
  away.y = 0.0f;
  away = glm::dot(away, away) > 1e-6f ? glm::normalize(away) : glm::vec3(0, 0, 1);
  PlaceOnGround(*pm->squirrel, animal + away * 2.0f);
  platform::Transform& t = pm->squirrel->transform();
  t.SetRotation(platform::LookRotation(-away));
  return true;
}

// Beside the nearest wild mate the player can see, inside its zone.
bool GameScriptHost::GotoMate(std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto-mate: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  glm::vec3 from = pm->squirrel->transform().position();
  const OutsideWife* nearest = nullptr;
  float best = 0.0f;
  for (const OutsideWife* wife : world_.FindObjectsOfType<OutsideWife>()) {
    if (!wife->isActiveAndEnabled()) continue;
    if (wife->mesh && !wife->mesh->enabled()) continue;
    float d = glm::length(wife->transform().position() - from);
    if (nearest && d >= best) continue;
    nearest = wife;
    best = d;
  }
  if (!nearest) {
    *error = "goto-mate: no wild mate is visible in scene " + world_.activeScene().name();
    return false;
  }
  const platform::Transform& t = nearest->transform();
  PlaceOnGround(*pm->squirrel, t.position() + t.forward() * kBesideMate);
  // Facing the mate, as a player walking up to it would.
  glm::vec3 look = t.position() - pm->squirrel->transform().position();
  look.y = 0.0f;
  if (glm::dot(look, look) > 1e-6f) {
    platform::Transform& player = pm->squirrel->transform();
    player.SetRotation(platform::LookRotation(glm::normalize(look)));
  }
  return true;
}

// Growth for the child through the HUD's own progress control.
bool GameScriptHost::ChildProgress(const platform::ScriptCommand& c, std::string* error) {
  WindowManager* wm = Managers::windowManager.get();
  if (!wm || !wm->windowGame) {
    *error = "child-progress: there is no HUD";
    return false;
  }
  double amount = 0;
  platform::ParseScriptNumber(c.args[0], amount);
  wm->windowGame->ChildProgressButton(static_cast<float>(amount));
  return true;
}

bool GameScriptHost::RunGameCommand(const platform::ScriptCommand& c, std::string* error) {
  if (c.verb == "goto") return Goto(c.args[0], error) && StepBack(c);
  if (c.verb == "goto-house") return GotoHouse(c.args[0], error);
  if (c.verb == "goto-item") return GotoItem(c.args[0], error) && StepBack(c);
  if (c.verb == "goto-creature") return GotoCreature(c.args[0], error);
  if (c.verb == "goto-mate") return GotoMate(error);
  if (c.verb == "child-progress") return ChildProgress(c, error);
  if (c.verb == "axis") return Axis(c, error);
  if (c.verb == "jump") return Jump();
  if (c.verb == "joystick") return Joystick(c, error);
  if (c.verb == "set-season-minutes") return SetSeasonMinutes(c, error);
  if (c.verb == "camera-turn") return CameraTurn(c, error);
  if (c.verb == "set-clock-ms") return SetClockMs(c, error);
  if (c.verb == "exp") {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm) {
      *error = "exp: no player manager";
      return false;
    }
    double amount = 0;
    platform::ParseScriptNumber(c.args[0], amount);
    pm->ExpGain(static_cast<int>(amount));
    return true;
  }
  *error = "unknown command: " + c.verb;
  return false;
}

std::string GameScriptHost::StateJson() {
  return StateDumpJson(world_);
}

bool GameScriptHost::Screenshot(const std::string& path, std::string* error) {
  if (!windowed_) {
    *error = "screenshot needs a window; this run is headless";
    return false;
  }
  pendingScreenshot_ = path;
  return true;
}

}  // namespace acorn
