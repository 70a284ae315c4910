/*
 * Keeps an on-screen marker over the nearest wild mate. A scene-load handler records the scene
 * name and, in "Main", collects the mates and the player. Each Update first checks the general
 * conditions, then picks the nearest mate at intervals, and finally tests direction and distance
 * before placing the image. The helpers that use nearestWife or playerGO don't check them for
 * null, so they rely on the early returns in Update.
 */
#include "family/NearWifeIcon.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "family/OutsideWife.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace acorn {

namespace {

constexpr float kAboveHead = 2.0f;

}  // namespace

platform::ui::Canvas* NearWifeIcon::Canvas() const {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->uiCanvas : nullptr;
}

void NearWifeIcon::InitializeUI() {
  platform::Ref<NearWifeIcon> self(this);
  // The handler runs on later scene loads, so it tests its reference to the component before using
  // it.
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (!self) return;
    self->curScene = scene.name();
    if (scene.name() == "Main") self->GetObjs();
  });
}

void NearWifeIcon::GetObjs() {
  wildWifes.clear();
  // Clearing the target makes the next search run at once, whatever the cooldown says.
  nearestWife = nullptr;
  recalcCooldown = 0.0f;
  if (platform::GameObject* ai = world().FindWithTag("AI")) {
    for (OutsideWife* wife : ai->GetComponentsInChildren<OutsideWife>(true))
      wildWifes.emplace_back(wife);
  }
  playerGO = world().FindWithTag("Player");
}

bool NearWifeIcon::IsPlayerInHole() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->insideHouse;
}

bool NearWifeIcon::HaveWife() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->haveWife;
}

bool NearWifeIcon::IsMustShow() const {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || HaveWife() || curScene != "Main" || !playerGO || IsPlayerInHole()) return false;
  if (wildWifes.empty()) return false;
  return pm->level >= pm->levelRequiredForWife;
}

void NearWifeIcon::Update() {
  if (!IsMustShow()) {
    SetState(false);
    return;
  }
  SetState(true);
  // The cooldown counts up to recalcInterval. Between searches curDistToWife keeps its last value,
  // while direction and screen position are worked out every frame.
  if (recalcCooldown < recalcInterval && nearestWife) {
    recalcCooldown += world().clock().deltaTime;
  } else {
    recalcCooldown = 0.0f;
    GetNearestWife();
  }
  if (!nearestWife) {
    SetState(false);
    return;
  }
  CheckImgState(curDistToWife);
  if (Shown()) CorrectImgPos();
}

void NearWifeIcon::GetNearestWife() {
  nearestWife = nullptr;
  float best = std::numeric_limits<float>::max();
  glm::vec3 from = playerGO->transform().position();
  for (const auto& wife : wildWifes) {
    if (!wife) continue;
    float d = glm::length(wife->transform().position() - from);
    if (d < best) {
      best = d;
      nearestWife = &wife->gameObject();
    }
  }
  // With no mate left this is the largest float and nearestWife is null, so Update returns before
  // using the distance.
  curDistToWife = best;
}

bool NearWifeIcon::IsImgAngleCorrect() const {
  glm::vec3 to = nearestWife->transform().position() - playerGO->transform().position();
  // Normalizing a zero-length vector would give NaN, so a mate at the player's own position counts
  // as not ahead.
  if (glm::dot(to, to) < 1e-12f) return false;
  glm::vec3 forward = playerGO->transform().forward();
  // Below 90 degrees: the mate lies in the half of the world in front of the player.
  return glm::dot(glm::normalize(to), forward) > 0.0f;
}

bool NearWifeIcon::IsImgDistCorrect(float dist) const {
  return iconDisableDist < dist;
}

void NearWifeIcon::CheckImgState(float dist) {
  bool visible = IsImgAngleCorrect() && IsImgDistCorrect(dist);
  if (visible != Shown()) SetState(visible);
}

void NearWifeIcon::CorrectImgPos() {
  platform::ui::Canvas* c = Canvas();
  platform::Camera* camera = platform::Camera::main(world());
  if (!c || !camera) return;
  glm::vec3 head = nearestWife->transform().position() + glm::vec3(0.0f, kAboveHead, 0.0f);
  glm::vec3 p = camera->WorldToScreenPoint(head);
  glm::vec2 screen = c->ScreenSize();
  // A mate outside the view keeps its marker at the screen edge: on a 1080-pixel-high screen, y =
  // 1200 is clamped to 1080 and flipped to 0, the top.
  glm::vec2 pixel{std::clamp(p.x, 0.0f, screen.x), std::clamp(p.y, 0.0f, screen.y)};
  // The camera counts y up from the bottom, the canvas down from the top.
  pixel.y = screen.y - pixel.y;
  float scale = c->ScaleFactor();
  c->SetAnchors(img, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Canvas units are pixels over the scale: pixel 960 at scale 2 becomes 480. A zero scale skips
  // the division.
  c->SetPosition(img, scale > 0.0f ? pixel / scale : pixel);
}

bool NearWifeIcon::Shown() const {
  platform::ui::Canvas* c = Canvas();
  return c && c->ActiveSelf(img);
}

void NearWifeIcon::SetState(bool enabled) {
  platform::ui::Canvas* c = Canvas();
  if (c && c->Valid(img) && c->ActiveSelf(img) != enabled) c->SetActive(img, enabled);
}

}  // namespace acorn
