/*
 * Assembles the playable squirrel in a season scene, then hands painted skins to the store and
 * frost pictures to the player manager. The steps meet through named children: one step makes or
 * finds a part and a later one attaches to it or looks it up. So the skinned parts come before
 * movement, and the player script before the effects, the reach and the camera that point at it.
 * The picture lists are filled when still empty, so later scenes do not paint them again.
 */
#include "content/PlayerRig.h"

#include <memory>
#include <string>

#include "content/ChosenValues.h"
#include "content/animals/AnimalGenerator.h"
#include "content/animals/AnimalRig.h"
#include "content/textures/SkinCatalogue.h"
#include "content/textures/SkinPainter.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/BillBoardSprite.h"
#include "player/GroundRescue.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerReach.h"
#include "player/PlayerScript.h"
#include "player/RotationCorrector.h"
#include "ui/WindowManager.h"
#include "ui/WindowStore.h"

namespace acorn {

namespace {

using platform::GameObject;

constexpr uint32_t kPaintSeed = 1;

GameObject& Root(platform::Scene& scene, const char* name) {
  for (const auto& root : scene.roots())
    if (root->name() == name) return *root;
  return scene.Create(name);
}

GameObject& Child(GameObject& parent, const char* name) {
  if (GameObject* found = parent.FindChild(name)) return *found;
  return parent.CreateChild(name);
}

// A mark that was found is moved as well, so the local position given here wins over the one the
// scene had.
GameObject& Mark(GameObject& parent, const char* name, const glm::vec3& local) {
  GameObject& mark = Child(parent, name);
  mark.transform().SetLocalPosition(local);
  return mark;
}

std::shared_ptr<platform::Texture> TextureOf(platform::Image image) {
  return platform::Texture::From(std::move(image));
}

// The store shows and the player wears the painted skins; painted once per run.
void GiveStoreSkins() {
  WindowManager* wm = Managers::windowManager.get();
  WindowStore* store = wm ? wm->windowStore.get() : nullptr;
  if (!store) return;
  // The high-jump and storm skins' bonuses in this forest's scale.
  store->ace_JumpInc = chosen::kAceJumpInc;
  // Both bonuses are written ahead of the check below, so they are set on each build even though
  // the pictures are painted once.
  store->storm_MoveSpeedInc = chosen::kStormMoveSpeedInc;
  // The body list answers for the wings list too: the loop fills them in pairs, and position n in
  // either is skin n.
  if (!store->skinBodyTextures.empty()) return;
  for (int skin = 0; skin < kSkinCount; ++skin) {
    store->skinBodyTextures.push_back(
        std::make_shared<const platform::Image>(SkinPainter::Body(skin, kPaintSeed)));
    store->skinWingsTextures.push_back(
        std::make_shared<const platform::Image>(SkinPainter::Wings(skin, kPaintSeed)));
  }
}

// The frost decals of winter, by frost stage.
void GiveFrostDecals() {
  PlayerManager* pm = Managers::playerManager.get();
  // As with the store's skins, the body list answers for both. This runs in summer scenes as well
  // as winter ones.
  if (!pm || !pm->freezeStats.freezeBodyTextures.empty()) return;
  for (int stage = 0; stage < kFrostStageCount; ++stage) {
    pm->freezeStats.freezeBodyTextures.push_back(
        TextureOf(SkinPainter::FrostBody(stage, kPaintSeed)));
    pm->freezeStats.freezeWingsTextures.push_back(
        TextureOf(SkinPainter::FrostWings(stage, kPaintSeed)));
  }
}

platform::Animator& Poses(GameObject& squirrel) {
  auto& a = squirrel.AddComponent<platform::Animator>();
  using T = platform::Animator::Test;
  for (const char* name : {"idle", "horIdle", "move", "horMove", "eat", "drink", "dig"})
    a.AddState({name, 1.0f, true, {}});
  // The glide pose spreads the wings a moment after the squirrel leaves its footing.
  a.AddState({"fly", 1.0f, true, {{0.1f, "OpenWings"}}});
  a.AddState({"dead", 1.0f, false, {}});
  a.AddState({"attack", 0.3f, false, {}});
  a.AddState({"damage", 0.3f, false, {}});
  a.AddTransition({"", "dead", {{"dead", T::If, 0}}});
  a.AddTransition({"", "attack", {{"Attack", T::If, 0}}});
  a.AddTransition({"", "damage", {{"TakeDamage", T::If, 0}}});
  // Death is left through Respawn. The poses added below test that dead is not set, so a move flag
  // still raised cannot stand a dead squirrel up.
  a.AddTransition({"dead", "idle", {{"Respawn", T::If, 0}}});
  // Curled up asleep until the sleep's screen lifts.
  a.AddState({"sleep", 1.0f, true, {}});
  a.AddTransition({"", "sleep", {{"sleep", T::If, 0}, {"dead", T::IfNot, 0}}});
  // Each pose is entered by the flag of its own name and held back by death and sleep. With move
  // and sleep both raised, move passes its first test but fails the third, so the squirrel stays
  // asleep.
  for (const char* name : {"fly", "eat", "drink", "dig", "move", "horMove", "horIdle", "idle"})
    a.AddTransition({"", name, {{name, T::If, 0}, {"dead", T::IfNot, 0}, {"sleep", T::IfNot, 0}}});
  return a;
}

// The squirrel's kind, made once per run: every season scene draws the same skinned meshes.
const AnimalAssets& SquirrelKind() {
  // A function static is built on the first call and kept until the program ends, so the reference
  // handed out outlives any one scene.
  static const std::shared_ptr<const AnimalAssets> kind =
      AnimalAssets::From(AnimalGenerator::Build(AnimalGenerator::Squirrel()));
  return *kind;
}

// The skinned body and wings on "PlayerBody" and "wings", posed from the squirrel's Animator;
// the mouth slot rides on the head.
void Renderers(GameObject& squirrel, bool winter) {
  auto bodyMaterial =
      std::make_shared<platform::Material>("squirrel", platform::ShaderKind::LitDecal);
  // The store's lists are filled later in the build and may still be empty here, so the default
  // skin is painted separately.
  bodyMaterial->mainTexture = TextureOf(SkinPainter::Body(kDefaultSkin, kPaintSeed));
  auto wingsMaterial =
      std::make_shared<platform::Material>("wings", platform::ShaderKind::LitDecal);
  wingsMaterial->mainTexture = TextureOf(SkinPainter::Wings(kDefaultSkin, kPaintSeed));
  if (winter) {
    bodyMaterial->SetTexture(platform::Material::kDecalTex,
                             TextureOf(SkinPainter::FrostBody(0, kPaintSeed)));
    wingsMaterial->SetTexture(platform::Material::kDecalTex,
                              TextureOf(SkinPainter::FrostWings(0, kPaintSeed)));
  }
  const AnimalAssets& kind = SquirrelKind();
  GameObject& body = Child(squirrel, "PlayerBody");
  GameObject& wings = Child(squirrel, "wings");
  body.transform().SetLocalPosition(glm::vec3(0.0f));
  wings.transform().SetLocalPosition(glm::vec3(0.0f));  // the membranes share the body's space
  // The body and wings objects are passed in so that the meshes land on known names; Movement
  // later finds the wings by theirs.
  AnimalParts parts = AnimalRig::Attach(squirrel, kind, bodyMaterial, wingsMaterial,
                                        AnimalRig::PlayerMotions(kind), &body, &wings);
  GameObject& mouth = Child(squirrel, "SlotToPick");
  parts.animator->Attach(mouth, "head", kind.model.mouth);
}

platform::ParticleSystem& Effect(GameObject& squirrel, const char* name, const glm::vec4& color) {
  // The forest may have made the effect already; it keeps its look.
  if (GameObject* made = squirrel.FindChild(name)) {
    if (auto* p = made->GetComponent<platform::ParticleSystem>()) return *p;
  }
  // A child of the right name but without particles also arrives here: Mark reuses it and the
  // particles are added to it, so no second child of that name appears.
  GameObject& object = Mark(squirrel, name, {0.0f, chosen::kCenterHeight, 0.0f});
  auto& p = object.AddComponent<platform::ParticleSystem>();
  p.playOnAwake = false;
  p.loop = false;
  p.duration = 1.0f;
  p.emissionRate = 30.0f;
  p.startColor = color;
  // The end colour is the start colour with no opacity, so particles fade out without changing
  // hue: {1.0, 0.9, 0.3, 1.0} ends as {1.0, 0.9, 0.3, 0.0}.
  p.endColor = glm::vec4(color.r, color.g, color.b, 0.0f);
  p.startSize = 0.08f;
  p.startSpeed = 0.6f;
  return p;
}

void Effects(GameObject& squirrel, PlayerScript& script) {
  script.levelParticle = &Effect(squirrel, "LevelParticle", {1.0f, 0.9f, 0.3f, 1.0f});
  script.poisonParticle = &Effect(squirrel, "PoisonParticle", {0.4f, 0.9f, 0.2f, 1.0f});
  script.goldCornParticle = &Effect(squirrel, "GoldCornParticle", {1.0f, 0.8f, 0.1f, 1.0f});
  script.questParticle = &Effect(squirrel, "QuestParticle", {0.5f, 0.7f, 1.0f, 1.0f});
  platform::ParticleSystem& dig = Effect(squirrel, "DiggingParticle", {1.0f, 1.0f, 1.0f, 1.0f});
  // Set after Effect returns, so looping and gravity apply even to a digging effect the scene
  // already had, whose colour and size are left alone.
  dig.loop = true;
  dig.gravity = glm::vec3(0.0f, -3.0f, 0.0f);
  script.diggingParticle = &dig;
  script.iceCornParticle = &Effect(squirrel, "IceCornParticle", {0.7f, 0.9f, 1.0f, 1.0f});
}

void Movement(GameObject& squirrel, GameObject& center) {
  auto& controller = squirrel.AddComponent<platform::CharacterController>(
      chosen::kControllerRadius, chosen::kControllerHeight);
  controller.SetCenter({0.0f, chosen::kControllerCenter, 0.0f});
  controller.SetSkinWidth(chosen::kControllerSkin);
  controller.SetSlopeLimit(chosen::kControllerSlopeLimit);

  auto& corrector = squirrel.AddComponent<RotationCorrector>();
  corrector.center = &center;
  const float d = chosen::kProbeDepth;
  // Front is +z and left is -x in the squirrel's own space, so the marks turn with it. Four sit
  // around the body at one depth and the fifth straight below at its own; they are listed front,
  // back, left, right, below.
  corrector.steps = {&Mark(squirrel, "ProbeFront", {0.0f, d, chosen::kProbeAhead}),
                     &Mark(squirrel, "ProbeBack", {0.0f, d, -chosen::kProbeAhead}),
                     &Mark(squirrel, "ProbeLeft", {-chosen::kProbeSide, d, 0.0f}),
                     &Mark(squirrel, "ProbeRight", {chosen::kProbeSide, d, 0.0f}),
                     &Mark(squirrel, "ProbeBelow", {0.0f, chosen::kProbeBelow, 0.0f})};

  squirrel.AddComponent<GroundRescue>().margin = chosen::kBelowGroundRescue;
  auto& move = squirrel.AddComponent<PlayerMove>();
  move.center = &center;
  // Looked up by name, so Renderers must have made the wings before this runs.
  move.wingsObj = squirrel.FindChild("wings");
  move.moveSpeed = chosen::kMoveSpeed;
  move.treeClimbSpeed = chosen::kTreeClimbSpeed;
  move.rotSpeed = chosen::kRotSpeed;
  move.jumpSpeed = chosen::kJumpSpeed;
  move.gravity = chosen::kGravity;
  move.terminalVelocity = chosen::kTerminalVelocity;
  move.minFlySpeed = chosen::kMinFlySpeed;
  move.maxFlySpeed = chosen::kMaxFlySpeed;
  move.flySpeedInc = chosen::kFlySpeedInc;
}

GameObject& CameraTarget(GameObject& squirrel) {
  GameObject& target = Mark(squirrel, "CameraTarget",
                            {chosen::kCameraSide, chosen::kCameraUp, -chosen::kCameraBack});
  // The right-hand turn applies first: the target is pitched about x, then the result is swung
  // about y, so the yaw stays about the squirrel's own upright axis.
  target.transform().SetLocalRotation(platform::AngleAxis(chosen::kCameraYaw, {0, 1, 0}) *
                                      platform::AngleAxis(chosen::kCameraPitch, {1, 0, 0}));
  return target;
}

void FollowCamera(platform::Scene& scene, GameObject& target, PlayerScript& script) {
  GameObject& camera = Root(scene, "Main Camera");
  camera.SetTag(std::string(platform::Camera::kMainCameraTag));
  if (!camera.GetComponent<platform::Camera>()) camera.AddComponent<platform::Camera>();
  camera.GetComponent<platform::Camera>()->nearClipPlane = chosen::kCameraNearClip;
  auto& orbit = camera.AddComponent<OrbitCamera>();
  orbit.target = &target;
  orbit.player = &script;
}

// The markers over the mate and the food heap always face the camera.
void Billboards(platform::Scene& scene) {
  for (const auto& root : scene.roots()) {
    bool marker = root->name() == "WifeBillboard" || root->name() == "FoodHeapBillboard";
    // Checked first so that a marker does not get the script twice. Roots alone are searched, so a
    // marker nested under another object is left as it is.
    if (marker && !root->GetComponent<BillBoardSprite>()) root->AddComponent<BillBoardSprite>();
  }
}

}  // namespace

// Meant to run once for a squirrel: the steps that add the Animator, capsule, mover and script do
// not look for earlier ones, so a second call would add them again.
void BuildPlayerRig(platform::Scene& scene, bool summer) {
  GameObject& squirrel = Root(scene, "Squirrel");
  squirrel.SetTag("Player");
  Renderers(squirrel, !summer);
  GameObject& center = Mark(squirrel, "BodyCenter", {0.0f, chosen::kCenterHeight, 0.0f});
  Poses(squirrel);
  Movement(squirrel, center);

  auto& script = squirrel.AddComponent<PlayerScript>();
  script.center = &center;
  Effects(squirrel, script);
  GameObject& reach = Mark(squirrel, "Reach", {0.0f, chosen::kCenterHeight, 0.0f});
  // Marked as moving before its body is made, so it is checked against the items every step
  // even while the squirrel stands still.
  reach.SetActive(false);
  auto& sphere = reach.AddComponent<platform::SphereCollider>(chosen::kReachRadius);
  sphere.SetIsTrigger(true);
  sphere.MarkMoving();
  reach.SetActive(true);
  reach.AddComponent<PlayerReach>().player = &script;

  FollowCamera(scene, CameraTarget(squirrel), script);
  Billboards(scene);
  GiveStoreSkins();
  GiveFrostDecals();
}

}  // namespace acorn
