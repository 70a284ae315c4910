/*
 * Requests an interstitial advert when enabled, or, with a valid watched widget, each time Update
 * sees that widget go from hidden to visible.
 */
#include "services/ShowAD.h"

#include "platform/core/World.h"
#include "services/AdEventUtils.h"

namespace acorn {

void ShowAD::OnEnable() {
  if (canvas && canvas->Valid(watched)) return;
  AdEventUtils::ShowInterstitialAd(world());
}

void ShowAD::Update() {
  if (!canvas || !canvas->Valid(watched)) return;
  bool shown = canvas->ActiveInHierarchy(watched);
  if (shown && !wasShown_) AdEventUtils::ShowInterstitialAd(world());
  wasShown_ = shown;
}

}  // namespace acorn
