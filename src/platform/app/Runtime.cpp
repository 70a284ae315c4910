#include "platform/app/Runtime.h"

#include <cstdlib>

#include "platform/services/DataFolder.h"

namespace platform {

namespace {

// A harness that runs the game (the test suite) names a file here to learn of every fault the
// run survived, whatever the log itself shows.
constexpr const char* kFailureFileVariable = "ACORN_FAILURE_FILE";

}  // namespace

std::unique_ptr<Runtime> Runtime::Open(const CommandLine& options, bool echoLog,
                                       std::string* error) {
  auto folder = DataFolder::Resolve(options.dataDir, error);
  if (!folder) return nullptr;
  if (folder->IsNotAFolder()) {
    *error = "data folder " + folder->path + " is a file, not a folder";
    return nullptr;
  }
  static const bool reporting = [] {
    const char* path = std::getenv(kFailureFileVariable);
    if (path && *path) Log::AddFailureFile(path);
    return true;
  }();
  (void)reporting;
  std::unique_ptr<Runtime> runtime(new Runtime());
  runtime->options_ = options;
  World& world = runtime->world_;
  world.log().SetEchoToStderr(echoLog);
  // A folder that can't be made or written (a read-only disk) still lets the game start: what
  // is there is read, nothing is kept, the log goes to stderr and the menu says so.
  std::string folderError;
  const bool exists = folder->Ensure(&folderError);
  world.SetPersistentDataPath(exists ? folder->path : std::string());
  world.SetPersistentDataWritable(exists && folder->Writable());
  if (!exists || !world.log().OpenFile(folder->path, &folderError)) {
    world.log().SetEchoToStderr(true);
    world.log().Write("No log file (" + folderError + "): the log goes to stderr only");
  }
  if (!world.persistentDataWritable()) {
    world.log().Write("The data folder " + folder->path +
                      " can't be written: progress can't be saved in this run");
  }
  world.prefs().Open(world.persistentDataPath(),
                     [&world](const std::string& line) { world.log().Write(line); });
  world.random().Seed(options.seed.value_or(1));
  // Headless runs keep the simulated clocks, so the same script gives the same run.
  if (!options.headless) world.SetDeviceClock(std::make_unique<SystemDeviceClock>());
  world.SetFramesDrawn(!options.headless);
  return runtime;
}

}  // namespace platform
