#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// The frame-rate meter: a smoothed frame time on a debug label, and one sample a minute of play
// for the statistics.
class DG_FPS : public platform::Component {
 public:
  float deltaTime = 0.0f;  // smoothed frame time, seconds
  float cooldown = 0.0f;   // seconds to the next label update
  float fps = 0.0f;
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId fps_text = platform::ui::kNoWidget;
  bool debug = true;  // show the rate on the label (the settings' switch hides it)

  // The player's choice in the preferences (1 shown, 0 hidden). Until there is one, the
  // services' "show-fps" gives the first start's choice, which is then kept.
  static constexpr const char* kShownKey = "ShowFps";

  void Start() override;
  void Update() override;
  // Shows or hides the label at once and keeps the choice for the next starts.
  void SetShown(bool shown);
  // The sample the statistics take of a frame rate: never above 60.
  static float Sample(float fps) { return fps < 60.0f ? fps : 60.0f; }

 private:
  platform::Routine Sampling();
};

}  // namespace acorn
