#include "world/HouseRoom.h"

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "player/PlayerScript.h"
#include "world/House.h"

namespace acorn {

namespace {
// Half a body above the floor or below the ceiling still counts as in the room; a body that
// far under the floor or over the top is not in it.
constexpr float kHeightMargin = 0.3f;
}  // namespace

void HouseRoom::Start() {
  house_ = GetComponent<House>();
}

bool HouseRoom::InRoom(const glm::vec3& point) const {
  glm::vec3 local = transform().InverseTransformPoint(point);
  float fromAxis = glm::length(glm::vec2(local.x, local.z));
  return fromAxis < radius && local.y > floor - kHeightMargin && local.y < top;
}

bool HouseRoom::OutOfTrunk(const glm::vec3& point) const {
  glm::vec3 local = transform().InverseTransformPoint(point);
  float fromAxis = glm::length(glm::vec2(local.x, local.z));
  return fromAxis > outside || local.y < floor - kHeightMargin || local.y > top + kHeightMargin;
}

void HouseRoom::FixedUpdate() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!house_ || radius <= 0.0f || !pm || !pm->squirrel || !pm->playerScript) return;
  glm::vec3 body = pm->squirrel->transform().position();
  bool ours = pm->house.get() == house_;
  if (pm->insideHouse && ours && OutOfTrunk(body)) {
    pm->playerScript->LeaveHouse(false);  // already outside: it stays where it went
    return;
  }
  if (!pm->insideHouse && InRoom(body)) pm->playerScript->EnterHouse(*house_);
}

}  // namespace acorn
