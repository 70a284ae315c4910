#include "platform/backends/sdl_gl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/SdlInput.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// SDL reads these when the window and context are made, so they are set before both. The reset
// drops values left by an earlier request.
void AskForContext(GlApi api) {
  SDL_GL_ResetAttributes();
  if (api == GlApi::Es30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<GlWindow> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Touches come as finger events only; the window never sees them twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");
#ifdef __EMSCRIPTEN__
  // The page is the game: a pad counts whether or not the canvas holds the keyboard's focus
  // (SDL drops pad events without it, and a page on a phone or in a test often has none).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
#endif
  // Game pads are welcome, not needed: without the subsystem the keyboard and mouse still play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  std::unique_ptr<GlWindow> w(new GlWindow());
  AskForContext(settings.api);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  // The canvas fills the page (its style says so) at the device's pixels, not at CSS pixels:
  // a phone's screen has two or three of them to each.
  flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!w->window_) return fail("cannot open a window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_)
    return fail(settings.api == GlApi::Es30 ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 context");
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  w->api_ = settings.api;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->glVersion_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
  w->input_ = std::make_unique<SdlInput>();
  w->RefreshSize();
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::PumpEvents(World& world, InputSink* input) {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    HandleEvent(event, world, input);
}

void GlWindow::HandleEvent(const SDL_Event& event, World& world, InputSink* input) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world.Quit();
      return;
    // A phone sends these when the game goes to the background and comes back.
    case SDL_APP_WILLENTERBACKGROUND:
      if (input) input_->ReleaseAll(*input);
      SetPaused(world, true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(world, false);
      return;
    default:
      break;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    ToggleFullscreen();
    return;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
    screenshotAsked_ = true;
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
        if (input) input_->ReleaseAll(*input);
        SetPaused(world, true);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
        SetPaused(world, false);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        world.Quit();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        RefreshSize();
        break;
      default:
        break;
    }
    return;
  }
  if (input) input_->Handle(InPixels(event), width_, height_, *input);
}

SDL_Event GlWindow::InPixels(const SDL_Event& event) const {
  // The mouse comes in window points, which are fewer than the drawable's pixels on a screen
  // of high density (a browser's device pixel ratio); fingers come as fractions already.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return event;
  SDL_Event scaled = event;
  auto sx = [&](Sint32 x) { return static_cast<Sint32>(static_cast<int64_t>(x) * width_ / w); };
  auto sy = [&](Sint32 y) { return static_cast<Sint32>(static_cast<int64_t>(y) * height_ / h); };
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    scaled.button.x = sx(event.button.x);
    scaled.button.y = sy(event.button.y);
  } else if (event.type == SDL_MOUSEMOTION) {
    scaled.motion.x = sx(event.motion.x);
    scaled.motion.y = sy(event.motion.y);
  }
  return scaled;
}

// Causes are not counted: the first focus, restore or foreground event resumes the game, whatever
// paused it.
void GlWindow::SetPaused(World& world, bool paused) {
  // Minimising also loses focus: the game hears each change once.
  if (paused == paused_) return;
  paused_ = paused;
  world.SetApplicationPaused(paused);
}

void GlWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

void GlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The desktop kind of fullscreen keeps the display's mode and resizes the window instead, so the
  // drawable size is read again at once.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  RefreshSize();
}

void GlWindow::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

}  // namespace platform
