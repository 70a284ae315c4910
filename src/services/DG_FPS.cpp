/*
 * Measures the frame rate in Update and feeds the play statistics from a separate routine once a
 * minute. The two share fps, which is computed even when the label is off because the samples need
 * it.
 */
#include "services/DG_FPS.h"

#include <cstdio>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "services/AnalyticsScript.h"
#include "services/ServiceHub.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"

namespace acorn {

void DG_FPS::Start() {
  if (ServiceHub* hub = ServiceHub::Of(world())) debug = hub->settings.showFps;
  if (canvas) canvas->SetActive(fps_text, debug);
  StartRoutine(Sampling());
}

void DG_FPS::Update() {
  const float frame = world().clock().unscaledDeltaTime;
  // Each frame moves the average a tenth of the way: from 0.020 s, one frame of 0.120 s gives
  // 0.030 s, so a single hitch shifts the rate only partly.
  deltaTime += (frame - deltaTime) * 0.1f;
  cooldown -= frame;
  if (cooldown > 0.0f) return;
  fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
  if (debug && canvas) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(fps));
    canvas->SetText(fps_text, text);
  }
  cooldown = 1.0f;
}

// Game time stops while the game is paused, so paused minutes are not counted.
platform::Routine DG_FPS::Sampling() {
  for (;;) {
    co_await platform::Wait::Seconds(60.0f);
    PlayerManager* pm = Managers::playerManager.get();
    AnalyticsScript* stats = pm ? pm->analyticsScript.get() : nullptr;
    if (!stats) continue;
    stats->minsGame += 1.0f;
    WindowManager* wm = Managers::windowManager.get();
    WindowGame* hud = wm ? wm->windowGame.get() : nullptr;
    // The minute is already counted; only the rate sample needs the HUD on screen. Hence fpsCount
    // can be lower than minsGame.
    if (!hud || !hud->IsShown()) continue;
    stats->fpsSummary += Sample(fps);
    stats->fpsCount += 1;
  }
}

}  // namespace acorn
