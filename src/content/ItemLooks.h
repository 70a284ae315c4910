#pragma once

namespace platform {
class Scene;
}

namespace acorn {

class GameContent;

// Gives the pickups of a season forest their bodies: each item, golden and ice acorn a child
// "Model" drawing its kind's mesh, the acorns their glow, each snow heap its snow. The item
// scripts find these renderers when they start.
void DressItems(platform::Scene& scene, const GameContent& content);

}  // namespace acorn
