/*
 * Checks at each physics step that the object is over the terrain and not too far below its
 * surface, and moves it back otherwise. The terrain is looked up once at the start, and its height
 * is interpolated from the height grid.
 */
#include "player/GroundRescue.h"

#include <algorithm>
#include <cmath>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/House.h"

namespace acorn {

void GroundRescue::Start() {
  terrainObject_ = world().Find("TerrainCollider");
  terrain_ = terrainObject_ ? terrainObject_->GetComponent<platform::TerrainCollider>() : nullptr;
}

bool GroundRescue::GroundAt(float x, float z, float& height) const {
  if (!terrain_ || !terrainObject_ || !terrain_->data()) return false;
  const platform::HeightfieldData& field = *terrain_->data();
  if (field.columns < 2 || field.rows < 2 || field.cellSize <= 0.0f) return false;
  glm::vec3 corner = terrainObject_->transform().position();
  float u = (x - corner.x) / field.cellSize, v = (z - corner.z) / field.cellSize;
  // Written as a negated "inside" test so that a NaN coordinate also counts as off the terrain.
  if (!(u >= 0.0f && v >= 0.0f && u <= field.columns - 1 && v <= field.rows - 1)) return false;
  // On the far edge the last cell is used: with 5 columns, u = 4 gives c = 3 and fu = 1, so c + 1
  // stays in the grid.
  int c = std::min(static_cast<int>(u), field.columns - 2);
  int r = std::min(static_cast<int>(v), field.rows - 2);
  float fu = u - c, fv = v - r;
  // Interpolates along x on both rows of the cell, then between those two results along z.
  float near = field.Height(c, r) + (field.Height(c + 1, r) - field.Height(c, r)) * fu;
  float far = field.Height(c, r + 1) + (field.Height(c + 1, r + 1) - field.Height(c, r + 1)) * fu;
  height = corner.y + near + (far - near) * fv;
  return true;
}

void GroundRescue::FixedUpdate() {
  // Without a terrain GroundAt is false everywhere, which would trigger a rescue at every step.
  if (!terrain_) return;
  glm::vec3 p = transform().position();
  float ground = 0.0f;
  bool onTerrain = GroundAt(p.x, p.z, ground);
  if (onTerrain && p.y >= ground - margin) return;
  Rescue();
}

void GroundRescue::Rescue() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return;
  // The speed gathered in the fall must not carry on at the new place.
  if (PlayerMove* move = GetComponent<PlayerMove>()) move->_vertSpeed = 0.0f;
  House* house = pm->house.get();
  // Leaving the house is the way to its exit spot, and keeps `insideHouse` true to the place.
  if (house && pm->insideHouse && pm->playerScript) {
    pm->playerScript->LeaveHouse();
    return;
  }
  // A house without an exit object falls back to the start spot too.
  platform::GameObject* exit = house ? house->houseExit.get() : nullptr;
  transform().SetPosition(exit ? exit->transform().position() : pm->playerStartPos);
}

}  // namespace acorn
