#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "content/ForestBuilder.h"
#include "content/GameContent.h"
#include "core/GameTypes.h"
#include "platform/core/Scene.h"

namespace acorn {

// Puts the animals into a season forest under "Creatures", each with its own way-point parent
// under "CreatureWayPoints": mice, snakes (summer only), squirrels, wolves and badgers, with the
// values of their kind. Wolves and snakes keep away from the player's start, the house doors, the
// mates and the berry nearest the start. Needs the forest's navigation mesh and its items.
void BuildCreatures(platform::Scene& scene, const GameContent& content, ForestSeason season);

// One more animal of `kind` on the mesh near `near`, with its own patrol (null when no mesh is
// there).
platform::GameObject* AddCreature(platform::Scene& scene, const GameContent& content, AIid kind,
                                  const glm::vec3& near, uint32_t seed);

// The places a dangerous animal keeps away from, as the scene has them now.
std::vector<glm::vec3> CreatureKeepAwaySpots(platform::Scene& scene, const GameContent& content);

}  // namespace acorn
