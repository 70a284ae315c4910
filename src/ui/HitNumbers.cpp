#include "ui/HitNumbers.h"

#include <cstdio>
#include <string>

#include "creatures/AIScript.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "ui/WindowManager.h"

namespace acorn {

std::string HitNumbers::Figure(int damage) {
  char text[16];
  std::snprintf(text, sizeof text, "-%d", damage);
  return text;
}

void HitNumbers::LateUpdate() {
  WindowManager* wm = windows.get();
  if (!wm || !wm->uiCanvas) return;
  platform::ui::Canvas& canvas = *wm->uiCanvas;
  sinceRefresh_ += world().clock().unscaledDeltaTime;
  if (sinceRefresh_ >= kRefresh) Refresh();
  for (Watched& w : watched_) {
    AIScript* animal = w.animal.get();
    if (!animal) continue;
    // a drop is a hit; a rise (healing, a new life) only moves the mark
    if (animal->curHealth < w.health)
      Launch(canvas, animal->transform().position(), w.health - animal->curHealth);
    w.health = animal->curHealth;
  }
  Fly(canvas, wm->Shown(wm->windowGameObj));
}

// The animals of the scenes now, each keeping the health last seen of it.
void HitNumbers::Refresh() {
  sinceRefresh_ = 0.0f;
  std::vector<Watched> fresh;
  for (AIScript* animal : world().FindObjectsOfType<AIScript>(true)) {
    int health = animal->curHealth;
    for (const Watched& w : watched_) {
      if (w.animal.get() == animal) health = w.health;
    }
    fresh.push_back({animal, health});
  }
  watched_ = std::move(fresh);
}

void HitNumbers::Launch(platform::ui::Canvas& canvas, const glm::vec3& from, int damage) {
  platform::ui::WidgetId slot = slots[static_cast<size_t>(next_)];
  flying_[static_cast<size_t>(next_)] = {from + glm::vec3(0.0f, kAbove, 0.0f), 0.0f};
  next_ = (next_ + 1) % kSlots;
  const std::string figure = Figure(damage);
  canvas.SetText(canvas.Find("Text", slot), figure);
  canvas.SetText(canvas.Find("Shadow", slot), figure);
}

void HitNumbers::Fly(platform::ui::Canvas& canvas, bool hud) {
  const platform::Camera* camera = platform::Camera::main(world());
  const platform::Screen& screen = platform::RenderSystem::Of(world()).screen;
  const float dt = world().clock().deltaTime;
  const float scale = canvas.ScaleFactor();
  for (int i = 0; i < kSlots; ++i) {
    Flying& f = flying_[static_cast<size_t>(i)];
    platform::ui::WidgetId slot = slots[static_cast<size_t>(i)];
    if (f.age < kLife) f.age += dt;
    bool shown = hud && camera && f.age < kLife;
    glm::vec3 s{0.0f};
    if (shown) {
      const float t = f.age / kLife;
      s = camera->WorldToScreenPoint(f.from + glm::vec3(0.0f, kRise * t, 0.0f), screen.width,
                                     screen.height);
      shown = s.z > 0.0f;  // in front of the camera
    }
    canvas.SetActive(slot, shown);
    if (!shown) continue;
    // The camera counts y up from the bottom, the canvas down from the top.
    glm::vec2 pixel{s.x, canvas.ScreenSize().y - s.y};
    canvas.SetAnchors(slot, {0.0f, 0.0f}, {0.0f, 0.0f});
    canvas.SetPosition(slot, scale > 0.0f ? pixel / scale : pixel);
    // full for the first half, then fading out; a pop in size as it appears
    const float t = f.age / kLife;
    canvas.SetGroupAlpha(slot, t < 0.5f ? 1.0f : 2.0f * (1.0f - t));
    const float pop = t < 0.15f ? 1.0f + (0.15f - t) * 3.0f : 1.0f;
    canvas.SetScale(slot, {pop, pop});
  }
}

}  // namespace acorn
