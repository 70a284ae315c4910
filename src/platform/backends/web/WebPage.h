#pragma once

// The game's side of the web page (page.js): the browser calls the game back from its own
// events, never the other way round in a loop. Everything here does nothing on the desktop.

#include <functional>
#include <string>

namespace platform {

class WindowSession;
class World;

namespace web {

// In the browser the state goes to the console (there is no file a test could read).
#ifdef __EMSCRIPTEN__
inline constexpr bool kStateToConsole = true;
#else
inline constexpr bool kStateToConsole = false;
#endif

// Runs `frame` from the browser's animation callback until it returns false, then `end` once.
// Returns at once: the page runs the frames after main has returned.
void RunFrames(std::function<bool()> frame, std::function<void()> end);

// Page events that don't wait for the next frame: the page going hidden or away pauses the
// game (which saves) and commits the storage at once; its coming back resumes it. A lost GPU
// context stops the drawing until the browser restores it, then everything on the GPU is made
// again.
void WatchPage(World& world, WindowSession* session);

// The page says the game has ended and that a reload starts it again.
void ShowGameEnded(int exitCode);

// What the page's acorn_write_state() writes: the game's state JSON (tests ask for it at any
// moment, between frames).
void SetStateSource(std::function<std::string()> state);

// The state as one console line, "acorn-state {json}" (what --state-json and dump write).
void WriteStateLine(const std::string& json);

}  // namespace web
}  // namespace platform
