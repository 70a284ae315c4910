/*
 * Runs the game's own script commands: moves the player to a named object, a house or the nearest
 * item, grants experience, and answers requests for a state dump or a screenshot. GameVerbs lists
 * the commands and RunGameCommand hands each to its method. A failure comes back as false with a
 * message in *error, and the player is moved only after the target has been found. Both goto-house
 * and goto-item settle the player's height through PlaceOnGround.
 */
#include "core/GameScriptHost.h"

#include <charconv>
#include <sstream>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/StateDump.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "world/House.h"
#include "world/ItemScript.h"

namespace acorn {

namespace {

bool ParseIndex(const std::string& text, size_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be digits. from_chars stops at the first other character, so "3a" leaves
  // ptr short of the end and fails, as do an empty text, "-1" and a number too large for size_t.
  // After "3a" out already holds 3, so callers read it only after true.
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseItemKind(const std::string& text, ItemResource& out) {
  struct Named {
    const char* name;
    ItemResource kind;
  };
  static constexpr Named kKinds[] = {{"BERRY", ItemResource::BERRY},
                                     {"MUSHROOM", ItemResource::MUSHROOM},
                                     {"CORN", ItemResource::CORN},
                                     {"BAD_FOOD", ItemResource::BAD_FOOD},
                                     {"BRANCH", ItemResource::BRANCH}};
  for (const Named& n : kKinds) {
    if (text == n.name) {
      out = n.kind;
      return true;
    }
  }
  return false;
}

// An item the player can walk into now: grown, with its trigger on.
bool Shown(const ItemScript& item) {
  if (item.state != ItemState::IDLE || !item.isActiveAndEnabled()) return false;
  if (!item.collider || !item.collider->isActiveAndEnabled()) return false;
  // An item without a mesh renderer still counts as shown; one whose renderer is switched off does
  // not.
  return !item.meshRenderer || item.meshRenderer->enabled();
}

// A house door or an item lies on the ground: its footing is looked for from just above it,
// under any perch or branch, and this far down.
constexpr float kSpotRise = 2.0f;
constexpr float kSpotDepth = 50.0f;

}  // namespace

std::vector<platform::ScriptVerb> GameScriptHost::GameVerbs() const {
  return {
      {"goto", 1, 1, {}}, {"goto-house", 1, 1, {0}}, {"goto-item", 1, 1, {}}, {"exp", 1, 1, {0}}};
}

platform::GameObject* GameScriptHost::FindByPath(const std::string& path) const {
  std::istringstream in(path);
  std::string part;
  std::getline(in, part, '/');
  platform::GameObject* object = world_.Find(part);
  while (object && std::getline(in, part, '/')) {
    size_t index = 0;
    // A segment of digits is a child index, not a name: "Houses/2/Door" takes child 2 of Houses,
    // then its child Door. The first segment is looked up by name alone.
    object = ParseIndex(part, index) ? object->child(index) : object->FindChild(part);
  }
  return object;
}

bool GameScriptHost::Goto(const std::string& path, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  platform::GameObject* target = FindByPath(path);
  if (!target) {
    *error = "goto: no object " + path;
    return false;
  }
  // The target's exact position is used, with no search for ground, so a target in mid-air puts
  // the player there too.
  pm->squirrel->transform().SetPosition(target->transform().position());
  return true;
}

void GameScriptHost::PlaceOnGround(platform::GameObject& player, glm::vec3 at) const {
  platform::RayHit hit;
  glm::vec3 from = at + glm::vec3(0.0f, kSpotRise, 0.0f);
  uint32_t ground =
      platform::LayerBit(platform::layers::kGround) | platform::LayerBit(platform::layers::kTrunks);
  // Triggers are skipped, so a trigger zone around the spot cannot stop the ray. It starts 2 above
  // the spot and runs 50 down, so footing is found as far as 48 below; with no hit the given
  // height stays.
  if (platform::PhysicsSystem::Of(world_).Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f),
                                                  kSpotDepth, hit, ground,
                                                  platform::QueryTriggers::Ignore))
    at.y = hit.point.y;
  player.transform().SetPosition(at);
}

bool GameScriptHost::GotoHouse(const std::string& text, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto-house: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  size_t index = 0;
  platform::GameObject* houses = world_.Find("Houses");
  platform::GameObject* object = houses && ParseIndex(text, index) ? houses->child(index) : nullptr;
  House* house = object ? object->GetComponent<House>() : nullptr;
  if (!house) {
    *error = "goto-house: no house " + text;
    return false;
  }
  auto* zone = object->GetComponent<platform::BoxCollider>();
  glm::vec3 centre = zone ? zone->center() : glm::vec3(0.0f);
  // The collider's centre is in the house's local space and needs the house's transform; without a
  // collider the house's own origin is used.
  PlaceOnGround(*pm->squirrel, object->transform().TransformPoint(centre));
  return true;
}

bool GameScriptHost::GotoItem(const std::string& text, std::string* error) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel) {
    *error = "goto-item: there is no player in scene " + world_.activeScene().name();
    return false;
  }
  ItemResource kind{};
  if (!ParseItemKind(text, kind)) {
    *error = "goto-item: no item kind " + text;
    return false;
  }
  glm::vec3 from = pm->squirrel->transform().position();
  const ItemScript* nearest = nullptr;
  float best = 0.0f;
  for (const ItemScript* item : world_.FindObjectsOfType<ItemScript>()) {
    if (item->itemId != kind || !Shown(*item)) continue;
    float d = glm::length(item->transform().position() - from);
    // The test of nearest lets the first candidate in while best is still 0. On a tie the earlier
    // item stays: distances 5, 3, 3 pick the second.
    if (nearest && d >= best) continue;
    nearest = item;
    best = d;
  }
  if (!nearest) {
    *error = "goto-item: no " + text + " is shown in scene " + world_.activeScene().name();
    return false;
  }
  PlaceOnGround(*pm->squirrel, nearest->transform().position());
  return true;
}

bool GameScriptHost::RunGameCommand(const platform::ScriptCommand& c, std::string* error) {
  if (c.verb == "goto") return Goto(c.args[0], error);
  if (c.verb == "goto-house") return GotoHouse(c.args[0], error);
  if (c.verb == "goto-item") return GotoItem(c.args[0], error);
  if (c.verb == "exp") {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm) {
      *error = "exp: no player manager";
      return false;
    }
    double amount = 0;
    platform::ParseScriptNumber(c.args[0], amount);
    // The cast drops the fraction, so 12.9 gains 12.
    pm->ExpGain(static_cast<int>(amount));
    return true;
  }
  *error = "unknown command: " + c.verb;
  return false;
}

std::string GameScriptHost::StateJson() {
  return StateDumpJson(world_);
}

bool GameScriptHost::Screenshot(const std::string& path, std::string* error) {
  if (!windowed_) {
    *error = "screenshot needs a window; this run is headless";
    return false;
  }
  // True means the request is recorded, not that a picture exists. A second request replaces a
  // path still pending.
  pendingScreenshot_ = path;
  return true;
}

}  // namespace acorn
