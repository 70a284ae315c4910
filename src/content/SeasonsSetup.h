#pragma once

namespace platform {
class Scene;
}

namespace acorn {

class PlayerManager;
class SeasonManager;

// The season cycle's and the squirrel's warmth values as this game's forests want them.
void TuneSeasons(SeasonManager& seasons, PlayerManager& player);

// The winter forest's falling snow: an emitter that follows the squirrel, ahead and above it,
// snowing in spells and pauses. Needs the scene's "Squirrel".
void BuildSnowfall(platform::Scene& scene);

}  // namespace acorn
