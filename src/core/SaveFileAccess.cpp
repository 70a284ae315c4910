#include "core/SaveFileAccess.h"

#include <utility>

#include "platform/core/World.h"

namespace acorn {

SaveFileAccess::SaveFileAccess(platform::World& world)
    : writer_(world.fileWriter()),
      store_(std::make_shared<SaveFileStore>(
          world.persistentDataPath(),
          // The store's lines are written from the writer's thread: they reach the log with its
          // report, on the main thread.
          [writer = &world.fileWriter()](const std::string& line) { writer->Log(line); })) {}

void SaveFileAccess::Save(std::string_view file, Write write) {
  auto failed = std::make_shared<bool>(false);
  writer_.Submit(
      store_->PathOf(file),
      [store = store_, write = std::move(write), failed] { *failed = write(*store); },
      [failing = failing_, failed] { *failing = *failed; });
}

}  // namespace acorn
