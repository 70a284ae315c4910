#include "core/GameScriptHost.h"

#include <charconv>
#include <sstream>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/StateDump.h"

namespace acorn {

namespace {

bool ParseIndex(const std::string& text, size_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::vector<platform::ScriptVerb> GameScriptHost::GameVerbs() const {
  return {{"goto", 1, 1, {}}, {"exp", 1, 1, {0}}};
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
  pm->squirrel->transform().SetPosition(target->transform().position());
  return true;
}

bool GameScriptHost::RunGameCommand(const platform::ScriptCommand& c, std::string* error) {
  if (c.verb == "goto") return Goto(c.args[0], error);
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
