/*
 * Copies the chosen balance values into the season and warmth objects, and builds the winter snow
 * emitter. TuneSeasons writes values and creates nothing. BuildSnowfall sets up the particle
 * system first and then hands it, together with the squirrel, to the script on the same object.
 */
#include "content/SeasonsSetup.h"

#include <memory>

#include "content/ChosenValues.h"
#include "core/PlayerManager.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "world/SeasonManager.h"
#include "world/SnowflakesScript.h"

namespace acorn {

void TuneSeasons(SeasonManager& seasons, PlayerManager& player) {
  seasons.season_Interval_Min = {chosen::kSummerMinutes, chosen::kWinterMinutes};
  seasons.snowFlakesInterval_secs = chosen::kSnowSpellSeconds;
  FreezeStats& f = player.freezeStats;
  f.maxFreeze = chosen::kMaxFreeze;
  // The current value starts at the maximum, so both lines must use the same constant.
  f.curFreeze = chosen::kMaxFreeze;
  f.freezeIncInterval = chosen::kFreezeIncInterval;
  f.freezeIncValue = chosen::kFreezeIncValue;
  f.healthLostValue = chosen::kFreezeHealthLost;
  f.warmIncValue = chosen::kWarmIncValue;
  f.freezeForDrink = chosen::kFreezeForDrink;
  f.freezeForDigging = chosen::kFreezeForDigging;
}

void BuildSnowfall(platform::Scene& scene) {
  platform::GameObject* squirrel = scene.FindPath("Squirrel");
  platform::GameObject& object = scene.Create("Snowflakes");
  auto& snow = object.AddComponent<platform::ParticleSystem>();
  // The emitter doesn't start by itself; it stays still until something plays it.
  snow.playOnAwake = false;
  snow.loop = true;
  snow.emissionRate = chosen::kSnowFlakesPerSecond;
  snow.startLifetime = chosen::kSnowFlakeLifetime;
  snow.startSpeed = 0.3f;
  snow.startSize = 0.06f;
  snow.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
  // The same white with alpha 0, so a flake fades out over its life instead of vanishing at once.
  snow.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  snow.shapeRadius = chosen::kSnowAreaRadius;
  snow.gravity = {0.0f, -1.0f, 0.0f};
  snow.maxParticles = chosen::kSnowMaxFlakes;
  snow.material = std::make_shared<platform::Material>("Snowflake", platform::ShaderKind::Particle);
  auto& script = object.AddComponent<SnowflakesScript>();
  script.snow = &snow;
  script.target = squirrel;
}

}  // namespace acorn
