#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "core/SaveFileStore.h"
#include "platform/services/FileWriter.h"

namespace platform {
class World;
}

namespace acorn {

// The save files of one owner (the player, the managers, the statistics) as the game sees
// them: every call on them runs on the world's file writer. A load waits for it (behind any save
// still being written); a save is queued with its record, made now, and counts as kept (or as
// failing, for the player's notice and the retry) only once the writer reports it.
class SaveFileAccess {
 public:
  // Runs on the writer's thread; true when the save failed and waits to be tried again.
  using Write = std::function<bool(SaveFileStore&)>;

  // `world` has a data folder.
  explicit SaveFileAccess(platform::World& world);

  // `use(store)` on the writer's thread, waited for; its result.
  template <class Fn>
  auto Now(Fn&& use) -> std::invoke_result_t<Fn&, SaveFileStore&>;

  // Queued under `file`: a save still waiting there is replaced by this one.
  void Save(std::string_view file, Write write);
  // The last save reported failed.
  bool Failing() const { return *failing_; }
  // For what only a load changes (a load is waited for): whether saves are held.
  const SaveFileStore& store() const { return *store_; }

 private:
  platform::FileWriter& writer_;
  std::shared_ptr<SaveFileStore> store_;
  // Shared with the reports still on their way, which may outlive this.
  std::shared_ptr<bool> failing_ = std::make_shared<bool>(false);
};

template <class Fn>
auto SaveFileAccess::Now(Fn&& use) -> std::invoke_result_t<Fn&, SaveFileStore&> {
  using Result = std::invoke_result_t<Fn&, SaveFileStore&>;
  SaveFileStore& store = *store_;
  if constexpr (std::is_void_v<Result>) {
    writer_.Run([&] { use(store); });
  } else {
    std::optional<Result> result;
    writer_.Run([&] { result.emplace(use(store)); });
    return std::move(*result);
  }
}

}  // namespace acorn
