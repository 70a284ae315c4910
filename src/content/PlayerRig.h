#pragma once

namespace platform {
class Scene;
}

namespace acorn {

// Puts the squirrel together in a season scene: its walking capsule and reach, movement,
// surface alignment and actions, the poses, the body and the gliding wings, the effects, the
// camera target, the follow camera on "Main Camera" and the facing of the scene's markers.
// Uses the scene's "Squirrel" and "Main Camera" when they exist, else makes them.
void BuildPlayerRig(platform::Scene& scene, bool summer);

}  // namespace acorn
