#include "services/DG_FPS.h"

#include <cstdio>

#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "services/AnalyticsScript.h"
#include "services/ServiceHub.h"

namespace acorn {

void DG_FPS::Start() {
  platform::Prefs& prefs = world().prefs();
  if (!prefs.HasKey(kShownKey)) {
    ServiceHub* hub = ServiceHub::Of(world());
    prefs.SetInt(kShownKey, !hub || hub->settings.showFps ? 1 : 0);
  }
  debug = prefs.GetInt(kShownKey, 1) != 0;
  if (canvas) canvas->SetActive(fps_text, debug);
  StartRoutine(Sampling());
}

void DG_FPS::SetShown(bool shown) {
  debug = shown;
  if (canvas) canvas->SetActive(fps_text, shown);
  // the last rate counted at once, not a blank label until the next second
  if (shown && canvas) canvas->SetText(fps_text, Label(fps));
  platform::Prefs& prefs = world().prefs();
  prefs.SetInt(kShownKey, shown ? 1 : 0);
  prefs.Save();
}

std::string DG_FPS::Label(float fps) {
  if (!(fps > 0.0f)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(fps));
  return text;
}

void DG_FPS::Update() {
  const float frame = world().clock().unscaledDeltaTime;
  // A frame that took longer than a whole count is a load or a stall, not a rate: it starts
  // the count afresh instead of showing a figure made of it.
  if (frame >= kWindow) {
    windowTime = 0.0f;
    windowFrames = 0;
    return;
  }
  if (frame > 0.0f) {
    windowTime += frame;
    ++windowFrames;
  }
  if (windowTime < kWindow) return;
  fps = static_cast<float>(windowFrames) / windowTime;
  windowTime = 0.0f;
  windowFrames = 0;
  if (debug && canvas) canvas->SetText(fps_text, Label(fps));
}

// Game time stops while the game is paused, so paused minutes are not counted.
platform::Routine DG_FPS::Sampling() {
  for (;;) {
    co_await platform::Wait::Seconds(60.0f);
    PlayerManager* pm = Managers::playerManager.get();
    AnalyticsScript* stats = pm ? pm->analyticsScript.get() : nullptr;
    if (!stats) continue;
    stats->minsGame += 1.0f;
    ScreenState* wm = Managers::screen.get();
    IGameHud* hud = wm ? wm->Hud() : nullptr;
    if (!hud || !hud->HudShown()) continue;
    stats->fpsSummary += Sample(fps);
    stats->fpsCount += 1;
  }
}

}  // namespace acorn
