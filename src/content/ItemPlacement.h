#pragma once

#include <functional>

namespace platform {
class Scene;
}

namespace acorn {

// Height of the ground at (x, z), so placed things lie on it.
using GroundHeight = std::function<float(float x, float z)>;

// Puts the collectibles into a season forest: the items under "SlotToDrop", and the golden
// acorns under "GoldCorns" (summer) or the ice acorns under "IceCorns" with their snow heaps
// (winter). The same seed gives the same places.
void PlaceItems(platform::Scene& scene, bool summer, const GroundHeight& ground);

}  // namespace acorn
