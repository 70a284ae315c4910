#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool gles = false;           // ask the window for OpenGL ES 3.0 instead of OpenGL 3.3
  std::string screenshotPath;  // write one frame of the window to this PNG
  std::optional<double> seconds;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::string script;
  std::string stateJson;
  bool listControls = false;
  // Boot into play by itself, render this many frames without vsync, print the frame times and
  // quit (0: play normally).
  int benchFrames = 0;
  // With the bench: an autosave every this many measured frames (0: only the game's own).
  int benchSaveEvery = 0;
  // Minutes of play for the squirrel that plays by itself (none: the player plays).
  std::optional<double> botMinutes;
  // Seconds of game time per forest for the simulation bench (none: no bench).
  std::optional<double> benchSimSeconds;
  // Seconds of game time in play between two autosaves (120 unless given; tests shorten it).
  std::optional<double> autosaveSeconds;
  // The text language for this run ("zh", "ru" or "en"), not saved; empty: the saved choice.
  std::string language;

  // Fills `error` with a one-line reason and returns nothing for an unknown option, a missing
  // value or a bad number.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string* error);
  static std::string Usage();
};

}  // namespace platform
