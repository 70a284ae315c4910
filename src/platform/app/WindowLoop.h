#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/FrameFeeder.h"
#include "platform/backends/sdl_gl/GlWindow.h"
#include "platform/backends/sdl_gl/GlyphAtlas.h"

namespace platform {

class InputSink;
class Runtime;

struct WindowRunOptions {
  WindowSettings window;
  // Render this many frames without vsync, then quit and report the frame times (0: play).
  int benchFrames = 0;
  // Asked after each frame while the bench has not started: true once the view to measure is up
  // (empty: from the first frame). Frames before it are drawn but not counted.
  std::function<bool()> benchReady;
  // With the bench: `benchSave` is called every `benchSaveEvery` measured frames (0: never), and
  // a frame during which `benchSaving` says yes, at its start or its end, counts as one during a
  // save.
  int benchSaveEvery = 0;
  std::function<void()> benchSave;
  std::function<bool()> benchSaving;
  // Write the frame presented after `screenshotFrame` frames to this PNG ("" for none).
  std::string screenshotPath;
  int screenshotFrame = 30;
  // Asked after each frame is drawn: a path asks for that frame as a PNG (play scripts).
  std::function<std::string()> screenshotRequest;
  // Where the text pass gets its glyphs (the widget layer's font: FontGlyphs); empty: the game
  // font through FreeType directly.
  GlyphSource glyphs;
  // A stall (a debugger, a dragged window) never steps the world by more than this.
  float maxFrameSeconds = 0.25f;
  // Asked all the time, paused or not; true ends the run through the normal quit path (stop
  // signals).
  std::function<bool()> stopRequested;
  // Asked before each frame the world steps (a script's next command); false ends the run
  // through the normal quit path.
  std::function<bool()> beforeFrame;
};

struct WindowRunReport {
  int frames = 0;
  double medianFrameMs = 0.0;
  double p95FrameMs = 0.0;
  int64_t triangles = 0;  // of the last frame
  // Bench frames in which a file was saved, and the longest of them.
  int saveFrames = 0;
  double longestSaveFrameMs = 0.0;
  double longestFrameMs = 0.0;
  // Frames during a save (benchSaving), their median, the longest and how many took over 33 ms.
  int framesDuringSaves = 0;
  double medianDuringSavesMs = 0.0;
  double longestDuringSavesMs = 0.0;
  int framesOver33MsDuringSaves = 0;
  std::string glVersion;
  std::string error;
};

class AudioBridge;
class FramePhases;
class FreeTypeGlyphs;
class GpuCache;
class MultisampleTarget;
class Renderer;
class SdlAudio;
class UiRenderer;
class World;

// The game in its window, one frame at a time: the desktop calls Frame() in a loop, the web
// build from the browser's animation callback (a loop there would never give the page back).
class WindowSession {
 public:
  // Opens the window, the renderer and the sound; null (and `report->error`) when it can't.
  static std::unique_ptr<WindowSession> Open(Runtime& runtime, const WindowRunOptions& options,
                                             FrameFeeder* feeder, InputSink* input,
                                             WindowRunReport* report = nullptr);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  // The slice of each frame a background load's preparation may work: at 60 frames a second
  // the loading screen keeps moving while most of the frame makes content.
  static constexpr double kLoadWorkMs = 12.0;
  WindowSession& operator=(const WindowSession&) = delete;

  // Steps the world by the real time since the last frame (capped), renders and presents.
  // False once the run is over (the world quit, the script or the limit ended it).
  bool Frame();
  // The end of the run: frame figures into the report.
  void Finish();
  // The browser took the GPU context away (false: it came back, and every GPU object is made
  // again). While lost the world goes on and nothing is drawn.
  void SetGpuLost(bool lost);
  bool gpuLost() const { return gpuLost_; }
  // The page went out of sight (or came back): the application pause, keys let go.
  void SetPaused(bool paused);
  World& world() { return world_; }

 private:
  WindowSession(Runtime& runtime, const WindowRunOptions& options, FrameFeeder* feeder,
                InputSink* input, WindowRunReport* report);
  bool Start();
  bool Fail(const std::string& what);
  bool MakeGpuState(std::string* error);
  bool RebuildGpuState();
  void OpenSound();
  void Draw(uint64_t frameStart);

  Runtime& runtime_;
  World& world_;
  WindowRunOptions options_;
  FrameFeeder* feeder_;
  InputSink* input_;
  WindowRunReport local_;
  WindowRunReport& out_;
  WindowSettings settings_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<FreeTypeGlyphs> fonts_;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<MultisampleTarget> multisample_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<AudioBridge> bridge_;
  std::unique_ptr<FramePhases> phases_;
  FramePicture picture_;
  std::vector<double> frameMs_;
  std::vector<double> savingFrameMs_;
  bool savingAtStart_ = false;
  double limit_ = 0.0;
  double tick_ = 1.0;
  uint64_t last_ = 0;
  int frames_ = 0;
  int shots_ = 0;
  int benchCounted_ = 0;
  uint64_t commitsBefore_ = 0;  // files saved before this frame, to find the frames that saved
  bool benchStarted_ = false;
  bool wasPaused_ = false;
  std::string shownTitle_;  // the caption last put on the title bar
  bool gpuLost_ = false;
  bool softwareRasterizer_ = true;  // no samples a pixel: see MultisampleSamplesAt
  bool soundTried_ = false;
};

// Opens the window, the renderer and the sound, then steps the world by the real time of each
// frame (capped), renders and presents until the world quits. Returns the process exit code.
int RunWindowed(Runtime& runtime, const WindowRunOptions& options, FrameFeeder* feeder,
                InputSink* input, WindowRunReport* report = nullptr);

// Median and 95th percentile of frame times (milliseconds); the input is reordered.
void FrameTimeFigures(std::vector<double>& frameMs, double& median, double& p95);

}  // namespace platform
