#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/app/ScriptRunner.h"

namespace acorn {

// The game's commands for play scripts: debug moves and gains, and the state document.
class GameScriptHost : public platform::ScriptHost {
 public:
  explicit GameScriptHost(platform::World& world) : world_(world) {}

  std::vector<platform::ScriptVerb> GameVerbs() const override;
  // The game's own commands, also for tools that parse scripts without a running game.
  static std::vector<platform::ScriptVerb> Verbs();
  bool RunGameCommand(const platform::ScriptCommand& command, std::string* error) override;
  std::string StateJson() override;
  bool Screenshot(const std::string& path, std::string* error) override;

  // In a window the next presented frame can be saved; the window loop collects the request.
  void AllowScreenshots() { windowed_ = true; }
  std::string TakeScreenshotRequest() { return std::exchange(pendingScreenshot_, {}); }

 private:
  bool Goto(const std::string& path, std::string* error);
  // Into the entrance zone of the house at this index of "Houses".
  bool GotoHouse(const std::string& index, std::string* error);
  // Onto the nearest shown item of a kind (BERRY, MUSHROOM, CORN, BAD_FOOD, BRANCH).
  bool GotoItem(const std::string& kind, std::string* error);
  bool GotoCreature(const std::string& kind, std::string* error);
  // Into the zone of the nearest wild mate that is shown.
  bool GotoMate(std::string* error);
  bool ChildProgress(const platform::ScriptCommand& c, std::string* error);
  // Stands the player on the ground below or above the point.
  void PlaceOnGround(platform::GameObject& player, glm::vec3 at) const;
  bool StepBack(const platform::ScriptCommand& c);
  void Stand(platform::GameObject& player, glm::vec3 at) const;
  bool Axis(const platform::ScriptCommand& command, std::string* error);
  bool Jump();
  bool Joystick(const platform::ScriptCommand& command, std::string* error);
  bool SetSeasonMinutes(const platform::ScriptCommand& command, std::string* error);
  bool CameraTurn(const platform::ScriptCommand& command, std::string* error);
  bool SetClockMs(const platform::ScriptCommand& command, std::string* error);
  platform::GameObject* FindByPath(const std::string& path) const;

  platform::World& world_;
  bool windowed_ = false;
  std::string pendingScreenshot_;
};

}  // namespace acorn
