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
#include "platform/backends/sdl_gl/Renderer.h"
#include "platform/backends/sdl_gl/SdlAudio.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

// The game names itself in the language it shows; the title bar follows when that changes.
void ShowTitle(GlWindow& window, World& world, std::string& shown) {
  const std::string& wanted = RenderSystem::Of(world).windowTitle;
  if (wanted.empty() || wanted == shown) return;
  SDL_SetWindowTitle(window.sdlWindow(), wanted.c_str());
  shown = wanted;
}

}  // namespace

void FrameTimeFigures(std::vector<double>& ms, double& median, double& p95) {
  median = p95 = 0.0;
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  median = ms[ms.size() / 2];
  p95 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.95))];
}

int RunWindowed(Runtime& runtime, const WindowRunOptions& options, FrameFeeder* feeder,
                InputSink* input, WindowRunReport* report) {
  World& world = runtime.world();
  WindowRunReport local;
  WindowRunReport& out = report ? *report : local;
  auto fail = [&](const std::string& what) {
    out.error = what;
    world.log().Write("Window: " + what);
    return 1;
  };
  if (!feeder) return fail("nothing to draw: no frame feeder");
  WindowSettings ws = options.window;
  if (options.benchFrames > 0) ws.vsync = false;
  std::string error;
  auto window = GlWindow::Open(ws, &error);
  if (!window) return fail(error);
  out.glVersion = window->glVersion();
  world.log().Write("Window: " + window->glVersion());
  GpuCache cache;
  auto renderer = Renderer::Create(ws.api, cache, &error);
  if (!renderer) return fail(error);
  // Unless the widget layer hands its own glyphs, text comes from the game's font directly.
  GlyphSource glyphs = options.glyphs;
  std::unique_ptr<FreeTypeGlyphs> fonts;
  if (!glyphs) {
    fonts = FreeTypeGlyphs::Open(FindGameFontFile(), &error);
    if (!fonts) world.log().Write("Window: " + error + "; texts will not show");
    if (fonts) glyphs = fonts->Source();
  }
  auto ui = UiRenderer::Create(ws.api, cache, glyphs, &error);
  if (!ui) return fail(error);
  auto audio = SdlAudio::Open(world.log(), &error);
  std::unique_ptr<AudioBridge> bridge;
  if (audio) {
    bridge = std::make_unique<AudioBridge>(audio->mixer());
    audio->Start();
  }

  FramePicture picture;
  std::unique_ptr<FramePhases> phases;
  if (options.benchFrames > 0 && FramePhases::Wanted()) phases = std::make_unique<FramePhases>();
  renderer->SetPhases(phases.get());
  std::vector<double> frameMs;
  frameMs.reserve(options.benchFrames > 0 ? options.benchFrames : 0);
  const double limit = runtime.options().seconds.value_or(0.0);
  const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  int shots = 0;
  int benchCounted = 0;
  bool benchStarted = options.benchFrames > 0 && !options.benchReady;
  bool wasPaused = false;
  std::string shownTitle;
  while (!world.quitRequested()) {
    window->PumpEvents(world, input);
    if (world.quitRequested()) break;
    if (options.stopRequested && options.stopRequested()) {
      world.Quit();
      break;
    }
    if (limit > 0.0 && world.clock().unscaledTime + 1e-9 >= limit) {
      world.Quit();
      break;
    }
    // Like a phone app in the background, a minimised or unfocused game stands still and
    // silent, waiting for events instead of spinning.
    bool paused = window->paused() && options.benchFrames == 0;
    if (paused != wasPaused && audio) audio->SetPaused(paused);
    wasPaused = paused;
    if (paused) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    if (options.beforeFrame && !options.beforeFrame()) {
      world.Quit();
      break;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / tick;
    last = now;
    float dt = static_cast<float>(std::min<double>(elapsed, options.maxFrameSeconds));
    if (phases) phases->BeginFrame(benchCounted > 0);
    world.Step(dt);
    ShowTitle(*window, world, shownTitle);
    if (bridge) bridge->Sync(world.audio(), dt);
    if (phases) phases->Mark(FramePhases::Step);
    picture.frame.Clear();
    picture.ui.Clear();
    feeder->Fill(world, window->width(), window->height(), picture, ui.get());
    if (phases) phases->Mark(FramePhases::Feed);
    renderer->SetQuality(picture.quality);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->Render(picture.frame, picture.camera, window->width(), window->height());
    ui->Render(picture.ui, window->width(), window->height());
    if (phases) phases->Mark(FramePhases::Ui);
    out.triangles = renderer->stats().triangles + ui->triangles();
    ++frames;
    std::string shotPath;
    if (!options.screenshotPath.empty() && frames == options.screenshotFrame)
      shotPath = options.screenshotPath;
    if (options.screenshotRequest) {
      if (std::string requested = options.screenshotRequest(); !requested.empty()) {
        shotPath = requested;
      }
    }
    if (window->TakeScreenshotRequest())
      shotPath = world.persistentDataPath() + "screenshot-" + std::to_string(++shots) + ".png";
    if (!shotPath.empty()) {
      Image shot = ReadPixels(window->width(), window->height());
      if (WritePng(shotPath, shot, &error))
        world.log().Write("Screenshot: " + shotPath);
      else
        world.log().Write("Screenshot: " + error);
    }
    window->Present();
    if (phases) phases->Mark(FramePhases::Present);
    feeder->Presented(world, renderer->drawn());
    if (benchStarted) {
      frameMs.push_back(static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 / tick);
      if (++benchCounted >= options.benchFrames) world.Quit();
    } else if (options.benchFrames > 0 && options.benchReady()) {
      benchStarted = true;
    }
  }
  out.frames = options.benchFrames > 0 ? benchCounted : frames;
  if (!frameMs.empty()) {
    FrameTimeFigures(frameMs, out.medianFrameMs, out.p95FrameMs);
    char line[160];
    std::snprintf(line, sizeof line,
                  "Bench: %d frames, median %.2f ms, p95 %.2f ms, %lld triangles", out.frames,
                  out.medianFrameMs, out.p95FrameMs, static_cast<long long>(out.triangles));
    world.log().Write(line);
    if (phases) std::fputs(phases->Report().c_str(), stdout);
  }
  renderer->SetPhases(nullptr);
  return 0;
}

}  // namespace platform
