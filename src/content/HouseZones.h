#pragma once

namespace platform {
class Scene;
}

namespace acorn {

class PlayerManager;

// The house values the forest's makers choose for the player manager: how much the food heap
// feeds per unit.
void ChooseHouseValues(PlayerManager& player);

// Makes the forest's houses and zones work: each house gets its entrance zone, the spots
// outside and inside, the exit and nest zones, its food heap with its own material, the nest,
// the mate and the child at home and its capacities; the ponds get their drinking zones; a few
// explore regions are marked out. Parts the forest already made are used as they are.
void AddHouseZones(platform::Scene& scene);

}  // namespace acorn
