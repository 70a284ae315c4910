#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace platform {

class InputSink;
class World;

// Which OpenGL flavour the window asks for. The renderer's shaders are written to the common
// subset and only their first lines differ.
enum class GlApi { Core33, Es30 };

struct WindowSettings {
  std::string title = "Acorn Hollow";
  int width = 1280;
  int height = 720;
  GlApi api = GlApi::Core33;
  bool vsync = true;
  bool hidden = false;  // tests render off screen
  bool resizable = true;
};

// An SDL window with its GL context, made current on the calling thread. Turns window events
// into the world's pause and quit, and keyboard, mouse and touch into the input sink.
class GlWindow {
 public:
  static std::unique_ptr<GlWindow> Open(const WindowSettings& settings, std::string* error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Handles every waiting event. Focus loss and minimising pause the application, regaining
  // resumes it; closing the window quits; F11 toggles fullscreen.
  void PumpEvents(World& world, InputSink* input);
  void HandleEvent(const SDL_Event& event, World& world, InputSink* input);
  void Present();
  void ToggleFullscreen();
  // The application pause, as a phone sends it (the game saves); the world hears each change
  // once, whether it came from the window or from the page around it.
  void SetPaused(World& world, bool paused);

  int width() const { return width_; }  // drawable size in pixels
  int height() const { return height_; }
  GlApi api() const { return api_; }
  bool paused() const { return paused_; }
  // F12 asks for a picture of the next presented frame; reading clears the request.
  bool TakeScreenshotRequest() {
    bool asked = screenshotAsked_;
    screenshotAsked_ = false;
    return asked;
  }
  const std::string& glVersion() const { return glVersion_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  GlWindow() = default;
  SDL_Event InPixels(const SDL_Event& event) const;
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi api_ = GlApi::Core33;
  int width_ = 0;
  int height_ = 0;
  bool paused_ = false;
  bool fullscreen_ = false;
  bool screenshotAsked_ = false;
  std::string glVersion_;
  std::unique_ptr<class SdlInput> input_;
};

}  // namespace platform
