#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameInput.h"
#include "app/GameScriptHost.h"
#include "app/SimBench.h"
#include "app/StateDump.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "core/AutoSave.h"
#include "core/LanguageScript.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Runtime.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/WindowLoop.h"
#include "platform/backends/sdl_gl/InputFeed.h"
#include "platform/backends/sdl_gl/WorldFeeder.h"
#include "platform/backends/web/WebPage.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "ui/SaveNotice.h"
#include "ui/UICanvas.h"

namespace {

// Set from the signal handler; the frame loop turns it into the normal quit path.
volatile std::sig_atomic_t gStopSignal = 0;

// A signal handler may do very little, so it just stores the number; the loops notice a non-zero
// value and do the logging and quitting in normal code.
void OnStopSignal(int signal) {
  gStopSignal = signal;
}

void InstallStopSignals() {
  // The empty braces zero the flags, so SA_RESTART is off and a blocking system call may return
  // early with EINTR.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::unique_ptr<platform::ScriptRunner> LoadScript(const std::string& text, platform::World& world,
                                                   acorn::GameScriptHost& host,
                                                   std::string* error) {
  auto commands = platform::ParseScript(text, host.GameVerbs(), error);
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
  // The boot text goes through the same parser and verbs as a user's script, so a renamed command
  // or control must be changed in it too.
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
    // The small margin absorbs rounding: sixty steps of 1/60 can add up to a hair under 1.0, and
    // without it a limit of 1 second could run a 61st frame. A limit of 0 ends the run before the
    // first step.
    if (options.seconds && world.clock().unscaledTime + 1e-9 >= *options.seconds) {
      world.Quit();
      break;
    }
    // The bot acts before the script and both act before the step, so their input counts for the
    // frame about to run.
    if (bot && !bot->BeforeFrame()) {
      world.Quit();
      break;
    }
    if (script) {
      auto status = script->BeforeFrame();
      // A failed script is the one way out of this loop with code 2; the other exits fall through
      // to 0.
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

// Every picture the widgets name, for the window's 2D pass: the library draws the large ones
// when the pass first asks for them.
void RegisterSprites(const acorn::GameContent& content, platform::SpriteRegistry& sprites) {
  if (!content.started()) return;
  const acorn::AssetLibrary& library = content.library();
  sprites.SetSource([&library](const std::string& name) { return library.Sprite(name); });
}

// Everything one run holds. The web build keeps it after main has returned, while the browser
// calls the frames.
struct GameRun {
  std::unique_ptr<platform::Runtime> runtime;
  std::unique_ptr<acorn::GameScriptHost> host;
  std::unique_ptr<platform::ScriptRunner> script;
  std::unique_ptr<acorn::Bot> bot;
  std::shared_ptr<acorn::GameContent> content;
  std::string benchFolder;
};

// The game in its window: real frame times, sound, keyboard, mouse and touch. A script plays the
// same way as headless, in real time.
class WindowGame {
 public:
  explicit WindowGame(GameRun& run) : run_(run), input_(run.runtime->world()) {}

  bool Open() {
    platform::World& world = run_.runtime->world();
    const auto& options = run_.runtime->options();
    window_.window.api = options.gles ? platform::GlApi::Es30 : platform::GlApi::Core33;
    // ACORN_WINDOW_SIZE=1920x1080: the frame bench at another size than the default window's.
    if (const char* size = std::getenv("ACORN_WINDOW_SIZE")) {
      int w = 0, h = 0;
      if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        window_.window.width = w;
        window_.window.height = h;
      }
    }
    window_.screenshotPath = options.screenshotPath;
    acorn::GameScriptHost& host = *run_.host;
    host.AllowScreenshots();
    window_.screenshotRequest = [&host] { return host.TakeScreenshotRequest(); };
    window_.stopRequested = [&world] {
      if (!gStopSignal) return false;
      world.log().Write("Stop signal " + std::to_string(gStopSignal) + ": quitting");
      return true;
    };
    bench_ = options.benchFrames > 0;
    scriptName_ = bench_ ? std::string("of the bench's boot") : options.script;
    window_.benchFrames = options.benchFrames;
    window_.benchReady = [this] { return booted_; };
    window_.benchSaveEvery = options.benchSaveEvery;
    window_.benchSave = [&world] {
      if (auto* autosave = world.FindObjectOfType<acorn::AutoSave>()) autosave->RequestSave();
    };
    window_.benchSaving = [&world] {
      auto* autosave = world.FindObjectOfType<acorn::AutoSave>();
      return autosave && autosave->Saving();
    };
    window_.beforeFrame = [this] { return BeforeFrame(); };
    RegisterSprites(*run_.content, sprites_);
    if (auto* ui = world.FindObjectOfType<acorn::UICanvas>()) {
      picture_.SetCanvas(&ui->canvas(), &sprites_);
      if (ui->font()) window_.glyphs = platform::FontGlyphs(*ui->font());
    }
    session_ = platform::WindowSession::Open(*run_.runtime, window_, &picture_, &input_, &report_);
    if (!session_) {
      std::fprintf(stderr, "acorn-hollow: no window: %s\n", report_.error.c_str());
      return false;
    }
    return true;
  }

  bool Frame() { return session_->Frame(); }
  platform::WindowSession* session() { return session_.get(); }

  // The exit code of the run.
  int End() {
    session_->Finish();
    if (!bench_ || code_ != 0) return code_;
    const auto& options = run_.runtime->options();
    if (report_.frames < options.benchFrames) {
      std::fprintf(stderr, "acorn-hollow: the bench ended after %d of %d frames\n", report_.frames,
                   options.benchFrames);
      return 1;
    }
    std::printf("frames %d median %.2f ms p95 %.2f ms triangles %lld\n", report_.frames,
                report_.medianFrameMs, report_.p95FrameMs,
                static_cast<long long>(report_.triangles));
    std::printf("frames that saved %d, the longest %.2f ms\n", report_.saveFrames,
                report_.longestSaveFrameMs);
    PrintSaveFigures(options.benchSaveEvery);
    return code_;
  }

 private:
  bool BeforeFrame() {
    if (run_.bot) return run_.bot->BeforeFrame();
    if (!run_.script || booted_) return true;
    auto status = run_.script->BeforeFrame();
    if (status == platform::ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "acorn-hollow: script %s: %s\n", scriptName_.c_str(),
                   run_.script->error().c_str());
      code_ = 2;
    }
    // The bench's boot ends in play; the frames to measure follow it.
    if (bench_ && status == platform::ScriptRunner::Status::Finished) {
      booted_ = true;
      return true;
    }
    return status == platform::ScriptRunner::Status::Running;
  }

  // What a player feels of the autosaves: the frames while one runs, and the main thread's
  // share of its work.
  void PrintSaveFigures(int every) {
    platform::World& world = run_.runtime->world();
    auto* autosave = world.FindObjectOfType<acorn::AutoSave>();
    std::printf(
        "autosaves %d (one every %d frames asked): frames during saves %d, median %.2f ms, the "
        "longest %.2f ms, %d over 33 ms; the longest frame %.2f ms; the longest main-thread "
        "save step %.2f ms\n",
        autosave ? autosave->savesStarted() : 0, every, report_.framesDuringSaves,
        report_.medianDuringSavesMs, report_.longestDuringSavesMs,
        report_.framesOver33MsDuringSaves, report_.longestFrameMs,
        autosave ? autosave->longestStepMs() : 0.0);
  }

  GameRun& run_;
  acorn::GameInput input_;
  platform::WorldFeeder picture_;
  platform::SpriteRegistry sprites_;
  platform::WindowRunOptions window_;
  platform::WindowRunReport report_;
  std::unique_ptr<platform::WindowSession> session_;
  std::string scriptName_;
  int code_ = 0;
  bool bench_ = false;
  bool booted_ = false;
};

// False when the state asked for could not be written.
bool ReportAtEnd(platform::Runtime& runtime, acorn::GameScriptHost& host) {
  const auto& options = runtime.options();
  bool written = true;
  if (!options.stateJson.empty() && platform::web::kStateToConsole) {
    platform::web::WriteStateLine(host.StateJson());
  } else if (!options.stateJson.empty()) {
    if (platform::Status s = platform::WriteFileDurably(options.stateJson, host.StateJson() + "\n");
        !s) {
      std::fprintf(stderr, "acorn-hollow: --state-json: the state was not written: %s\n",
                   s.error().c_str());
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

// The end of a run that played: the bot's summary and the state asked for. Returns the exit code.
int FinishRun(GameRun& run, int code) {
  if (run.bot) std::printf("%s\n", run.bot->Summary().c_str());
  // The quit's saves have run: a run whose progress did not reach the disk says so.
  platform::World& world = run.runtime->world();
  if (!world.persistentDataPath().empty() && acorn::SaveNotice::SaveFailing(world)) {
    world.log().Write("The progress of this run could not be saved before quitting");
    std::fprintf(stderr,
                 "acorn-hollow: the progress of this run could not be saved (see the log)\n");
  }
  if (!ReportAtEnd(*run.runtime, *run.host) && code == 0) code = 1;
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
  // A data folder given on the command line that is a file is a mistake in the command line.
  if (!options->dataDir.empty() && platform::DataFolder{options->dataDir}.IsNotAFolder()) {
    std::fprintf(stderr, "acorn-hollow: --data-dir %s is a file, not a folder (see --help)\n",
                 options->dataDir.c_str());
    return 2;
  }
  // A script that can't be read (a pipe, a device, a folder, over its cap) is refused before
  // anything starts, and nothing ever waits on it.
  std::string scriptText;
  if (!options->script.empty()) {
    auto text = platform::ReadTextFile(options->script, platform::kScriptFile);
    if (!text) {
      std::fprintf(stderr, "acorn-hollow: script %s\n", text.error().c_str());
      return 2;
    }
    scriptText = std::move(*text);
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
  auto run = std::make_unique<GameRun>();
  run->benchFolder = benchFolder;
  platform::Runtime::Failure failure = platform::Runtime::Failure::None;
  run->runtime = platform::Runtime::Open(*options, !options->benchSimSeconds, &error, &failure);
  if (!run->runtime) {
    std::fprintf(stderr, "acorn-hollow: %s\n", error.c_str());
    return failure == platform::Runtime::Failure::FolderBusy
               ? platform::Runtime::kFolderBusyExitCode
               : 1;
  }
  platform::World& world = run->runtime->world();
  run->host = std::make_unique<acorn::GameScriptHost>(world);
  acorn::GameScriptHost& host = *run->host;
  platform::web::SetStateSource([&host] { return host.StateJson(); });
  if (options->benchFrames > 0) {
    run->script = BenchBootScript(world, host, &error);
    if (!run->script) {
      std::fprintf(stderr, "acorn-hollow: bench boot: %s\n", error.c_str());
      return 2;
    }
  } else if (!options->script.empty()) {
    run->script = LoadScript(scriptText, world, host, &error);
    if (!run->script) {
      std::fprintf(stderr, "acorn-hollow: script %s: %s\n", options->script.c_str(), error.c_str());
      return 2;
    }
  }
  if (options->botMinutes)
    run->bot = std::make_unique<acorn::Bot>(world, *options->botMinutes, options->seed.value_or(1));
  InstallStopSignals();
  // --language zh|ru|en: the run's language (checked by the command line), never saved
  const int runLanguage = acorn::LanguageScript::LanguageOfCode(options->language);
  run->content = acorn::RegisterGameScenes(world, runLanguage);
  world.LoadScene(0);
  if (options->benchSimSeconds) {
    int code =
        acorn::RunSimBench(*run->runtime, *options->benchSimSeconds, options->seed.value_or(1));
    if (!ReportAtEnd(*run->runtime, host) && code == 0) code = 1;
    if (!run->benchFolder.empty()) std::filesystem::remove_all(run->benchFolder);
    platform::web::ShowGameEnded(code);
    return code;
  }
  if (options->headless) {
    int code = RunHeadless(*run->runtime, run->script.get(), run->bot.get());
    code = FinishRun(*run, code);
    platform::web::ShowGameEnded(code);
    return code;
  }
  auto game = std::make_unique<WindowGame>(*run);
  if (!game->Open()) return 1;
  platform::web::WatchPage(world, game->session());
  // On the desktop this loops until the run ends; in the browser it returns at once and the
  // page's animation callback runs the frames, so the run outlives main.
  static int exitCode = 0;
  WindowGame* playing = game.release();
  GameRun* held = run.release();
  platform::web::RunFrames([playing] { return playing->Frame(); },
                           [playing, held] {
                             // The window and its sound go first: the mixer plays the
                             // run's clips until its device is closed.
                             std::unique_ptr<GameRun> ended(held);
                             std::unique_ptr<WindowGame> done(playing);
                             exitCode = FinishRun(*ended, done->End());
                             platform::web::ShowGameEnded(exitCode);
                           });
  return exitCode;
}
