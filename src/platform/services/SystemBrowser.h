#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens a web address in the system browser through `xdg-open`, started with an argument
// vector (never through a shell). Only https:// addresses without spaces or control
// characters are accepted, so nothing read from a settings file can turn into an option or a
// command.
class SystemBrowser {
 public:
  enum class Outcome { Opened, Refused, NoBrowser, Failed };
  // Starts argv[0] with the arguments and does not wait; false with the reason when it could
  // not be started (a missing program gives NoBrowser).
  using Launcher = std::function<Outcome(const std::vector<std::string>& argv, std::string* why)>;

  static bool AcceptableUrl(const std::string& url);
  // `launcher` defaults to the real start through posix_spawnp.
  static Outcome Open(const std::string& url, std::string* why, const Launcher& launcher = {});
  static Outcome Spawn(const std::vector<std::string>& argv, std::string* why);
};

}  // namespace platform
