#pragma once

#include <functional>
#include <string>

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
  std::string glVersion;
  std::string error;
};

// Opens the window, the renderer and the sound, then steps the world by the real time of each
// frame (capped), renders and presents until the world quits. Returns the process exit code.
int RunWindowed(Runtime& runtime, const WindowRunOptions& options, FrameFeeder* feeder,
                InputSink* input, WindowRunReport* report = nullptr);

// Median and 95th percentile of frame times (milliseconds); the input is reordered.
void FrameTimeFigures(std::vector<double>& frameMs, double& median, double& p95);

}  // namespace platform
