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
  cooldown = 0.0f;  // the label shows a rate on the next frame, not a stale one
  platform::Prefs& prefs = world().prefs();
  prefs.SetInt(kShownKey, shown ? 1 : 0);
  prefs.Save();
}

void DG_FPS::Update() {
  const float frame = world().clock().unscaledDeltaTime;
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
    ScreenState* wm = Managers::screen.get();
    IGameHud* hud = wm ? wm->Hud() : nullptr;
    if (!hud || !hud->HudShown()) continue;
    stats->fpsSummary += Sample(fps);
    stats->fpsCount += 1;
  }
}

}  // namespace acorn
