/*
 * Chooses which publisher buttons a store's build shows and connects them to the package.
 * AutoTester holds the store name and variant, taken from the hub's settings in Awake or replaced
 * through SetData. APKManager turns that pair into a four-bit mask and switches its buttons by it,
 * either when SetData asks or when its panel comes into view. Calls into the package run guarded,
 * so one that throws does not stop the steps after it.
 */
#include "services/PublisherPanel.h"

#include "platform/core/World.h"
#include "platform/ui/WidgetControls.h"
#include "services/AdEventUtils.h"
#include "services/Button3.h"
#include "services/ServiceHub.h"

namespace acorn {

// ---------------------------------------------------------------- AutoTester

void AutoTester::Awake() {
  ServiceHub* hub = ServiceHub::Of(world());
  if (!hub) return;
  // A package assigned beforehand is kept.
  if (!package) package = hub->package;
  platform = hub->settings.storePlatform;
  isRongYao = hub->settings.isRongYao;
}

void AutoTester::Start() {
  if (!package) return;
  AdEventUtils::Guarded(world(), "SetPlatform", [this] { package->SetPlatform(platform); });
}

void AutoTester::SetData(const std::string& p, bool rongYao) {
  platform = p;
  isRongYao = rongYao;
  if (package) {
    // The platform is set before Initialise, and each call has its own guard, so a failure in the
    // first still lets the second run.
    AdEventUtils::Guarded(world(), "SetPlatform", [this] { package->SetPlatform(platform); });
    AdEventUtils::Guarded(world(), "Initialise", [this] { package->Initialise(); });
  }
  AdEventUtils::Guarded(world(), "ApplyMask", [this] {
    if (APKManager* panel = world().FindObjectOfType<APKManager>(true))
      panel->ApplyMask(platform, isRongYao);
  });
}

// ---------------------------------------------------------------- APKManager

std::optional<int> APKManager::MaskFor(const std::string& platform, bool isRongYao) {
  // Names must match exactly, including case, and isRongYao matters only in this branch.
  if (platform == "Huawei") return isRongYao ? 8 : 9;
  if (platform == "Oppo") return 14;
  if (platform == "Vivo") return 12;
  if (platform == "Xiaomi") return 8;
  return std::nullopt;
}

void APKManager::ApplyMask(const std::string& platform, bool isRongYao) {
  // An unknown platform is logged and leaves the buttons as they were.
  std::optional<int> mask = MaskFor(platform, isRongYao);
  if (!mask) {
    world().log().Write("不支持自动设置的平台 :" + platform);
    return;
  }
  if (!canvas) return;
  // One bit per button: 8 privacy, 4 service, 2 more, 1 clean. A mask of 14 is 8 + 4 + 2 and hides
  // only clean; 9 is 8 + 1 and shows privacy and clean.
  canvas->SetActive(privacy, (*mask & 8) != 0);
  canvas->SetActive(service, (*mask & 4) != 0);
  canvas->SetActive(more, (*mask & 2) != 0);
  canvas->SetActive(clean, (*mask & 1) != 0);
}

void APKManager::Bind() {
  if (!canvas) return;
  struct Entry {
    platform::ui::WidgetId widget;
    const char* control;
    const char* call;
    void (platform::PublisherServices::*fn)();
  };
  const Entry entries[] = {
      {privacy, "APKManager.Privacy", "OpenPrivacyPolicy",
       &platform::PublisherServices::OpenPrivacyPolicy},
      {service, "APKManager.Service", "OpenCustomerService",
       &platform::PublisherServices::OpenCustomerService},
      {more, "APKManager.More", "OpenMoreGames", &platform::PublisherServices::OpenMoreGames},
      {clean, "APKManager.Clean", "CleanPackageData",
       &platform::PublisherServices::CleanPackageData},
  };
  for (const Entry& e : entries) {
    if (!canvas->Valid(e.widget)) continue;
    // a button that is one of the panel's three links has its handler already
    if (links && links->Carries(e.widget)) continue;
    auto fn = e.fn;
    const char* call = e.call;
    canvas->AddClickListener(
        e.widget, [this, call, fn] { AdEventUtils::OpenPage(world(), package.get(), call, fn); });
    platform::ui::AddWidgetControl(world().controls(), e.control, *canvas, e.widget);
  }
}

// Each time the panel comes into view it shows the buttons of the build's store.
void APKManager::Update() {
  bool shown = canvas && canvas->ActiveInHierarchy(panel);
  // Acts only on the change from hidden to shown, so the mask is not applied again on every frame.
  if (shown && !wasShown_) {
    ServiceHub* hub = ServiceHub::Of(world());
    AutoTester* tester = hub ? hub->GetComponent<AutoTester>() : nullptr;
    if (tester) ApplyMask(tester->platform, tester->isRongYao);
  }
  // Recorded on every frame, so that hiding the panel arms the next showing.
  wasShown_ = shown;
}

}  // namespace acorn
