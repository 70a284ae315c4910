#include "content/ServicesSetup.h"

#include "content/ChosenValues.h"
#include "content/ui/WidgetKit.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "services/AdScript.h"
#include "services/AnalyticsScript.h"
#include "services/DG_FPS.h"
#include "services/ServiceHub.h"
#include "ui/UICanvas.h"
#include "ui/WindowManager.h"

namespace acorn {

namespace {

void TuneAds(AdScript& ads) {
  ads.spawnInterval = chosen::kAdSpawnInterval;
  ads.blockInterval = chosen::kAdBlockInterval;
}

// The frame-rate label, bottom left over everything; hidden unless the settings show it.
void BuildFpsLabel(platform::GameObject& canvasObject, AnalyticsScript& stats) {
  UICanvas* ui = canvasObject.GetComponent<UICanvas>();
  if (!ui) return;
  platform::ui::Canvas& c = ui->canvas();
  WidgetKit k(c);
  platform::ui::WidgetId label =
      k.Text("FpsLabel", c.Root(), "", 26, {0, 1}, {12, -8}, {200, 40}, platform::ui::HAlign::Left);
  c.SetColor(label, {1.0f, 1.0f, 0.4f, 1.0f});
  auto& fps = canvasObject.CreateChild("DG_FPS").AddComponent<DG_FPS>();
  fps.canvas = &c;
  fps.fps_text = label;
  stats.fpsScript = &fps;
}

}  // namespace

void BuildServices(platform::GameObject& managers, platform::GameObject& canvas,
                   PlayerManager& player, WindowManager& windows) {
  (void)windows;
  managers.CreateChild("ServiceHub").AddComponent<ServiceHub>();
  platform::GameObject& playerObject = player.gameObject();
  player.adScript = &playerObject.AddComponent<AdScript>();
  TuneAds(*player.adScript);
  player.analyticsScript = &playerObject.AddComponent<AnalyticsScript>();
  BuildFpsLabel(canvas, *player.analyticsScript);
}

}  // namespace acorn
