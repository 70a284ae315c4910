#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {

// Where a frame's time goes, for the frame bench (ACORN_FRAME_PHASES=1 in the environment). Each
// Mark waits for the GL to finish what it was given, so the time since the last mark is the
// phase's own: the wait itself slows the frame, which is why this is off unless asked for.
// ACORN_FRAME_PHASES=cpu measures only the processor time per frame, without the waits.
class FramePhases {
 public:
  // The world's opaque surfaces are split by program: lean (plain solid ones), ground, cutout
  // (leaves, crowns, cover) and sky (the dome and the contact shadows laid over the ground).
  enum Phase {
    Step,
    Feed,
    Clear,
    Shadows,
    Skinned,
    Lean,
    Ground,
    Cutout,
    Sky,
    Full,
    Sprites,
    Ui,
    Present,
    kCount
  };

  // On when the environment asks for it.
  static bool Wanted();
  FramePhases();

  // Starts a frame; `counted` says whether the frame before it is one the bench counts.
  void BeginFrame(bool counted);
  void Mark(Phase phase);
  // One line per phase: median and mean milliseconds over the frames counted, then the processor
  // time per frame.
  std::string Report();

 private:
  bool waits_ = true;
  double last_ = 0.0;
  // The process's processor time (every thread: the rasteriser's too) over the counted frames:
  // on a busy machine it says more than the clock does.
  double cpuStartMs_ = -1.0;
  double mainStartMs_ = 0.0;  // this thread's own share: the world, the feeder, the GL's front
  int counted_ = 0;
  std::array<double, kCount> frame_{};
  std::array<std::vector<double>, kCount> ms_;
};

}  // namespace platform
