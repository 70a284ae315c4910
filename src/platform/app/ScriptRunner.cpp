/*
 * Plays a parsed script against a running world, a little before each frame. BeforeFrame first
 * settles the wait left by an earlier command, then hands commands to Execute until one of them
 * sets a new wait, fails or ends the script. So commands without a wait between them all run ahead
 * of the same frame. Once the status leaves Running it stays as it is, and further calls just
 * return it.
 */
#include "platform/app/ScriptRunner.h"

#include <cmath>

#include "platform/backends/web/WebPage.h"
#include "platform/services/Files.h"

namespace platform {

// Always returns false, so a command can record its failure and report it in one return statement.
bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
  error_ = "line " + std::to_string(command.line) + ": " + reason;
  status_ = Status::Failed;
  return false;
}

// On null the failure is already recorded, so callers only have to return false. A control that
// has no `pressable` test counts as not pressable.
const ControlRegistry::Control* ScriptRunner::PressableControl(const ScriptCommand& command) {
  const std::string& name = command.args[0];
  const ControlRegistry::Control* control = world_.controls().Find(name);
  if (!control) {
    Fail(command, "no control named " + ScriptEcho(name));
    return nullptr;
  }
  if (!control->pressable || !control->pressable()) {
    Fail(command, "control " + ScriptEcho(name) + " is hidden or not interactable");
    return nullptr;
  }
  return control;
}

// A dump stands for what is kept: the saves queued before it are on the disk (or failed) first,
// so a test that reads the files beside a dump sees the saves the dump shows.
bool ScriptRunner::WriteDump(const ScriptCommand& command) {
  world_.fileWriter().Flush();
  // In this mode the state goes out as a console line, and the file name in the script isn't used.
  if (web::kStateToConsole) {
    web::WriteStateLine(host_.StateJson());
    return true;
  }
  if (platform::Status s = WriteFileDurably(command.args[0], host_.StateJson() + "\n"); !s) {
    return Fail(command, "dump: " + s.error());
  }
  return true;
}

// Relies on ParseScript for the argument counts and the numbers: it indexes `args` and ignores
// ParseScriptNumber's result. False means Fail has been called.
bool ScriptRunner::Execute(const ScriptCommand& c) {
  double number = 0;
  if (c.verb == "wait") {
    ParseScriptNumber(c.args[0], number);
    waiting_ = Waiting::Until;
    // Even "wait 0" lets one frame run, because the deadline is first looked at in the next
    // BeforeFrame.
    waitUntil_ = world_.clock().unscaledTime + number;
    return true;
  }
  if (c.verb == "frames") {
    ParseScriptNumber(c.args[0], number);
    long frames = std::lround(number);
    // "frames 0" sets no wait, so the next command runs before the same frame.
    if (frames <= 0) return true;
    // This call lets the first frame run; the count is of the frames still to come.
    waiting_ = Waiting::Frames;
    framesLeft_ = frames - 1;
    return true;
  }
  if (c.verb == "wait-for") {
    // The time limit, in seconds, when the script gives none.
    number = 30.0;
    if (c.args.size() > 1) ParseScriptNumber(c.args[1], number);
    waiting_ = Waiting::Control;
    waitControl_ = c.args[0];
    waitUntil_ = world_.clock().unscaledTime + number;
    // Points into commands_, so that list must stay unchanged while the wait lasts; the command is
    // needed for its line number if time runs out.
    waitCommand_ = &c;
    return true;
  }
  if (c.verb == "press") {
    const ControlRegistry::Control* control = PressableControl(c);
    if (!control) return false;
    if (control->down) control->down();
    // A control that acts while held must stay down during a frame to have any effect, so its
    // release is queued for the next BeforeFrame. Others go down and up at once.
    if (control->held) {
      releaseNextFrame_.push_back(control);
    } else if (control->up) {
      control->up();
    }
    return true;
  }
  if (c.verb == "hold") {
    const ControlRegistry::Control* control = PressableControl(c);
    if (!control) return false;
    if (control->down) control->down();
    return true;
  }
  if (c.verb == "release") {
    // Looks the control up directly, without the pressable test, so one that was hidden or
    // disabled since its "hold" can still be let go.
    const ControlRegistry::Control* control = world_.controls().Find(c.args[0]);
    if (!control) return Fail(c, "no control named " + ScriptEcho(c.args[0]));
    if (control->up) control->up();
    return true;
  }
  if (c.verb == "slide") {
    const ControlRegistry::Control* control = PressableControl(c);
    if (!control) return false;
    if (!control->slide) return Fail(c, "control " + ScriptEcho(c.args[0]) + " is not a slider");
    ParseScriptNumber(c.args[1], number);
    control->slide(static_cast<float>(number));
    return true;
  }
  if (c.verb == "pause") {
    world_.SetApplicationPaused(true);
    return true;
  }
  if (c.verb == "resume") {
    world_.SetApplicationPaused(false);
    return true;
  }
  if (c.verb == "quit") {
    world_.Quit();
    // Ends the command loop too, so nothing after "quit" is run.
    status_ = Status::Finished;
    return true;
  }
  if (c.verb == "dump") return WriteDump(c);
  if (c.verb == "screenshot") {
    std::string error;
    if (!host_.Screenshot(c.args[0], &error)) return Fail(c, error);
    return true;
  }
  std::string error;
  if (!host_.RunGameCommand(c, &error)) return Fail(c, error);
  return true;
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  if (status_ != Status::Running) return status_;
  // Comes before any new command, so a control pressed again in this frame has gone up first.
  for (const ControlRegistry::Control* control : releaseNextFrame_) {
    if (control->up) control->up();
  }
  releaseNextFrame_.clear();
  switch (waiting_) {
    case Waiting::None:
      break;
    case Waiting::Until:
      // The small slack absorbs rounding in the summed frame times, which could otherwise cost an
      // extra frame.
      if (world_.clock().unscaledTime + 1e-9 < waitUntil_) return status_;
      break;
    case Waiting::Frames:
      // For "frames 3" the count starts at 2: the frame after Execute is the first, the calls that
      // find 2 and 1 let two more run, and the one that finds 0 goes on.
      if (framesLeft_-- > 0) return status_;
      break;
    case Waiting::Control: {
      const ControlRegistry::Control* control = world_.controls().Find(waitControl_);
      bool ready = control && control->pressable && control->pressable();
      if (!ready) {
        // Looked at only when the control isn't ready, so one that becomes pressable right at the
        // deadline still passes.
        if (world_.clock().unscaledTime + 1e-9 >= waitUntil_) {
          Fail(*waitCommand_,
               "control " + ScriptEcho(waitControl_) + " did not become pressable in time");
        }
        return status_;
      }
      break;
    }
  }
  waiting_ = Waiting::None;
  while (next_ < commands_.size() && waiting_ == Waiting::None && status_ == Status::Running) {
    if (!Execute(commands_[next_++])) return status_;
  }
  // A wait at the very end of the script is honoured: the status stays Running until it is over.
  if (status_ == Status::Running && waiting_ == Waiting::None && next_ >= commands_.size()) {
    status_ = Status::Finished;
  }
  return status_;
}

}  // namespace platform
