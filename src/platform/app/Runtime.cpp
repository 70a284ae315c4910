#include "platform/app/Runtime.h"

#include <cstdlib>

#include "platform/services/DataFolder.h"

namespace platform {

namespace {

// A harness that runs the game (the test suite) names a file here to learn of every fault the
// run survived, whatever the log itself shows.
constexpr const char* kFailureFileVariable = "ACORN_FAILURE_FILE";

}  // namespace

std::unique_ptr<Runtime> Runtime::Open(const CommandLine& options, bool echoLog, std::string* error,
                                       Failure* failure) {
  if (failure) *failure = Failure::NoFolder;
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
  // Before anything in the folder is read or written: a second game leaves it as it is.
  if (exists &&
      runtime->folderLock_.Take(folder->path, &folderError) == DataFolderLock::Outcome::Busy) {
    *error = folderError + ": this one quits and leaves it as it is";
    if (failure) *failure = Failure::FolderBusy;
    return nullptr;
  }
  if (failure) *failure = Failure::None;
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
  // The writer's thread keeps the files from the first save on. A run that must replay alike
  // (headless, a script) waits for it at the end of each frame, so every save is kept (or
  // failed) in the frame that made it; the window's play and its bench never wait for it.
  const bool replayed = options.headless || !options.script.empty();
  world.fileWriter().SetMode(replayed ? FileWriter::Mode::Awaited : FileWriter::Mode::Worker);
  world.prefs().Open(world.persistentDataPath(),
                     [&world](const std::string& line) { world.log().Write(line); });
  world.random().Seed(options.seed.value_or(1));
  // Headless runs keep the simulated clocks, so the same script gives the same run.
  if (!options.headless) world.SetDeviceClock(std::make_unique<SystemDeviceClock>());
  world.SetFramesDrawn(!options.headless);
  if (options.autosaveSeconds) world.SetAutosaveSeconds(*options.autosaveSeconds);
  return runtime;
}

}  // namespace platform
