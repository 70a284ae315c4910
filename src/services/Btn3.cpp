#include "services/Btn3.h"

#include "core/Managers.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/ui/WidgetControls.h"

namespace acorn {

void Btn3::Bind() {
  if (!canvas) return;
  struct Entry {
    platform::ui::WidgetId widget;
    const char* control;
    void (Btn3::*action)();
  };
  const Entry entries[] = {{yinsi, "Btn3.yinsi", &Btn3::ShowAgree},
                           {agreeButton, "Btn3.Agree", &Btn3::Accept},
                           {closeButton, "Btn3.Close", &Btn3::Close}};
  for (const Entry& e : entries) {
    if (!canvas->Valid(e.widget)) continue;
    auto action = e.action;
    canvas->AddClickListener(e.widget, [this, action] {
      Click();
      (this->*action)();
    });
    platform::ui::AddWidgetControl(world().controls(), e.control, *canvas, e.widget);
  }
}

// Asked once a run, and only until accepted: a player who closed the panel without accepting
// meets it again at the next start.
void Btn3::Update() {
  if (asked_ || !askBeforePlay || !canvas || !canvas->Valid(askOnShowOf)) return;
  if (!canvas->ActiveInHierarchy(askOnShowOf)) return;
  asked_ = true;
  if (!Agreed()) ShowAgree();
}

void Btn3::ShowAgree() {
  if (canvas && canvas->Valid(agree)) canvas->SetActive(agree, true);
}

void Btn3::Accept() {
  world().prefs().SetInt(kAgreedKey, 1);
  // kept at once: consent given is not asked again after a crash
  world().prefs().Save();
  Close();
}

void Btn3::Close() {
  if (canvas && canvas->Valid(agree)) canvas->SetActive(agree, false);
}

bool Btn3::AgreeShown() const {
  return canvas && canvas->Valid(agree) && canvas->ActiveInHierarchy(agree);
}

bool Btn3::Agreed() const {
  return world().prefs().GetInt(kAgreedKey, 0) == 1;
}

void Btn3::Click() {
  if (SoundManager* sound = Managers::soundManager.get())
    sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

}  // namespace acorn
