#include "platform/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace platform {

bool SystemBrowser::AcceptableUrl(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7f) return false;
  }
  return true;
}

#ifdef __EMSCRIPTEN__

// In the browser the page opens in a new tab; the address is the launcher's last argument.
SystemBrowser::Outcome SystemBrowser::Spawn(const std::vector<std::string>& argv,
                                            std::string* why) {
  // The new page gets no handle back to the game's (the same as "noopener", which would also
  // hide whether the browser opened it).
  const int opened = EM_ASM_INT(
      {
        var page = window.open(UTF8ToString($0), '_blank');
        if (!page) return 0;
        page.opener = null;
        return 1;
      },
      argv.back().c_str());
  if (opened) return Outcome::Opened;
  if (why) *why = "the browser opened no new page (a pop-up blocker?)";
  return Outcome::Failed;
}

#else

SystemBrowser::Outcome SystemBrowser::Spawn(const std::vector<std::string>& argv,
                                            std::string* why) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    if (why) *why = argv[0] + ": " + std::strerror(rc);
    return rc == ENOENT ? Outcome::NoBrowser : Outcome::Failed;
  }
  // The browser outlives the call; its launcher is reaped off the main thread.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Outcome::Opened;
}

#endif

SystemBrowser::Outcome SystemBrowser::Open(const std::string& url, std::string* why,
                                           const Launcher& launcher) {
  if (!AcceptableUrl(url)) {
    if (why) *why = "not an https:// address: \"" + url + "\"";
    return Outcome::Refused;
  }
  std::vector<std::string> argv = {"xdg-open", url};
  return launcher ? launcher(argv, why) : Spawn(argv, why);
}

}  // namespace platform
