#pragma once

#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/core/World.h"
#include "platform/services/DataFolder.h"

namespace platform {

// A world with its services opened from the command line: the data folder, the log file, the
// preference store and the random seed. Used by the game's entry point and by tests that play
// the real game in-process.
class Runtime {
 public:
  enum class Failure { None, NoFolder, FolderBusy };
  // Returns nothing and fills error when there is no data folder to use (no HOME), its path
  // names a file, or another game holds the folder (FolderBusy: nothing in it was touched). A
  // folder that cannot be made or written still opens, without saves.
  static std::unique_ptr<Runtime> Open(const CommandLine& options, bool echoLog, std::string* error,
                                       Failure* failure = nullptr);
  // The exit code of a game that found its data folder held by another.
  static constexpr int kFolderBusyExitCode = 3;

  World& world() { return world_; }
  const CommandLine& options() const { return options_; }

  // Headless frames are 1/60 s, run back to back.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

 private:
  Runtime() = default;
  CommandLine options_;
  // Declared before the world, so the folder is held until the world is gone.
  DataFolderLock folderLock_;
  World world_;
};

}  // namespace platform
