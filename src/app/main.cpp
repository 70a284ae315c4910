#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameInput.h"
#include "app/SimBench.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "core/GameScriptHost.h"
#include "core/StateDump.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Runtime.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/WindowLoop.h"
#include "platform/backends/sdl_gl/InputFeed.h"
#include "platform/backends/sdl_gl/WorldFeeder.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "ui/LanguageScript.h"
#include "ui/UICanvas.h"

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

std::unique_ptr<platform::ScriptRunner> LoadScript(const platform::CommandLine& options,
                                                   platform::World& world,
                                                   acorn::GameScriptHost& host,
                                                   std::string* error) {
  std::string readError;
  auto bytes = platform::ReadFile(options.script, &readError);
  if (!bytes) {
    *error = "script " + readError;
    return nullptr;
  }
  auto commands =
      platform::ParseScript(std::string(bytes->begin(), bytes->end()), host.GameVerbs(), error);
  if (!commands) return nullptr;
  return std::make_unique<platform::ScriptRunner>(world, host, std::move(*commands));
}

// The bench's way into play: the same controls a player (or a script) presses on the menu and
// on the loading screen, then the play HUD's first control as the sign that the view is up.
constexpr const char* kBenchBoot =
    "wait-for WindowMenu.BackClose 60\n"
    "press WindowMenu.BackClose\n"
    "wait-for WindowLoading.BackClose 60\n"
    "press WindowLoading.BackClose\n"
    "wait-for WindowGame.JumpButton 10\n";

std::unique_ptr<platform::ScriptRunner> BenchBootScript(platform::World& world,
                                                        acorn::GameScriptHost& host,
                                                        std::string* error) {
  auto commands = platform::ParseScript(kBenchBoot, host.GameVerbs(), error);
  if (!commands) return nullptr;
  return std::make_unique<platform::ScriptRunner>(world, host, std::move(*commands));
}

// Frames of 1/60 s back to back until the script or the time limit ends the run. Returns the
// exit code.
int RunHeadless(platform::Runtime& runtime, platform::ScriptRunner* script, acorn::Bot* bot) {
  platform::World& world = runtime.world();
  const auto& options = runtime.options();
  while (!world.quitRequested()) {
    if (gStopSignal) {
      world.log().Write("Stop signal " + std::to_string(gStopSignal) + ": quitting");
      world.Quit();
      break;
    }
    if (options.seconds && world.clock().unscaledTime + 1e-9 >= *options.seconds) {
      world.Quit();
      break;
    }
    if (bot && !bot->BeforeFrame()) {
      world.Quit();
      break;
    }
    if (script) {
      auto status = script->BeforeFrame();
      if (status == platform::ScriptRunner::Status::Failed) {
        std::fprintf(stderr, "acorn-hollow: script %s: %s\n", options.script.c_str(),
                     script->error().c_str());
        world.Quit();
        return 2;
      }
      if (status == platform::ScriptRunner::Status::Finished) {
        world.Quit();
        break;
      }
    }
    world.Step(platform::Runtime::kHeadlessFrame);
  }
  return 0;
}

// The game in its window: real frame times, sound, keyboard, mouse and touch. A script plays the
// same way as headless, in real time. Returns the exit code.
// Every picture the widgets name, for the window's 2D pass.
void RegisterSprites(const acorn::GameContent& content, platform::SpriteRegistry& sprites) {
  if (!content.prepared()) return;
  const acorn::AssetLibrary& library = content.library();
  for (const std::string& name : library.SpriteNames()) {
    if (const platform::Image* image = library.Sprite(name)) sprites.Add(*image);
  }
}

int RunWindow(platform::Runtime& runtime, platform::ScriptRunner* script, acorn::Bot* bot,
              acorn::GameScriptHost& host, const acorn::GameContent& content) {
  platform::World& world = runtime.world();
  const auto& options = runtime.options();
  int code = 0;
  platform::WindowRunOptions window;
  window.window.api = options.gles ? platform::GlApi::Es30 : platform::GlApi::Core33;
  // ACORN_WINDOW_SIZE=1920x1080: the frame bench at another size than the default window's.
  if (const char* size = std::getenv("ACORN_WINDOW_SIZE")) {
    int w = 0, h = 0;
    if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      window.window.width = w;
      window.window.height = h;
    }
  }
  window.screenshotPath = options.screenshotPath;
  host.AllowScreenshots();
  window.screenshotRequest = [&host] { return host.TakeScreenshotRequest(); };
  window.stopRequested = [&] {
    if (!gStopSignal) return false;
    world.log().Write("Stop signal " + std::to_string(gStopSignal) + ": quitting");
    return true;
  };
  const bool bench = options.benchFrames > 0;
  const std::string scriptName = bench ? std::string("of the bench's boot") : options.script;
  bool booted = false;
  window.benchFrames = options.benchFrames;
  window.benchReady = [&booted] { return booted; };
  window.beforeFrame = [&] {
    if (bot) return bot->BeforeFrame();
    if (!script || booted) return true;
    auto status = script->BeforeFrame();
    if (status == platform::ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "acorn-hollow: script %s: %s\n", scriptName.c_str(),
                   script->error().c_str());
      code = 2;
    }
    // The bench's boot ends in play; the frames to measure follow it.
    if (bench && status == platform::ScriptRunner::Status::Finished) {
      booted = true;
      return true;
    }
    return status == platform::ScriptRunner::Status::Running;
  };
  platform::WorldFeeder picture;
  platform::SpriteRegistry sprites;
  RegisterSprites(content, sprites);
  if (auto* ui = world.FindObjectOfType<acorn::UICanvas>()) {
    picture.SetCanvas(&ui->canvas(), &sprites);
    if (ui->font()) window.glyphs = platform::FontGlyphs(*ui->font());
  }
  acorn::GameInput input(world);
  platform::WindowRunReport report;
  if (platform::RunWindowed(runtime, window, &picture, &input, &report) != 0) {
    std::fprintf(stderr, "acorn-hollow: no window: %s\n", report.error.c_str());
    return 1;
  }
  if (bench && code == 0) {
    if (report.frames < options.benchFrames) {
      std::fprintf(stderr, "acorn-hollow: the bench ended after %d of %d frames\n", report.frames,
                   options.benchFrames);
      return 1;
    }
    std::printf("frames %d median %.2f ms p95 %.2f ms triangles %lld\n", report.frames,
                report.medianFrameMs, report.p95FrameMs, static_cast<long long>(report.triangles));
  }
  return code;
}

// False when the state asked for could not be written.
bool ReportAtEnd(platform::Runtime& runtime, acorn::GameScriptHost& host) {
  const auto& options = runtime.options();
  bool written = true;
  if (!options.stateJson.empty()) {
    std::string error;
    if (!platform::WriteFileAtomic(options.stateJson, host.StateJson() + "\n", &error)) {
      std::fprintf(stderr, "acorn-hollow: --state-json: the state was not written: %s\n",
                   error.c_str());
      written = false;
    }
  }
  if (options.listControls) {
    for (const std::string& name : runtime.world().controls().PressableNames()) {
      std::printf("%s\n", name.c_str());
    }
  }
  return written;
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
  // A data folder given on the command line that is a file is a mistake in the command line.
  if (!options->dataDir.empty() && platform::DataFolder{options->dataDir}.IsNotAFolder()) {
    std::fprintf(stderr, "acorn-hollow: --data-dir %s is a file, not a folder (see --help)\n",
                 options->dataDir.c_str());
    return 2;
  }
  // The simulation bench keeps the player's own saves out of it.
  std::string benchFolder;
  if (options->benchSimSeconds && options->dataDir.empty()) {
    char pattern[] = "/tmp/acorn-bench-sim-XXXXXX";
    if (!mkdtemp(pattern)) {
      std::fprintf(stderr, "acorn-hollow: bench-sim: no temporary folder\n");
      return 1;
    }
    options->dataDir = benchFolder = pattern;
  }
  auto runtime = platform::Runtime::Open(*options, !options->benchSimSeconds, &error);
  if (!runtime) {
    std::fprintf(stderr, "acorn-hollow: %s\n", error.c_str());
    return 1;
  }
  platform::World& world = runtime->world();
  acorn::GameScriptHost host(world);
  std::unique_ptr<platform::ScriptRunner> script;
  if (options->benchFrames > 0) {
    script = BenchBootScript(world, host, &error);
    if (!script) {
      std::fprintf(stderr, "acorn-hollow: bench boot: %s\n", error.c_str());
      return 2;
    }
  } else if (!options->script.empty()) {
    script = LoadScript(*options, world, host, &error);
    if (!script) {
      std::fprintf(stderr, "acorn-hollow: script %s: %s\n", options->script.c_str(), error.c_str());
      return 2;
    }
  }
  std::unique_ptr<acorn::Bot> bot;
  if (options->botMinutes)
    bot = std::make_unique<acorn::Bot>(world, *options->botMinutes, options->seed.value_or(1));
  InstallStopSignals();
  // --language zh|ru|en: the run's language (checked by the command line), never saved
  const int runLanguage = acorn::LanguageScript::LanguageOfCode(options->language);
  std::shared_ptr<acorn::GameContent> content = acorn::RegisterGameScenes(world, runLanguage);
  world.LoadScene(0);
  if (options->benchSimSeconds) {
    int code = acorn::RunSimBench(*runtime, *options->benchSimSeconds, options->seed.value_or(1));
    if (!benchFolder.empty()) std::filesystem::remove_all(benchFolder);
    return code;
  }
  int code = options->headless ? RunHeadless(*runtime, script.get(), bot.get())
                               : RunWindow(*runtime, script.get(), bot.get(), host, *content);
  if (bot) std::printf("%s\n", bot->Summary().c_str());
  if (!ReportAtEnd(*runtime, host) && code == 0) code = 1;
  return code;
}
