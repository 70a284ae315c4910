#pragma once

#include "content/GameContent.h"
#include "platform/core/Scene.h"

namespace acorn {

// The family's part of a season forest: in summer the wild mates under "wifes" (below the
// object tagged "AI"), the child figure "Squirrel_Child" with its seats, mouth slot and HUD
// anchors, the seat on the player's back; in both seasons the mate and the child at home in
// every house and the winter home marker "House_Family_Child".
void AddFamily(platform::Scene& scene, const GameContent& content, bool summer);

}  // namespace acorn
