#include "content/CreatureSetup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ChosenValues.h"
#include "content/GameContent.h"
#include "content/SquirrelEffects.h"
#include "content/animals/AnimalGenerator.h"
#include "content/animals/AnimalRig.h"
#include "creatures/AIScript.h"
#include "creatures/WayPoint.h"
#include "family/OutsideWife.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/ItemScript.h"

// Index:
//   bodies        the five kinds' meshes
//   animator      the creature states and their transitions
//   placing       spawn spots, way points, keeping dangerous kinds away from the start
//   BuildCreatures

namespace acorn {

namespace {

using platform::GameObject;

// The rival is not named "Squirrel": the player's object is found by that name.
constexpr const char* kNames[5] = {"Mouse", "Snake", "WildSquirrel", "Wolf", "Badger"};

// skinned bodies

// The generator's animals at life size are smaller than the game's squirrel reads them next to
// it; each kind is drawn a little larger so it reads at play distance (the mouse stays well
// below the squirrel's size, the wolf well above it).
constexpr float kBodyScale[5] = {3.8f, 2.0f, 1.0f, 1.15f, 1.2f};

// Sparks fly where an animal is hit, at about its middle.
void AddHitSparks(GameObject& animal, AIScript& ai, float size) {
  GameObject& at = animal.CreateChild("HitSparks");
  at.transform().SetLocalPosition({0.0f, std::max(size, 0.1f), 0.0f});
  auto& sparks = at.AddComponent<platform::ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.loop = false;
  sparks.emissionRate = 0.0f;
  sparks.startLifetime = 0.5f;
  sparks.startSpeed = 3.0f;
  sparks.startSize = 0.1f;
  sparks.shapeRadius = 0.1f;
  sparks.gravity = {0.0f, -6.0f, 0.0f};
  sparks.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
  sparks.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
  auto& hits = animal.AddComponent<HitSparks>();
  hits.sparks = &sparks;
  platform::Ref<AIScript> fighter = &ai;
  hits.health = [fighter] { return fighter ? fighter->curHealth : 0; };
}

AnimalDescription Description(AIid kind) {
  AnimalDescription d;
  switch (kind) {
    case AIid::MOUSE:
      d = AnimalGenerator::Mouse();
      break;
    case AIid::SNAKE:
      d = AnimalGenerator::Snake();
      break;
    case AIid::SQUIRREL:
      d = AnimalGenerator::RivalSquirrel();
      break;
    case AIid::WOLF:
      d = AnimalGenerator::Wolf();
      break;
    case AIid::BADGER:
      d = AnimalGenerator::Badger();
      break;
  }
  // Near the player an animal shows a round body (a coarser one turns round shapes into boxes)
  // at three quarters of the player's detail; the distant ones draw the low-detail body, so
  // twenty animals still cost little.
  d.detail = 0.75f;
  float k = kBodyScale[ToInt(kind)];
  for (float* length :
       {&d.bodyLength, &d.bodyWidth, &d.bodyHeight, &d.headSize, &d.snoutLength, &d.legLength,
        &d.legThickness, &d.neckLength, &d.earSize, &d.tailLength, &d.tailThickness})
    *length *= k;
  return d;
}

// Each kind's skeleton, clips, skinned mesh and fur, made once per run and shared by every
// animal of the kind.
const AnimalLook& Look(const GameContent& content, AIid kind) {
  return content.Look(std::string("creature_") + kNames[ToInt(kind)], [kind] {
    AnimalDescription d = Description(kind);
    AnimalLook look;
    look.assets = AnimalAssets::Make(d);
    auto fur = platform::Texture::From(AnimalGenerator::PaintFur(d, 17u + ToInt(kind)));
    fur->name = d.name + "_fur";
    look.fur = AnimalRig::FurMaterial(d.name, fur);
    return look;
  });
}

// animator

// The generator's creature states, with the second attack trigger as well.
void AddCreatureStates(platform::Animator& animator, const std::vector<std::string>& attacks) {
  AnimalRig::AddCreatureStates(animator);
  for (const std::string& trigger : attacks)
    if (trigger != "Attack")
      animator.AddTransition({"", "attack", {{trigger, platform::Animator::Test::If, 0}}});
}

// placing

struct Placer {
  const GameContent& content;
  platform::NavMeshSystem& nav;
  std::vector<glm::vec3> keepAway;
  std::vector<glm::vec3> taken;

  bool OnMesh(glm::vec3 p, glm::vec3& out) const {
    p.y = content.library().Terrain().HeightAt(p.x, p.z);
    platform::NavHit hit;
    if (!nav.FindNearest(p + glm::vec3(0, 0.3f, 0), 1.0f, hit)) return false;
    out = hit.position;
    return true;
  }

  bool FarFromStart(const glm::vec3& p, bool dangerous) const {
    if (!dangerous) return true;
    for (const glm::vec3& k : keepAway)
      if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(k.x, k.z)) <
          chosen::kDangerousCreatureClearance)
        return false;
    return true;
  }

  bool Reachable(const glm::vec3& from, const glm::vec3& to) const {
    platform::NavPath path;
    return nav.FindPath(from, to, path) && path.status == platform::NavPath::Status::Complete;
  }

  // A spawn spot on open, dry, walkable ground, spread from the others.
  bool Spawn(platform::Random& random, bool dangerous, glm::vec3& out) {
    const TerrainHeights& t = content.library().Terrain();
    float lo = t.originX + 12.0f, hi = t.originX + (t.columns - 1) * t.spacing - 12.0f;
    for (int attempt = 0; attempt < 4000; ++attempt) {
      glm::vec3 p(random.Range(lo, hi), 0.0f, random.Range(lo, hi));
      if (!content.plan().IsOpenGround(p.x, p.z, 1.5f)) continue;
      glm::vec3 at;
      if (!OnMesh(p, at) || !FarFromStart(at, dangerous)) continue;
      bool crowded = false;
      for (const glm::vec3& other : taken)
        crowded = crowded || glm::distance(other, at) < 14.0f;
      if (crowded && attempt < 3000) continue;
      taken.push_back(at);
      out = at;
      return true;
    }
    return false;
  }

  // Way points around the spawn spot, each on the mesh and reachable from it.
  std::vector<glm::vec3> Patrol(platform::Random& random, const glm::vec3& spawn, float radius,
                                bool dangerous) const {
    std::vector<glm::vec3> points{spawn};
    for (int attempt = 0;
         attempt < 400 && static_cast<int>(points.size()) < chosen::kCreatureWayPoints; ++attempt) {
      float a = random.Range(0.0f, 6.2831853f);
      float r = random.Range(0.4f, 1.0f) * radius;
      glm::vec3 p = spawn + glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
      if (!content.plan().IsOpenGround(p.x, p.z, 1.0f)) continue;
      glm::vec3 at;
      if (!OnMesh(p, at) || !FarFromStart(at, dangerous) || !Reachable(spawn, at)) continue;
      points.push_back(at);
    }
    return points;
  }
};

GameObject& MakeCreature(const GameContent& content, GameObject& parent, GameObject& wayParent,
                         AIid kind, const glm::vec3& spawn, const std::vector<glm::vec3>& patrol,
                         int index) {
  const chosen::CreatureValues& v = chosen::kCreatures[ToInt(kind)];
  std::string name = kNames[ToInt(kind)];
  GameObject& marks = wayParent.CreateChild(name + "WayPoints" + std::to_string(index));
  for (size_t i = 0; i < patrol.size(); ++i) {
    GameObject& mark = marks.CreateChild("WayPoint");
    mark.transform().SetPosition(patrol[i]);
    mark.AddComponent<WayPoint>().stopHere = i % 2 == 0;
  }

  GameObject& animal = parent.CreateChild(name);
  animal.SetLayer(platform::layers::kCreatures);
  animal.transform().SetPosition(spawn);
  // The bite target is the body's own bounds.
  const AnimalLook& look = Look(content, kind);
  glm::vec3 lo = look.assets->body->boundsMin, hi = look.assets->body->boundsMax;
  animal.AddComponent<platform::BoxCollider>(glm::max(hi - lo, glm::vec3(0.2f)), (lo + hi) * 0.5f);
  auto& agent = animal.AddComponent<platform::NavMeshAgent>();
  agent.radius = v.agentRadius;
  agent.speed = v.walkSpeed;
  std::vector<std::string> attacks = {"Attack", "Bite"};
  auto& animator = animal.AddComponent<platform::Animator>();
  AddCreatureStates(animator, attacks);

  AnimalRig::Attach(animal, *look.assets, look.fur, nullptr,
                    AnimalRig::CreatureMotions(*look.assets));

  auto& ai = animal.AddComponent<AIScript>();
  AddHitSparks(animal, ai, v.agentRadius);
  ai.aiId = kind;
  ai.attackAnimations = attacks;
  ai.maxHealth = ai.curHealth = v.maxHealth;
  ai.attackDamage = v.attackDamage;
  ai.attackInterval = v.attackInterval;
  ai.attackRange = v.attackRange;
  ai.walkSpeed = v.walkSpeed;
  ai.pursuitSpeed = v.pursuitSpeed;
  ai.aggressionOnRange = v.aggressionOnRange;
  ai.aggressive = v.aggressive;
  ai.expGain = v.expGain;
  ai.wayPointsParentObj = &marks;
  return animal;
}

}  // namespace

std::vector<glm::vec3> CreatureKeepAwaySpots(platform::Scene& scene, const GameContent& content) {
  const ForestPlan& plan = content.plan();
  std::vector<glm::vec3> spots{plan.playerStart};
  const HollowModel& hollow = content.library().Hollow();
  for (const ForestSpot& house : plan.houses) {
    glm::quat yaw = glm::angleAxis(glm::radians(house.yaw), glm::vec3(0, 1, 0));
    spots.push_back(house.position + yaw * glm::vec3(0.0f, 0.0f, hollow.outerRadius + 0.8f));
  }
  for (const OutsideWife* mate : scene.world().FindObjectsOfType<OutsideWife>(true))
    spots.push_back(mate->transform().position());
  // The berry nearest the start: the first food a new player walks to.
  float best = 1e9f;
  glm::vec3 berry(0.0f);
  for (ItemScript* item : scene.world().FindObjectsOfType<ItemScript>(true)) {
    if (item->itemId != ItemResource::BERRY) continue;
    glm::vec3 p = item->transform().position();
    float d = glm::distance(p, plan.playerStart);
    if (d < best) {
      best = d;
      berry = p;
    }
  }
  if (best < 1e9f) spots.push_back(berry);
  return spots;
}

platform::GameObject* AddCreature(platform::Scene& scene, const GameContent& content, AIid kind,
                                  const glm::vec3& near, uint32_t seed) {
  platform::NavMeshSystem& nav = platform::NavMeshSystem::Of(scene.world());
  if (nav.mesh().Empty()) return nullptr;
  GameObject* creatures = scene.FindPath("Creatures");
  GameObject* wayPoints = scene.FindPath("CreatureWayPoints");
  if (!creatures) creatures = &scene.Create("Creatures");
  if (!wayPoints) wayPoints = &scene.Create("CreatureWayPoints");
  Placer placer{content, nav, {}, {}};
  glm::vec3 spawn;
  if (!placer.OnMesh(near, spawn)) return nullptr;
  const chosen::CreatureValues& v = chosen::kCreatures[ToInt(kind)];
  platform::Random random(seed);
  std::vector<glm::vec3> patrol = placer.Patrol(random, spawn, v.patrolRadius, false);
  return &MakeCreature(content, *creatures, *wayPoints, kind, spawn, patrol,
                       static_cast<int>(creatures->children().size()));
}

void BuildCreatures(platform::Scene& scene, const GameContent& content, ForestSeason season) {
  platform::NavMeshSystem& nav = platform::NavMeshSystem::Of(scene.world());
  if (nav.mesh().Empty()) return;
  bool winter = season == ForestSeason::Winter;
  Placer placer{content, nav, CreatureKeepAwaySpots(scene, content), {}};
  GameObject& creatures = scene.Create("Creatures");
  GameObject& wayPoints = scene.Create("CreatureWayPoints");
  for (int k = 0; k < 5; ++k) {
    AIid kind = static_cast<AIid>(k);
    const chosen::CreatureValues& v = chosen::kCreatures[k];
    int count = winter ? v.winterCount : v.summerCount;
    // Every kind that attacks on sight keeps away from the start: wolves and snakes, and the
    // rival squirrels too.
    bool dangerous = v.aggressive;
    // Each kind draws from its own stream, so a change to one kind's count moves no other.
    platform::Random random(content.seed() * 31u + static_cast<uint32_t>(k) * 977u +
                            (winter ? 5u : 0u));
    for (int i = 0; i < count; ++i) {
      glm::vec3 spawn;
      if (!placer.Spawn(random, dangerous, spawn)) break;
      std::vector<glm::vec3> patrol = placer.Patrol(random, spawn, v.patrolRadius, dangerous);
      MakeCreature(content, creatures, wayPoints, kind, spawn, patrol, i);
    }
  }
}

}  // namespace acorn
