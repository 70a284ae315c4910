#pragma once

#include <string>
#include <vector>

#include "platform/app/Script.h"
#include "platform/core/World.h"

namespace platform {

// The game's side of a script: its own commands, its state document, and (in a window) the
// screenshot.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual std::vector<ScriptVerb> GameVerbs() const = 0;
  // Runs one game command; false with a reason when its target does not exist.
  virtual bool RunGameCommand(const ScriptCommand& command, std::string* error) = 0;
  virtual std::string StateJson() = 0;
  // Saves the next presented frame; headless hosts refuse with a reason.
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
};

// Plays a parsed script against a running world, one frame at a time: commands run before a
// frame until one of them needs frames to pass (wait, frames, wait-for).
class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };

  ScriptRunner(World& world, ScriptHost& host, std::vector<ScriptCommand> commands)
      : world_(world), host_(host), commands_(std::move(commands)) {}

  Status BeforeFrame();
  const std::string& error() const { return error_; }

 private:
  enum class Waiting { None, Until, Frames, Control };

  bool Execute(const ScriptCommand& command);
  bool Fail(const ScriptCommand& command, const std::string& reason);
  const ControlRegistry::Control* PressableControl(const ScriptCommand& command);
  bool WriteDump(const ScriptCommand& command);

  World& world_;
  ScriptHost& host_;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  Waiting waiting_ = Waiting::None;
  double waitUntil_ = 0.0;
  long framesLeft_ = 0;
  std::string waitControl_;
  const ScriptCommand* waitCommand_ = nullptr;
  std::vector<const ControlRegistry::Control*> releaseNextFrame_;
  std::string error_;
  Status status_ = Status::Running;
};

}  // namespace platform
