#pragma once

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace acorn {

// True when the collider belongs to the player's squirrel (its body volume or any part of it);
// zones and pickups ignore every other body.
bool IsPlayerBody(const platform::Collider& collider);
// The player's squirrel in the loaded season scene, or null.
platform::GameObject* PlayerObject();

}  // namespace acorn
