#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// The frame-rate meter: the frames counted over each second on a debug label, and one sample a
// minute of play for the statistics. The label stays blank until a first whole second has been
// counted, so the first frames never show a rate made of one frame's time.
class DG_FPS : public platform::Component {
 public:
  static constexpr float kWindow = 1.0f;  // seconds counted for one rate
  float windowTime = 0.0f;                // seconds counted towards the next rate
  int windowFrames = 0;
  float fps = 0.0f;  // the last rate counted; 0 until there is one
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
  // The label's text for a rate: one decimal, blank while no rate has been counted.
  static std::string Label(float fps);
  // The sample the statistics take of a frame rate: never above 60.
  static float Sample(float fps) { return fps < 60.0f ? fps : 60.0f; }

 private:
  platform::Routine Sampling();
};

}  // namespace acorn
