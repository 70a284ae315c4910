/*
 * Runs the game in an SDL window with OpenGL, either for play or as a measured bench run. Start
 * opens the window first, because MakeGpuState needs its context; the sound device waits until the
 * first unpaused frame has been handled. Each Frame checks the ways a run can end, steps the world
 * by the capped real time and lets Draw fill, render and present one picture. Draw also takes the
 * bench samples that Finish turns into report figures, so Finish belongs after the last Frame.
 * Most ways of ending go through the world's quit flag, which the next Frame reads.
 */
#include "platform/app/WindowLoop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/app/Runtime.h"
#include "platform/backends/sdl_gl/FramePhases.h"
#include "platform/backends/sdl_gl/FreeTypeGlyphs.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/MultisampleTarget.h"
#include "platform/backends/sdl_gl/Renderer.h"
#include "platform/backends/sdl_gl/SdlAudio.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Files.h"

namespace platform {

namespace {

// The game names itself in the language it shows; the title bar follows when that changes.
void ShowTitle(GlWindow& window, World& world, std::string& shown) {
  const std::string& wanted = RenderSystem::Of(world).windowTitle;
  // An empty title leaves the caption as it is, and the comparison keeps SDL from being called
  // every frame.
  if (wanted.empty() || wanted == shown) return;
  SDL_SetWindowTitle(window.sdlWindow(), wanted.c_str());
  shown = wanted;
}

}  // namespace

// Sorts the samples in place and picks by index, without interpolating. With 10 samples the median
// is index 5, the upper of the two middle values, and p95 is index 9 (9.5 cut down), the largest.
// No samples give 0 for both. Finish relies on the ascending order left behind.
void FrameTimeFigures(std::vector<double>& ms, double& median, double& p95) {
  median = p95 = 0.0;
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  median = ms[ms.size() / 2];
  p95 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.95))];
}

// Null means Start failed; the half-built session is destroyed here and the reason stays in the
// report, if one was given.
std::unique_ptr<WindowSession> WindowSession::Open(Runtime& runtime,
                                                   const WindowRunOptions& options,
                                                   FrameFeeder* feeder, InputSink* input,
                                                   WindowRunReport* report) {
  std::unique_ptr<WindowSession> s(new WindowSession(runtime, options, feeder, input, report));
  if (!s->Start()) return nullptr;
  return s;
}

// The options are copied, but the feeder, the input sink and the report are only pointed to and
// must outlive the session. Without a report the figures go to local_, so the other methods can
// write to out_ unconditionally.
WindowSession::WindowSession(Runtime& runtime, const WindowRunOptions& options, FrameFeeder* feeder,
                             InputSink* input, WindowRunReport* report)
    : runtime_(runtime),
      world_(runtime.world()),
      options_(options),
      feeder_(feeder),
      input_(input),
      out_(report ? *report : local_) {}

// Members are destroyed in reverse order of declaration, so phases_ goes before renderer_; the
// renderer has to let go of it first. renderer_ is null when Start failed early.
WindowSession::~WindowSession() {
  if (renderer_) renderer_->SetPhases(nullptr);
}

// The result is false in every case, so that a caller can record the reason and give up in one
// return statement.
bool WindowSession::Fail(const std::string& what) {
  out_.error = what;
  world_.log().Write("Window: " + what);
  return false;
}

bool WindowSession::Start() {
  if (!feeder_) return Fail("nothing to draw: no frame feeder");
  settings_ = options_.window;
  // With vsync a frame's time would include waiting for the display: 5 ms of work could read as
  // about 16.7 ms at 60 Hz.
  if (options_.benchFrames > 0) settings_.vsync = false;
#ifdef __EMSCRIPTEN__
  // The browser's WebGL 2 is OpenGL ES 3.0.
  settings_.api = GlApi::Es30;
#endif
  world_.SetLoadWorkPerFrame(kLoadWorkMs);
  std::string error;
  window_ = GlWindow::Open(settings_, &error);
  if (!window_) return Fail(error);
  out_.glVersion = window_->glVersion();
  world_.log().Write("Window: " + window_->glVersion());
  if (!MakeGpuState(&error)) return Fail(error);
  if (options_.benchFrames > 0 && FramePhases::Wanted()) phases_ = std::make_unique<FramePhases>();
  // MakeGpuState ran while phases_ was still null, so the renderer gets it here. On a later
  // rebuild MakeGpuState passes it on itself.
  renderer_->SetPhases(phases_.get());
  // Reserving up front keeps the vectors from reallocating in the middle of a measured run.
  frameMs_.reserve(options_.benchFrames > 0 ? options_.benchFrames : 0);
  savingFrameMs_.reserve(options_.benchFrames > 0 ? options_.benchFrames : 0);
  commitsBefore_ = FileCommitCount();
  // Zero stands for no time limit.
  limit_ = runtime_.options().seconds.value_or(0.0);
  tick_ = static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = SDL_GetPerformanceCounter();
  // Without a benchReady question the measuring starts at the first frame, which also means Draw
  // never calls an empty benchReady.
  benchStarted_ = options_.benchFrames > 0 && !options_.benchReady;
  return true;
}

bool WindowSession::MakeGpuState(std::string* error) {
  // The old objects go first: they name GL objects of the context they were made in.
  ui_.reset();
  renderer_.reset();
  // There is no earlier target on the first call, from Start; on a rebuild there is one, and it
  // belongs to the old context.
  if (multisample_) multisample_->Abandon();
  multisample_ = std::make_unique<MultisampleTarget>();
#ifdef __EMSCRIPTEN__
  // WebGL names no driver (its renderer string is the browser's), and a resolved target came out
  // black there: the page draws one sample a pixel.
  softwareRasterizer_ = true;
#else
  softwareRasterizer_ =
      IsSoftwareRasterizer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
#endif
  // Replaced only after ui_ and renderer_ are gone, since both were created with the previous
  // cache.
  cache_ = std::make_unique<GpuCache>();
  renderer_ = Renderer::Create(settings_.api, *cache_, error);
  if (!renderer_) return false;
  // Unless the widget layer hands its own glyphs, text comes from the game's font directly.
  GlyphSource glyphs = options_.glyphs;
  // fonts_ is kept across rebuilds and opened only if it is missing. A font that can't be opened
  // is logged but does not fail the start: the UI renderer is then made with an empty glyph
  // source.
  if (!glyphs) {
    if (!fonts_) fonts_ = FreeTypeGlyphs::Open(FindGameFontFile(), error);
    if (!fonts_) world_.log().Write("Window: " + *error + "; texts will not show");
    if (fonts_) glyphs = fonts_->Source();
  }
  ui_ = UiRenderer::Create(settings_.api, *cache_, glyphs, error);
  if (!ui_) return false;
  renderer_->SetPhases(phases_.get());
  return true;
}

bool WindowSession::RebuildGpuState() {
  std::string error;
  if (MakeGpuState(&error)) {
    world_.log().Write("Window: the GPU state was rebuilt after the context came back");
    return true;
  }
  Fail("the GPU state could not be rebuilt: " + error);
  return false;
}

bool WindowSession::Frame() {
  if (world_.quitRequested()) return false;
  window_->PumpEvents(world_, input_);
  // Asked again because handling the events may itself have requested the quit.
  if (world_.quitRequested()) return false;
  if (options_.stopRequested && options_.stopRequested()) {
    world_.Quit();
    return false;
  }
  // The small tolerance absorbs rounding in the summed frame times, so a clock a hair under the
  // limit does not cost one more frame.
  if (limit_ > 0.0 && world_.clock().unscaledTime + 1e-9 >= limit_) {
    world_.Quit();
    return false;
  }
  // Like a phone app in the background, a minimised or unfocused game stands still and
  // silent, waiting for events instead of spinning.
  bool paused = window_->paused() && options_.benchFrames == 0;
  // audio_ is null until OpenSound has succeeded, so a pause before that only updates wasPaused_.
  if (paused != wasPaused_ && audio_) audio_->SetPaused(paused);
  wasPaused_ = paused;
  if (paused) {
#ifndef __EMSCRIPTEN__
    // A null event pointer leaves the event in the queue for the next PumpEvents. The 100 ms
    // timeout brings control back to the stop check even when no event arrives.
    SDL_WaitEventTimeout(nullptr, 100);
#endif
    // Moving the mark along keeps the paused time out of the first step after the pause.
    last_ = SDL_GetPerformanceCounter();
    return true;
  }
  if (options_.beforeFrame && !options_.beforeFrame()) {
    world_.Quit();
    return false;
  }
  Uint64 now = SDL_GetPerformanceCounter();
  double elapsed = static_cast<double>(now - last_) / tick_;
  last_ = now;
  // After a 2 s stall with the cap at 0.25, the world steps 0.25 s and the other 1.75 s are
  // dropped, because last_ has already moved to now.
  float dt = static_cast<float>(std::min<double>(elapsed, options_.maxFrameSeconds));
  if (phases_) phases_->BeginFrame(benchCounted_ > 0);
  // Sampled before the step and asked again at the end of Draw, so a save that finishes within
  // this frame still counts.
  savingAtStart_ = options_.benchSaving && options_.benchSaving();
  world_.Step(dt);
  ShowTitle(*window_, world_, shownTitle_);
  if (bridge_) bridge_->Sync(world_.audio(), dt);
  if (phases_) phases_->Mark(FramePhases::Step);
  // A lost context draws nothing until it comes back; the world goes on meanwhile.
  if (!gpuLost_) Draw(now);
  if (!soundTried_) OpenSound();
  return true;
}

// After the first frame, so the start-up screen shows without waiting for the sound device (a
// browser takes up to a few tenths of a second to make its first audio context).
void WindowSession::OpenSound() {
  // Set before the attempt, so a missing device is tried once and the game goes on silent.
  soundTried_ = true;
  std::string error;
  audio_ = SdlAudio::Open(world_.log(), &error);
  if (!audio_) return;
  // The bridge works on the mixer of audio_, and being declared after it, is destroyed before it.
  bridge_ = std::make_unique<AudioBridge>(audio_->mixer());
  audio_->Start();
}

// frameStart is the counter value from before the world's step, so the bench figure covers step,
// sound sync, drawing and presenting.
void WindowSession::Draw(Uint64 frameStart) {
  const int width = window_->width();
  const int height = window_->height();
  picture_.frame.Clear();
  picture_.ui.Clear();
  feeder_->Fill(world_, width, height, picture_, ui_.get());
  if (phases_) phases_->Mark(FramePhases::Feed);
  renderer_->SetQuality(picture_.quality);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool multisampled = multisample_->Begin(
      width, height, MultisampleSamplesAt(picture_.quality.level, softwareRasterizer_));
  renderer_->Render(picture_.frame, picture_.camera, width, height);
  // Resolved before the UI pass, so the interface is drawn over the finished 3D picture.
  if (multisampled) multisample_->Resolve();
  ui_->Render(picture_.ui, width, height);
  if (phases_) phases_->Mark(FramePhases::Ui);
  out_.triangles = renderer_->stats().triangles + ui_->triangles();
  // Counts drawn frames only, so a screenshotFrame of 30 means the 30th picture, whatever pauses
  // came before.
  ++frames_;
  std::string shotPath;
  if (!options_.screenshotPath.empty() && frames_ == options_.screenshotFrame)
    shotPath = options_.screenshotPath;
  if (options_.screenshotRequest) {
    if (std::string requested = options_.screenshotRequest(); !requested.empty()) {
      shotPath = requested;
    }
  }
  // At most one PNG is written per frame; the window's own request replaces a path set above.
  if (window_->TakeScreenshotRequest())
    shotPath = world_.persistentDataPath() + "screenshot-" + std::to_string(++shots_) + ".png";
  if (!shotPath.empty()) {
    std::string error;
    // Read before Present, because the back buffer's contents are undefined after a swap.
    Image shot = ReadPixels(width, height);
    if (WritePng(shotPath, shot, &error))
      world_.log().Write("Screenshot: " + shotPath);
    else
      world_.log().Write("Screenshot: " + error);
  }
  window_->Present();
  if (phases_) phases_->Mark(FramePhases::Present);
  feeder_->Presented(world_, renderer_->drawn());
  if (benchStarted_) {
    frameMs_.push_back(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
                       tick_);
    // Counts frames, not files: three files committed since the last check make one save frame.
    if (const uint64_t commits = FileCommitCount(); commits != commitsBefore_) {
      ++out_.saveFrames;
      out_.longestSaveFrameMs = std::max(out_.longestSaveFrameMs, frameMs_.back());
      commitsBefore_ = commits;
    }
    out_.longestFrameMs = std::max(out_.longestFrameMs, frameMs_.back());
    if (savingAtStart_ || (options_.benchSaving && options_.benchSaving()))
      savingFrameMs_.push_back(frameMs_.back());
    ++benchCounted_;
    // Runs after this frame's time was taken, so the call itself is not part of the figure. With
    // benchSaveEvery at 60 it comes after measured frames 60, 120 and so on.
    if (options_.benchSaveEvery > 0 && options_.benchSave &&
        benchCounted_ % options_.benchSaveEvery == 0)
      options_.benchSave();
    if (benchCounted_ >= options_.benchFrames) world_.Quit();
  } else if (options_.benchFrames > 0 && options_.benchReady()) {
    // The frame that got the yes is not measured; the next one is the first sample.
    benchStarted_ = true;
  }
}

void WindowSession::SetGpuLost(bool lost) {
  // Repeated reports of the same state are ignored, so the GPU objects are rebuilt once per return
  // of the context.
  if (lost == gpuLost_) return;
  gpuLost_ = lost;
  if (lost) {
    world_.log().Write("Window: the GPU context was lost; drawing waits for it");
    return;
  }
  if (!RebuildGpuState()) world_.Quit();
}

void WindowSession::SetPaused(bool paused) {
  window_->SetPaused(world_, paused);
}

void WindowSession::Finish() {
  out_.frames = options_.benchFrames > 0 ? benchCounted_ : frames_;
  if (!frameMs_.empty()) {
    FrameTimeFigures(frameMs_, out_.medianFrameMs, out_.p95FrameMs);
    out_.framesDuringSaves = static_cast<int>(savingFrameMs_.size());
    out_.framesOver33MsDuringSaves = static_cast<int>(std::count_if(
        savingFrameMs_.begin(), savingFrameMs_.end(), [](double ms) { return ms > 33.0; }));
    double p95 = 0.0;
    FrameTimeFigures(savingFrameMs_, out_.medianDuringSavesMs, p95);
    // The call above sorted the samples, so the last one is the longest.
    if (!savingFrameMs_.empty()) out_.longestDuringSavesMs = savingFrameMs_.back();
    char line[160];
    std::snprintf(line, sizeof line,
                  "Bench: %d frames, median %.2f ms, p95 %.2f ms, %lld triangles", out_.frames,
                  out_.medianFrameMs, out_.p95FrameMs, static_cast<long long>(out_.triangles));
    world_.log().Write(line);
    if (phases_) std::fputs(phases_->Report().c_str(), stdout);
  }
  renderer_->SetPhases(nullptr);
}

// The exit code is 1 when the session can't open and 0 after any run that started.
int RunWindowed(Runtime& runtime, const WindowRunOptions& options, FrameFeeder* feeder,
                InputSink* input, WindowRunReport* report) {
  auto session = WindowSession::Open(runtime, options, feeder, input, report);
  if (!session) return 1;
  while (session->Frame()) {
  }
  session->Finish();
  return 0;
}

}  // namespace platform
