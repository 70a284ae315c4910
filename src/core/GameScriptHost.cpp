#include "core/GameScriptHost.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/StateDump.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/PlayerMove.h"

namespace acorn {

namespace {

bool ParseIndex(const std::string& text, size_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

constexpr float kGotoRise = 50.0f;    // look for footing from this far above the target
constexpr float kGotoDepth = 200.0f;  // and this far down

}  // namespace

std::vector<platform::ScriptVerb> GameScriptHost::GameVerbs() const {
  return {{"goto", 1, 1, {}},
          {"exp", 1, 1, {0}},
          {"axis", 2, 2, {1}},
          {"jump", 0, 0, {}},
          {"joystick", 2, 2, {0, 1}}};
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
  platform::Transform& t = pm->squirrel->transform();
  glm::vec3 heading = t.forward();
  heading.y = 0.0f;
  if (glm::dot(heading, heading) < 1e-6f) heading = {0, 0, 1};
  t.SetPositionAndRotation(at, platform::LookRotation(glm::normalize(heading)));
  if (PlayerMove* move = pm->playerMove.get()) move->_vertSpeed = 0.0f;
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

// A tap of the jump key: down in this frame only.
bool GameScriptHost::Jump() {
  platform::Input& input = platform::Input::Of(world_);
  input.SetKey(platform::Key::Space, true);
  input.SetKey(platform::Key::Space, false);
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

bool GameScriptHost::RunGameCommand(const platform::ScriptCommand& c, std::string* error) {
  if (c.verb == "goto") return Goto(c.args[0], error);
  if (c.verb == "axis") return Axis(c, error);
  if (c.verb == "jump") return Jump();
  if (c.verb == "joystick") return Joystick(c, error);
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
