#include "platform/backends/web/WebPage.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/app/WindowLoop.h"
#include "platform/core/World.h"
#include "platform/services/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace platform::web {

#ifdef __EMSCRIPTEN__

namespace {

struct FrameLoop {
  std::function<bool()> frame;
  std::function<void()> end;
};

struct Watched {
  std::function<std::string()> state;
  World* world = nullptr;
  WindowSession* session = nullptr;
  bool hidden = false;
};

Watched& Page() {
  static Watched page;
  return page;
}

void OneFrame(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  const bool goOn = loop->frame();
  // A frame's durable writes (a save's data and check file) go to the browser together.
  BrowserStorage::Commit();
  if (goOn) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<FrameLoop> done(loop);
  done->end();
  BrowserStorage::Commit();
}

void SetHidden(bool hidden) {
  Watched& page = Page();
  if (!page.world || hidden == page.hidden) return;
  page.hidden = hidden;
  // The same pause a phone sends an app in the background: the game saves on it.
  if (page.session)
    page.session->SetPaused(hidden);
  else
    page.world->SetApplicationPaused(hidden);
  BrowserStorage::Commit();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SetHidden(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
  if (Page().session) Page().session->SetGpuLost(true);
  return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  if (Page().session) Page().session->SetGpuLost(false);
  return EM_FALSE;
}

}  // namespace

void RunFrames(std::function<bool()> frame, std::function<void()> end) {
  auto* loop = new FrameLoop{std::move(frame), std::move(end)};
  // 0 frames per second: the browser's animation callback paces the loop (the display's rate).
  emscripten_set_main_loop_arg(OneFrame, loop, 0, false);
}

void WatchPage(World& world, WindowSession* session) {
  Page().world = &world;
  Page().session = session;
  BrowserStorage::SetLog([&world](const std::string& line) { world.log().Write(line); });
  emscripten_set_visibilitychange_callback(nullptr, false, OnVisibility);
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, false, OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, false, OnContextRestored);
  // pagehide has no html5.h hook; the page calls acorn_page_hidden from it.
}

void ShowGameEnded(int exitCode) {
  Page().session = nullptr;
  EM_ASM({ Module.acornGameEnded($0); }, exitCode);
}

void WriteStateLine(const std::string& json) {
  std::printf("acorn-state %s\n", json.c_str());
  std::fflush(stdout);
}

void SetStateSource(std::function<std::string()> state) {
  Page().state = std::move(state);
}

extern "C" EMSCRIPTEN_KEEPALIVE void acorn_write_state() {
  if (Page().state) WriteStateLine(Page().state());
}

// From the page's pagehide handler: the tab may be gone before the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void acorn_page_hidden(int hidden) {
  SetHidden(hidden != 0);
}

#else

void RunFrames(std::function<bool()> frame, std::function<void()> end) {
  while (frame()) {
  }
  end();
}

void WatchPage(World&, WindowSession*) {}

void SetStateSource(std::function<std::string()>) {}

void ShowGameEnded(int) {}

void WriteStateLine(const std::string& json) {
  std::printf("acorn-state %s\n", json.c_str());
}

#endif

}  // namespace platform::web
