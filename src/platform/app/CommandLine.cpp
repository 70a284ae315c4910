/*
 * Turns the program's arguments into a CommandLine, or into a one-line reason for refusing them.
 * Parse walks the list once, an option with a value taking the argument after it, and numbers go
 * through the strict parsers below. The first bad argument ends the walk. Only after the whole
 * list is read are the options checked against each other, so their order on the line doesn't
 * matter to those checks. When an option is repeated, the last value stays.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/FloatChars.h"

namespace platform {

namespace {

// The whole text must be the number: "12s" stops the parser at the "s", so ptr isn't at the end
// and the text is refused. The finite check keeps out infinity and NaN. The unit is the caller's
// matter, as --bot reads minutes through it too.
bool ParseSeconds(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = FloatFromChars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0.0;
}

// from_chars reports a number too big for an int as an error instead of wrapping it. "1.5" fails
// because parsing stops at the dot, and 0 is refused because a count of 0 means "not given" in
// CommandLine.
bool ParseFrames(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && out > 0;
}

// Unlike the counts, 0 is a valid seed. from_chars takes no minus sign for an unsigned type, so
// "-1" is refused rather than wrapped to a huge seed.
bool ParseSeed(const std::string& text, uint64_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// A week of play is more than any soak needs; beyond it a typo is likelier than a wish.
constexpr double kMaxBotMinutes = 7 * 24 * 60;

}  // namespace

// The defaults named in this text are plain words, not read from the code: seed 1, for one, is set
// in Runtime::Open. A change to a default, a limit or an option has to be made here as well.
std::string CommandLine::Usage() {
  return "usage: acorn-hollow [--headless] [--gles] [--data-dir DIR] [--seed N] [--script FILE]\n"
         "                    [--state-json FILE] [--seconds S] [--list-controls]\n"
         "                    [--screenshot FILE] [--bench-frames N] [--language zh|ru|en]\n"
         "                    [--bot MINUTES] [--bench-sim SECONDS] [--autosave-seconds S]\n"
         "                    [--bench-save-every N] [--help]\n"
         "  --headless      run without a window or sound (needs --script or --seconds)\n"
         "  --gles          draw through OpenGL ES 3.0 instead of OpenGL 3.3\n"
         "  --seconds S     run S seconds of real time, then quit through the normal quit path;\n"
         "                  with a script, the most the run may take\n"
         "  --script FILE   play the commands of FILE (see the README)\n"
         "  --state-json F  write the game state as JSON to F when the run ends\n"
         "  --list-controls print the pressable controls when the run ends\n"
         "  --data-dir DIR  keep saves, preferences and the log in DIR\n"
         "                  (default $XDG_DATA_HOME/acorn-hollow or ~/.local/share/acorn-hollow)\n"
         "  --seed N        seed of the game's random source (default 1)\n"
         "  --screenshot F  write the window's 30th frame to F as PNG\n"
         "  --bench-frames N boot into play by itself, render N frames without vsync, print\n"
         "                  the median and 95th percentile frame times and quit\n"
         "  --bench-save-every N  with --bench-frames: autosave every N measured frames and\n"
         "                  print the frame times during the saves\n"
         "  --bot MINUTES   the squirrel plays by itself for MINUTES of game time, prints\n"
         "                  what it did and quits (headless or in the window)\n"
         "  --bench-sim S   the squirrel plays by itself headless for S seconds of game time\n"
         "                  in the summer forest, then in the winter one, on one core; prints\n"
         "                  the speed over real time and the frame times (a temporary data\n"
         "                  folder unless --data-dir is given)\n"
         "  --autosave-seconds S  autosave every S seconds of game time in play (default 120)\n"
         "  --language L    show the texts in Chinese (zh), Russian (ru) or English (en) for\n"
         "                  this run, without saving it (the settings' choice is saved)\n"
         "  --help          show this text\n";
}

// On failure the half-filled result is dropped and only the reason goes out; `error` may be null
// when the caller doesn't want it.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string* error) {
  CommandLine cl;
  auto fail = [&](std::string reason) -> std::optional<CommandLine> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` on to the value, so the loop's own step then passes over it. The value is taken
    // whatever it looks like: in "--seconds -5" the "-5" reaches ParseSeconds and is refused there
    // as a number, not as an unknown option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--gles") {
      cl.gles = true;
    } else if (arg == "--screenshot") {
      // An empty argument is refused for the path options because an empty string in CommandLine
      // means the option wasn't given, and the checks after the loop rely on that.
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      cl.screenshotPath = v;
    } else if (arg == "--help" || arg == "-h") {
      // Help doesn't end the walk, so an unknown option after it still fails the parse.
      cl.help = true;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return fail("--seconds needs a value");
      if (!ParseSeconds(v, s)) return fail("--seconds: not a positive number of seconds: " + v);
      cl.seconds = s;
    } else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      cl.dataDir = v;
    } else if (arg == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file");
      cl.script = v;
    } else if (arg == "--state-json") {
      if (!value(v) || v.empty()) return fail("--state-json needs a file");
      cl.stateJson = v;
    } else if (arg == "--list-controls") {
      cl.listControls = true;
    } else if (arg == "--bench-frames") {
      int n = 0;
      if (!value(v)) return fail("--bench-frames needs a value");
      if (!ParseFrames(v, n)) return fail("--bench-frames: not a positive number of frames: " + v);
      cl.benchFrames = n;
    } else if (arg == "--bench-save-every") {
      int n = 0;
      if (!value(v)) return fail("--bench-save-every needs a number of frames");
      if (!ParseFrames(v, n))
        return fail("--bench-save-every: not a positive number of frames: " + v);
      cl.benchSaveEvery = n;
    } else if (arg == "--bot") {
      double m = 0;
      if (!value(v)) return fail("--bot needs a number of minutes");
      // The limit is 7 * 24 * 60 = 10080 minutes, and the message prints it from the constant.
      if (!ParseSeconds(v, m) || m <= 0.0 || m > kMaxBotMinutes)
        return fail("--bot: not a number of minutes between 0 and " +
                    std::to_string(static_cast<int>(kMaxBotMinutes)) + ": " + v);
      cl.botMinutes = m;
    } else if (arg == "--bench-sim") {
      double seconds = 0;
      if (!value(v)) return fail("--bench-sim needs a number of seconds");
      // The same week as for --bot, in seconds: 10080 * 60 = 604800.
      if (!ParseSeconds(v, seconds) || seconds <= 0.0 || seconds > kMaxBotMinutes * 60.0)
        return fail("--bench-sim: not a number of seconds above 0: " + v);
      cl.benchSimSeconds = seconds;
    } else if (arg == "--autosave-seconds") {
      double seconds = 0;
      if (!value(v)) return fail("--autosave-seconds needs a number of seconds");
      if (!ParseSeconds(v, seconds) || seconds <= 0.0 || seconds > 86400.0)
        return fail("--autosave-seconds: not a number of seconds from above 0 to 86400: " + v);
      cl.autosaveSeconds = seconds;
    } else if (arg == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return fail("--seed needs a value");
      if (!ParseSeed(v, s))
        return fail("--seed: not a whole number from 0 to " +
                    std::to_string(std::numeric_limits<uint64_t>::max()) + ": " + v);
      cl.seed = s;
    } else if (arg == "--language") {
      if (!value(v)) return fail("--language needs zh, ru or en");
      if (v != "zh" && v != "ru" && v != "en") return fail("--language: not zh, ru or en: " + v);
      cl.language = v;
    } else {
      return fail("unknown option: " + arg);
    }
  }
  // Has to come before the next step makes the run headless. Otherwise --bench-sim with
  // --screenshot would be refused with a message about --headless, which the user never typed.
  if (cl.benchSimSeconds && (cl.botMinutes || !cl.script.empty() || cl.benchFrames > 0 ||
                             cl.seconds || !cl.screenshotPath.empty()))
    return fail(
        "--bench-sim runs by itself and takes no --bot, --script, --seconds, "
        "--screenshot or --bench-frames");
  // The simulation bench implies --headless, so the world is opened without drawn frames or the
  // device clock. The checks on --headless below also see this value.
  if (cl.benchSimSeconds) cl.headless = true;
  if (cl.botMinutes && (!cl.script.empty() || cl.benchFrames > 0))
    return fail("--bot plays by itself and takes no --script or --bench-frames");
  // The bench measures drawn frames, and a headless run draws none.
  if (cl.headless && cl.benchFrames > 0) {
    return fail("--bench-frames needs the window: it can't run with --headless");
  }
  if (cl.headless && !cl.screenshotPath.empty()) {
    return fail("--screenshot needs the window: it can't run with --headless");
  }
  // A headless run has no window to close, so something else must end it: a script, a time limit,
  // the bot's minutes or the bench's seconds. Help is let through because it asks for no run at
  // all.
  if (cl.headless && !cl.seconds && cl.script.empty() && !cl.botMinutes && !cl.benchSimSeconds &&
      !cl.help) {
    return fail("--headless needs --script or --seconds");
  }
  // ParseFrames never yields 0, so benchFrames == 0 here can only mean that --bench-frames is
  // absent.
  if (cl.benchSaveEvery > 0 && cl.benchFrames == 0)
    return fail("--bench-save-every goes with --bench-frames");
  if (!cl.script.empty() && cl.benchFrames > 0)
    return fail("--bench-frames boots by itself and takes no --script");
  // Optionals that weren't given stay empty, so the caller can tell "--seed 0" from no seed at
  // all.
  return cl;
}

}  // namespace platform
