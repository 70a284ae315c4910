#include "platform/app/Runtime.h"

#include "platform/services/DataFolder.h"

namespace platform {

std::unique_ptr<Runtime> Runtime::Open(const CommandLine& options, bool echoLog,
                                       std::string* error) {
  auto folder = DataFolder::Resolve(options.dataDir, error);
  if (!folder || !folder->Ensure(error)) return nullptr;
  std::unique_ptr<Runtime> runtime(new Runtime());
  runtime->options_ = options;
  World& world = runtime->world_;
  world.SetPersistentDataPath(folder->path);
  world.log().SetEchoToStderr(echoLog);
  if (!world.log().OpenFile(folder->path, error)) return nullptr;
  world.prefs().Open(folder->path, [&world](const std::string& line) { world.log().Write(line); });
  world.random().Seed(options.seed.value_or(1));
  // Headless runs keep the simulated clocks, so the same script gives the same run.
  if (!options.headless) world.SetDeviceClock(std::make_unique<SystemDeviceClock>());
  return runtime;
}

}  // namespace platform
