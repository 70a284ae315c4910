#pragma once

#include <array>
#include <vector>

#include "content/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace acorn {

enum class ForestSeason { Summer, Winter };

// The squirrel's objects as the forest makes them: named, placed and empty, for the player's
// rig to fill with its controller, renderers, animator and scripts.
struct SquirrelObjects {
  platform::GameObject* squirrel = nullptr;      // "Squirrel", tag "Player", layer 0
  platform::GameObject* body = nullptr;          // "PlayerBody"
  platform::GameObject* wings = nullptr;         // "wings"
  platform::GameObject* slotToPick = nullptr;    // "SlotToPick"
  platform::GameObject* center = nullptr;        // "BodyCenter": origin of the probes
  std::vector<platform::GameObject*> probes;     // "Probe*": front, back, left, right, below
  platform::GameObject* cameraTarget = nullptr;  // "CameraTarget"
  // "LevelParticle", "PoisonParticle", "GoldCornParticle", "QuestParticle",
  // "DiggingParticle", "IceCornParticle", each with a stopped particle system.
  std::array<platform::GameObject*, 6> particles{};
};

// One house as the forest makes it, for the house logic to bind.
struct HouseObjects {
  platform::GameObject* house = nullptr;      // "House": the entrance zone's trigger
  platform::GameObject* exitSpot = nullptr;   // "HouseExit": outside, where leaving puts you
  platform::GameObject* exitZone = nullptr;   // "ExitZone": trigger inside the room
  platform::GameObject* enterSpot = nullptr;  // "HouseEnter": inside the exit zone
  platform::GameObject* nestZone = nullptr;   // "NestZone": trigger round the nest
  platform::GameObject* nest = nullptr;       // "Nest": its renderer is off until a nest is built
  platform::GameObject* foodHeap = nullptr;   // "FoodHeap": own material instance, hidden
  platform::GameObject* wife = nullptr;       // "Wife": the mate at home, hidden
  platform::GameObject* kid = nullptr;        // "Kid": the child at home, hidden
};

struct ForestObjects {
  platform::GameObject* camera = nullptr;  // "Main Camera"
  platform::GameObject* sun = nullptr;
  platform::GameObject* terrain = nullptr;
  SquirrelObjects squirrel;
  std::vector<HouseObjects> houses;
  std::vector<platform::GameObject*> waters;  // "Water" trigger zones on the ponds
};

// Builds a season's forest into a scene from the prepared content: ground, ponds, trees, rocks,
// the five houses, sun, mist, the main camera and the squirrel's named objects.
ForestObjects BuildForest(platform::Scene& scene, const GameContent& content, ForestSeason season);

// The main camera every scene has: tag "MainCamera", a camera and the sound manager's source.
platform::GameObject& CreateMainCamera(platform::Scene& scene);

}  // namespace acorn
