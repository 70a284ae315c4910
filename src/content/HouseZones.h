#pragma once

namespace platform {
class Scene;
}

namespace acorn {

class PlayerManager;
class WindowManager;

// The house values the forest's makers choose for the player manager (how much the food heap
// feeds per unit), and the HUD's refresh of the player's house after a block screen.
void ConnectHouses(PlayerManager& player, WindowManager& windows);

// Makes the forest's houses and zones work: each house is bound to the parts the forest made
// for it (the spots outside and inside, its food heap on its own material, the nest, the mate
// and the child at home) and given its capacities, its exit and nest zones their scripts; the
// ponds get their drinking zones; a few explore regions are marked out; the sleep's letters
// are hung over the squirrel.
void AddHouseZones(platform::Scene& scene);

}  // namespace acorn
