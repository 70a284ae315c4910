#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Runtime.h"
#include "platform/app/WindowLoop.h"

namespace {

// Set from the signal handler; the frame loop turns it into the normal quit path.
volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) {
  gStopSignal = signal;
}

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int RunHeadless(platform::Runtime& runtime) {
  platform::World& world = runtime.world();
  double limit = runtime.options().seconds.value_or(0.0);
  while (!world.quitRequested()) {
    if (gStopSignal) {
      world.log().Write("Stop signal " + std::to_string(gStopSignal) + ": quitting");
      world.Quit();
      break;
    }
    if (world.clock().unscaledTime + 1e-9 >= limit) {
      world.Quit();
      break;
    }
    world.Step(platform::Runtime::kHeadlessFrame);
  }
  return 0;
}

int RunWindow(platform::Runtime& runtime) {
  platform::WindowRunOptions window;
  window.window.api = runtime.options().gles ? platform::GlApi::Es30 : platform::GlApi::Core33;
  window.screenshotPath = runtime.options().screenshotPath;
  window.stopRequested = [] { return gStopSignal != 0; };
  platform::WindowRunReport report;
  int code = platform::RunWindowed(runtime, window, nullptr, nullptr, &report);
  if (code != 0) std::fprintf(stderr, "acorn-hollow: no window: %s\n", report.error.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = platform::CommandLine::Parse(args, &error);
  if (!options) {
    std::fprintf(stderr, "acorn-hollow: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(platform::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  auto runtime = platform::Runtime::Open(*options, true, &error);
  if (!runtime) {
    std::fprintf(stderr, "acorn-hollow: %s\n", error.c_str());
    return 1;
  }
  InstallStopSignals();
  platform::World& world = runtime->world();
  acorn::RegisterGameScenes(world);
  world.LoadScene(0);
  if (options->headless) return RunHeadless(*runtime);
  return RunWindow(*runtime);
}
