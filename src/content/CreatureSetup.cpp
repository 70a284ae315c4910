#include "content/CreatureSetup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ChosenValues.h"
#include "content/meshes/MeshBuilder.h"
#include "creatures/AIScript.h"
#include "creatures/CreatureMotion.h"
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

// bodies

glm::vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

void Eyes(MeshBuilder& m, glm::vec3 at, float spread, float r) {
  m.SetColor(Rgb(0.03f, 0.03f, 0.03f));
  m.AddEllipsoid(at + glm::vec3(spread, 0, 0), glm::vec3(r), 8, 6);
  m.AddEllipsoid(at - glm::vec3(spread, 0, 0), glm::vec3(r), 8, 6);
}

void Legs(MeshBuilder& m, float x, float zFront, float zBack, float top, float r) {
  for (float sx : {-x, x})
    for (float z : {zFront, zBack})
      m.AddTube({sx, top, z}, {sx, 0.0f, z}, r, r * 0.8f, 8, 2, {}, false, true);
}

// A small grey-brown mouse: round pink ears, a long bare tail.
void Mouse(MeshBuilder& m) {
  m.SetColor(Rgb(0.52f, 0.46f, 0.40f));
  m.AddEllipsoid({0, 0.11f, 0}, {0.09f, 0.085f, 0.16f}, 16, 10);
  m.AddEllipsoid({0, 0.14f, 0.17f}, {0.07f, 0.065f, 0.08f}, 14, 8);
  m.AddTube({0, 0.13f, 0.22f}, {0, 0.11f, 0.3f}, 0.04f, 0.012f, 10, 2, {}, false, true);
  Legs(m, 0.05f, 0.09f, -0.08f, 0.06f, 0.016f);
  m.SetColor(Rgb(0.92f, 0.62f, 0.62f));
  m.AddEllipsoid({0, 0.11f, 0.305f}, glm::vec3(0.014f), 6, 4);
  for (float sx : {-0.055f, 0.055f})
    m.AddEllipsoid({sx, 0.215f, 0.14f}, {0.045f, 0.05f, 0.012f}, 12, 6);
  m.AddTube({0, 0.1f, -0.15f}, {0, 0.06f, -0.33f}, 0.014f, 0.009f, 6, 3);
  m.AddTube({0, 0.06f, -0.33f}, {0.05f, 0.04f, -0.5f}, 0.009f, 0.004f, 6, 3, {}, false, true);
  Eyes(m, {0, 0.165f, 0.225f}, 0.035f, 0.013f);
}

// A long olive snake lying in an S with dark diamonds along its back and a red tongue.
void Snake(MeshBuilder& m) {
  constexpr int kSegments = 18;
  float length = 1.7f;
  auto spine = [&](float s) {  // s = 0 at the head end, 1 at the tail tip
    float z = 0.75f - s * length;
    return glm::vec3(0.16f * std::sin(s * 9.0f), 0.07f * (1.0f - s) + 0.01f, z);
  };
  for (int i = 0; i < kSegments; ++i) {
    float s0 = float(i) / kSegments, s1 = float(i + 1) / kSegments;
    float r0 = 0.065f * (1.0f - 0.85f * s0), r1 = 0.065f * (1.0f - 0.85f * s1);
    m.SetColor(i % 3 == 1 ? Rgb(0.16f, 0.2f, 0.08f) : Rgb(0.38f, 0.48f, 0.16f));
    m.AddTube(spine(s0), spine(s1), r0, r1, 10, 1, {}, false, i + 1 == kSegments);
  }
  m.SetColor(Rgb(0.34f, 0.44f, 0.15f));
  glm::vec3 head = spine(0.0f) + glm::vec3(0, 0.01f, 0.07f);
  m.AddEllipsoid(head, {0.075f, 0.05f, 0.11f}, 14, 8);
  m.SetColor(Rgb(0.8f, 0.1f, 0.1f));
  m.AddTube(head + glm::vec3(0, -0.01f, 0.1f), head + glm::vec3(0, -0.01f, 0.2f), 0.008f, 0.004f, 5,
            1, {}, false, true);
  Eyes(m, head + glm::vec3(0, 0.03f, 0.05f), 0.045f, 0.012f);
}

// A wild squirrel: red-brown with a pale belly, tufted ears and a big bushy tail raised in an arc.
void Squirrel(MeshBuilder& m) {
  m.SetColor(Rgb(0.5f, 0.24f, 0.1f));
  m.AddEllipsoid({0, 0.2f, 0}, {0.1f, 0.12f, 0.17f}, 16, 10);
  m.AddEllipsoid({0, 0.3f, 0.16f}, {0.08f, 0.08f, 0.09f}, 14, 8);
  m.AddTube({0, 0.28f, 0.22f}, {0, 0.26f, 0.28f}, 0.045f, 0.02f, 10, 2, {}, false, true);
  Legs(m, 0.06f, 0.1f, -0.08f, 0.12f, 0.022f);
  m.SetColor(Rgb(0.92f, 0.85f, 0.7f));
  m.AddEllipsoid({0, 0.17f, 0.06f}, {0.07f, 0.08f, 0.1f}, 12, 8);
  m.SetColor(Rgb(0.42f, 0.2f, 0.08f));
  for (float sx : {-0.05f, 0.05f})
    m.AddTube({sx, 0.36f, 0.14f}, {sx * 1.2f, 0.45f, 0.13f}, 0.025f, 0.004f, 8, 2, {}, false, true);
  m.SetColor(Rgb(0.58f, 0.3f, 0.12f));
  m.AddEllipsoid({0, 0.26f, -0.2f}, {0.08f, 0.12f, 0.08f}, 12, 8);
  m.AddEllipsoid({0, 0.43f, -0.25f}, {0.1f, 0.13f, 0.09f}, 12, 8);
  m.AddEllipsoid({0, 0.56f, -0.16f}, {0.085f, 0.08f, 0.09f}, 12, 8);
  Eyes(m, {0, 0.32f, 0.23f}, 0.04f, 0.014f);
}

// A big grey wolf on long legs: long snout, pointed ears, a pale chest, a hanging bushy tail.
void Wolf(MeshBuilder& m) {
  m.SetColor(Rgb(0.42f, 0.42f, 0.45f));
  m.AddEllipsoid({0, 0.62f, 0}, {0.22f, 0.24f, 0.55f}, 18, 12);
  m.AddTube({0, 0.68f, 0.4f}, {0, 0.82f, 0.62f}, 0.17f, 0.13f, 12, 2);
  m.AddEllipsoid({0, 0.86f, 0.66f}, {0.14f, 0.14f, 0.17f}, 14, 10);
  m.AddTube({0, 0.82f, 0.76f}, {0, 0.76f, 1.0f}, 0.08f, 0.045f, 12, 3, {}, false, true);
  Legs(m, 0.12f, 0.36f, -0.36f, 0.56f, 0.055f);
  for (float sx : {-0.075f, 0.075f})
    m.AddTube({sx, 0.96f, 0.62f}, {sx * 1.25f, 1.12f, 0.6f}, 0.05f, 0.006f, 8, 2, {}, false, true);
  m.AddTube({0, 0.72f, -0.5f}, {0, 0.46f, -0.92f}, 0.085f, 0.05f, 10, 3, {}, false, true);
  m.SetColor(Rgb(0.78f, 0.77f, 0.74f));
  m.AddEllipsoid({0, 0.58f, 0.36f}, {0.16f, 0.18f, 0.2f}, 12, 8);
  m.SetColor(Rgb(0.05f, 0.05f, 0.05f));
  m.AddEllipsoid({0, 0.765f, 1.0f}, glm::vec3(0.03f), 6, 4);
  Eyes(m, {0, 0.92f, 0.78f}, 0.07f, 0.022f);
}

// A low, broad badger: grey back, black legs, a white face with two black stripes.
void Badger(MeshBuilder& m) {
  m.SetColor(Rgb(0.55f, 0.55f, 0.53f));
  m.AddEllipsoid({0, 0.3f, 0}, {0.27f, 0.19f, 0.45f}, 18, 12);
  m.AddTube({0, 0.22f, -0.42f}, {0, 0.2f, -0.55f}, 0.06f, 0.03f, 8, 2, {}, false, true);
  m.SetColor(Rgb(0.06f, 0.06f, 0.06f));
  Legs(m, 0.17f, 0.27f, -0.27f, 0.2f, 0.06f);
  size_t face = m.VertexCount();
  m.SetColor(Rgb(0.95f, 0.95f, 0.93f));
  m.AddEllipsoid({0, 0.3f, 0.5f}, {0.14f, 0.12f, 0.16f}, 16, 10);
  m.AddTube({0, 0.28f, 0.6f}, {0, 0.24f, 0.76f}, 0.07f, 0.03f, 12, 3, {}, false, true);
  m.Tint(face, [](const glm::vec3& p) {
    float x = std::abs(p.x);
    return x > 0.035f && x < 0.08f && p.y > 0.26f ? Rgb(0.05f, 0.05f, 0.05f)
                                                  : Rgb(0.95f, 0.95f, 0.93f);
  });
  m.SetColor(Rgb(0.06f, 0.06f, 0.06f));
  m.AddEllipsoid({0, 0.24f, 0.77f}, glm::vec3(0.025f), 6, 4);
  for (float sx : {-0.1f, 0.1f})
    m.AddEllipsoid({sx, 0.42f, 0.44f}, {0.035f, 0.03f, 0.015f}, 8, 4);
}

// animator

// The creature's states: "idle", "move", "pursuit" by the flags, "attack" on any attack
// trigger, "damage" on "TakeDamage", "die" on "Die"; the short ones go back when they end.
void AddCreatureStates(platform::Animator& animator, const std::vector<std::string>& attacks) {
  using platform::Animator;
  animator.AddState({"idle", 2.0f, true, {}});
  animator.AddState({"move", 1.0f, true, {}});
  animator.AddState({"pursuit", 1.0f, true, {}});
  animator.AddState({"attack", 0.6f, false, {{1.0f, "back"}}});
  animator.AddState({"damage", 0.4f, false, {{1.0f, "back"}}});
  animator.AddState({"die", 1.0f, false, {}});
  const std::vector<std::string> live = {"idle", "move", "pursuit", "attack", "damage"};
  for (const std::string& from : live) {
    animator.AddTransition({from, "die", {{"Die", Animator::Test::If, 0}}});
    animator.AddTransition({from, "damage", {{"TakeDamage", Animator::Test::If, 0}}});
    for (const std::string& trigger : attacks)
      animator.AddTransition({from, "attack", {{trigger, Animator::Test::If, 0}}});
  }
  for (const char* from : {"idle", "move", "pursuit"}) {
    animator.AddTransition({from, "pursuit", {{"pursuit", Animator::Test::If, 0}}});
    animator.AddTransition({from, "move", {{"move", Animator::Test::If, 0}}});
    animator.AddTransition(
        {from,
         "idle",
         {{"move", Animator::Test::IfNot, 0}, {"pursuit", Animator::Test::IfNot, 0}}});
  }
  // Back to life when it grows in again.
  animator.AddTransition({"die", "idle", {{"idle", Animator::Test::If, 0}}});
  animator.AddTransition({"die", "move", {{"move", Animator::Test::If, 0}}});
  platform::Animator* self = &animator;
  animator.SetEventHandler("back", [self] {
    self->Play(self->GetBool("pursuit") ? "pursuit" : self->GetBool("move") ? "move" : "idle");
  });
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

GameObject& MakeCreature(platform::Scene& scene, GameObject& parent, GameObject& wayParent,
                         AIid kind, const glm::vec3& spawn, const std::vector<glm::vec3>& patrol,
                         const platform::MeshRef& body, const platform::MaterialRef& material,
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
  animal.AddComponent<platform::BoxCollider>(v.boxSize, glm::vec3(0.0f, v.boxSize.y * 0.5f, 0.0f));
  auto& agent = animal.AddComponent<platform::NavMeshAgent>();
  agent.radius = v.agentRadius;
  agent.speed = v.walkSpeed;
  std::vector<std::string> attacks = {"Attack", "Bite"};
  auto& animator = animal.AddComponent<platform::Animator>();
  AddCreatureStates(animator, attacks);

  GameObject& model = animal.CreateChild("Model");
  model.AddComponent<platform::MeshRenderer>(body, material);
  auto& motion = model.AddComponent<CreatureMotion>();
  motion.animator = &animator;
  motion.size = body->boundsMax.z - body->boundsMin.z;
  motion.serpent = kind == AIid::SNAKE;

  auto& ai = animal.AddComponent<AIScript>();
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
  (void)scene;
  return animal;
}

}  // namespace

platform::MeshData CreatureBodyMesh(AIid kind) {
  MeshBuilder m;
  switch (kind) {
    case AIid::MOUSE:
      Mouse(m);
      break;
    case AIid::SNAKE:
      Snake(m);
      break;
    case AIid::SQUIRREL:
      Squirrel(m);
      break;
    case AIid::WOLF:
      Wolf(m);
      break;
    case AIid::BADGER:
      Badger(m);
      break;
  }
  return m.Take();
}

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
  auto material = std::make_shared<platform::Material>("Creature", platform::ShaderKind::Lit);
  platform::MeshRef body = platform::Mesh::From(CreatureBodyMesh(kind));
  return &MakeCreature(scene, *creatures, *wayPoints, kind, spawn, patrol, body, material,
                       static_cast<int>(creatures->children().size()));
}

void BuildCreatures(platform::Scene& scene, const GameContent& content, ForestSeason season) {
  platform::NavMeshSystem& nav = platform::NavMeshSystem::Of(scene.world());
  if (nav.mesh().Empty()) return;
  bool winter = season == ForestSeason::Winter;
  Placer placer{content, nav, CreatureKeepAwaySpots(scene, content), {}};
  GameObject& creatures = scene.Create("Creatures");
  GameObject& wayPoints = scene.Create("CreatureWayPoints");
  auto material = std::make_shared<platform::Material>("Creature", platform::ShaderKind::Lit);
  for (int k = 0; k < 5; ++k) {
    AIid kind = static_cast<AIid>(k);
    const chosen::CreatureValues& v = chosen::kCreatures[k];
    int count = winter ? v.winterCount : v.summerCount;
    // Every kind that attacks on sight keeps away from the start: wolves and snakes, and the
    // rival squirrels too.
    bool dangerous = v.aggressive;
    platform::MeshRef body =
        platform::Mesh::From(CreatureBodyMesh(kind), std::string(kNames[k]) + "_body");
    // Each kind draws from its own stream, so a change to one kind's count moves no other.
    platform::Random random(content.seed() * 31u + static_cast<uint32_t>(k) * 977u +
                            (winter ? 5u : 0u));
    for (int i = 0; i < count; ++i) {
      glm::vec3 spawn;
      if (!placer.Spawn(random, dangerous, spawn)) break;
      std::vector<glm::vec3> patrol = placer.Patrol(random, spawn, v.patrolRadius, dangerous);
      MakeCreature(scene, creatures, wayPoints, kind, spawn, patrol, body, material, i);
    }
  }
}

}  // namespace acorn
