/*
 * Waits for a HOUSE_ENTER event while a routine keeps one HUD marker per house up to date. The
 * routine first waits for the HUD, then sizes the marker list from the player's houses and moves
 * the markers frame by frame. Both ways out, completion and Cancel, switch the markers off.
 */
#include "quests/FindHome.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "quests/QuestSpawner.h"
#include "world/House.h"

namespace acorn {

bool FindHome::IsSatisfies() {
  PlayerManager* player = Player();
  return player && !player->house;
}

void FindHome::OnInit() {
  StartRoutine(HouseMarkers());
}

void FindHome::EventAction(QuestEvent e, int, int) {
  if (e != QuestEvent::HOUSE_ENTER) return;
  curQuestProgress_ = neededQuestProgress_;
  if (QuestSpawner* spawner = Spawner()) spawner->SetProgressText("");
  ShowMarkersOff();
  // The marker routine has to stop here, or its next pass would switch the markers on again.
  StopAllRoutines();
  Complete(kReward);
}

// The markers are cleared first, because the base Cancel destroys this object.
void FindHome::Cancel() {
  ShowMarkersOff();
  QuestBase::Cancel();
}

// An unset hudActive callback counts as a HUD that isn't showing, so the routine keeps waiting.
bool FindHome::HudActive() const {
  QuestSpawner* spawner = Spawner();
  return spawner && spawner->links.hudActive && spawner->links.hudActive();
}

platform::Routine FindHome::HouseMarkers() {
  while (!HudActive())
    co_await platform::Wait::NextFrame();
  if (QuestSpawner* spawner = Spawner()) {
    PlayerManager* player = Player();
    spawner->hud.homeImages.assign(player ? player->houses.size() : 0, {});
    for (auto& marker : spawner->hud.homeImages)
      marker.enabled = true;
    spawner->hud.homeImagesVisible = true;
    spawner->HudChanged();
  }
  for (;;) {
    PlayerManager* player = Player();
    // Inside a house the markers are left as they were last placed.
    if (HudActive() && player && !player->insideHouse) PlaceMarkers();
    co_await platform::Wait::NextFrame();
  }
}

void FindHome::PlaceMarkers() {
  QuestSpawner* spawner = Spawner();
  PlayerManager* player = Player();
  if (!spawner || !player || !player->squirrel) return;
  platform::Camera* camera = platform::Camera::main(world());
  const platform::Screen& screen = platform::RenderSystem::Of(world()).screen;
  glm::vec3 at = player->squirrel->transform().position();
  glm::vec3 forward = player->squirrel->transform().forward();
  auto& markers = spawner->hud.homeImages;
  // Marker i belongs to house i. Both sizes are checked because the markers were sized once, at
  // the start, and the house list may have changed since.
  for (size_t i = 0; i < markers.size() && i < player->houses.size(); ++i) {
    House* house = player->houses[i].get();
    glm::vec3 toHouse = house ? house->transform().position() - at : glm::vec3(0.0f);
    // In front of the player: less than 90 degrees from where it looks.
    bool ahead = house && camera && glm::dot(forward, toHouse) > 0.0f;
    // Houses behind are hidden, since a point behind a camera has no meaningful place on the
    // screen.
    markers[i].enabled = ahead;
    if (!ahead) continue;
    glm::vec3 p =
        camera->WorldToScreenPoint(house->transform().position(), screen.width, screen.height);
    // Clamping keeps a house beyond the view marked at the screen's edge: x 2100 on a screen 1920
    // wide becomes 1920.
    markers[i].position = {std::clamp(p.x, 0.0f, static_cast<float>(screen.width)),
                           std::clamp(p.y, 0.0f, static_cast<float>(screen.height))};
  }
  spawner->HudChanged();
}

void FindHome::ShowMarkersOff() {
  QuestSpawner* spawner = Spawner();
  if (!spawner) return;
  spawner->hud.homeImagesVisible = true;
  for (auto& marker : spawner->hud.homeImages)
    marker.enabled = false;
  spawner->HudChanged();
}

}  // namespace acorn
