/*
 * Turns generated animal models into assets shared by a whole kind, and wires those assets to
 * objects in a scene. A model goes through From or Make once, and Attach then gives each animal
 * its own SkeletonAnimator, whose palette the body and wings renderers both use, so they bend with
 * one pose. The motion lists join Animator state names to clip names purely by string, so a state
 * renamed in AddCreatureStates must be renamed in CreatureMotions too.
 */
#include "content/animals/AnimalRig.h"

#include "content/animals/AnimalDetail.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace acorn {

namespace {

using Motion = platform::SkeletonAnimator::Motion;

// On a trunk the body is turned well away from upright; past this the climb plays.
constexpr float kClimbTilt = 50.0f;

// With a gait the motion gets a second clip and the speeds that go with both: a model with
// walkSpeed 1 and runSpeed 3 gives slowSpeed 1 for `clip` and fastSpeed 3 for "run". Without one,
// those fields keep Motion's defaults.
Motion Plays(const char* state, const char* clip, const AnimalModel* gait = nullptr) {
  Motion m;
  m.state = state;
  m.clip = clip;
  if (gait) {
    m.fastClip = "run";
    m.slowSpeed = gait->walkSpeed;
    m.fastSpeed = gait->runSpeed;
  }
  return m;
}

// Reuses a direct match before creating, so an object that already has the named child keeps it.
platform::GameObject& ChildNamed(platform::GameObject& parent, const std::string& name) {
  if (platform::GameObject* found = parent.FindChild(name)) return *found;
  return parent.CreateChild(name);
}

}  // namespace

std::shared_ptr<const AnimalAssets> AnimalAssets::From(AnimalModel model) {
  auto a = std::make_shared<AnimalAssets>();
  a->body = platform::Mesh::From(model.body.mesh, model.name + "_body");
  a->bodySkin = std::make_shared<const platform::SkinWeights>(model.body.skin);
  if (!model.wings.mesh.Empty()) {
    a->wings = platform::Mesh::From(model.wings.mesh, model.name + "_wings");
    a->wingsSkin = std::make_shared<const platform::SkinWeights>(model.wings.skin);
  }
  // The renderers draw the shared copies; the model keeps its skeleton and clips.
  model.body.mesh = {};
  // Emptied only after the wings test above has read it. From here on `wings` on the assets tells
  // whether the animal has wings; the model's own wings mesh is empty either way.
  model.wings.mesh = {};
  a->model = std::move(model);
  return a;
}

std::shared_ptr<const AnimalAssets> AnimalAssets::Make(const AnimalDescription& description,
                                                       float lowDetail) {
  // Only the full build's skeleton and clips are kept. The low body is skinned by that same
  // skeleton, so `detail` must not change the number or order of the joints, or its weights would
  // point at the wrong ones.
  auto full = From(AnimalGenerator::Build(description));
  AnimalDescription low = description;
  low.detail = lowDetail;
  low.wings = false;
  AnimalModel lowModel = AnimalGenerator::Build(low);
  // From returns a const object, so the low-detail fields are filled in on a copy, which still
  // shares the weights, skeleton and clips.
  auto a = std::make_shared<AnimalAssets>(*full);
  a->bodyLow = platform::Mesh::From(std::move(lowModel.body.mesh), description.name + "_body");
  a->bodyLowSkin = std::make_shared<const platform::SkinWeights>(std::move(lowModel.body.skin));
  return a;
}

AnimalParts AnimalRig::Attach(platform::GameObject& root, const AnimalAssets& assets,
                              platform::MaterialRef bodyMaterial,
                              platform::MaterialRef wingsMaterial,
                              const std::vector<Motion>& motions, platform::GameObject* bodyObject,
                              platform::GameObject* wingsObject) {
  AnimalParts parts;
  auto& animator = root.AddComponent<platform::SkeletonAnimator>();
  animator.Setup(assets.model.skeleton, assets.model.clips);
  for (const Motion& m : motions)
    animator.AddMotion(m);
  parts.animator = &animator;

  platform::GameObject& body =
      bodyObject ? *bodyObject : ChildNamed(root, assets.model.name + "_body");
  auto& bodyRenderer = body.AddComponent<platform::SkinnedMeshRenderer>(
      assets.body, assets.bodySkin, std::move(bodyMaterial));
  bodyRenderer.palette = animator.palette();
  parts.body = &bodyRenderer;
  if (assets.bodyLow) {
    parts.detail = &root.AddComponent<AnimalDetail>();
    parts.detail->Set(bodyRenderer, assets.body, assets.bodySkin, assets.bodyLow,
                      assets.bodyLowSkin);
  }

  // `wingsMaterial` is read only in this branch, so callers may pass null for an animal without
  // wings.
  if (assets.wings) {
    platform::GameObject& wings = wingsObject ? *wingsObject : ChildNamed(root, "wings");
    auto& wingsRenderer = wings.AddComponent<platform::SkinnedMeshRenderer>(
        assets.wings, assets.wingsSkin, std::move(wingsMaterial));
    wingsRenderer.palette = animator.palette();
    parts.wings = &wingsRenderer;
  }
  return parts;
}

std::vector<Motion> AnimalRig::PlayerMotions(const AnimalAssets& assets) {
  const AnimalModel& m = assets.model;
  Motion walking = Plays("move", "walk", &m);
  walking.altClip = "climb";
  walking.altTilt = kClimbTilt;
  // Copied after the climb fields are set, so "horMove" turns into the climb past the same tilt as
  // "move".
  Motion slow = walking;
  slow.state = "horMove";
  return {Plays("idle", "idle"),
          walking,
          slow,
          Plays("horIdle", "climb"),
          Plays("fly", "glide"),
          Plays("eat", "eat"),
          Plays("drink", "drink"),
          Plays("dig", "dig"),
          Plays("dead", "die"),
          Plays("attack", "attack"),
          Plays("damage", "damage"),
          Plays("sleep", "sleep")};
}

// "move" and "pursuit" are the same motion under two names; the creature's speed, not its state,
// decides between walk and run.
std::vector<Motion> AnimalRig::CreatureMotions(const AnimalAssets& assets) {
  const AnimalModel& m = assets.model;
  return {Plays("idle", "idle"),     Plays("move", "walk", &m), Plays("pursuit", "walk", &m),
          Plays("attack", "attack"), Plays("damage", "damage"), Plays("die", "die"),
          Plays("eat", "eat"),       Plays("drink", "drink"),   Plays("sleep", "sleep")};
}

void AnimalRig::AddCreatureStates(platform::Animator& a) {
  using T = platform::Animator::Test;
  a.AddState({"idle", 1.0f, true, {}});
  a.AddState({"move", 1.0f, true, {}});
  a.AddState({"pursuit", 1.0f, true, {}});
  a.AddState({"attack", 0.5f, false, {}});
  a.AddState({"damage", 0.35f, false, {}});
  a.AddState({"die", 1.0f, false, {}});
  a.AddTransition({"", "die", {{"Die", T::If, 0}}});
  a.AddTransition({"die", "idle", {{"Respawn", T::If, 0}}});
  a.AddTransition({"", "attack", {{"Attack", T::If, 0}}});
  a.AddTransition({"", "damage", {{"TakeDamage", T::If, 0}}});
  // Adds fifteen transitions, three targets from each of five states. "die" is not among the
  // sources, so a movement bool left on cannot bring a dead creature back to its feet; "Respawn"
  // does that.
  for (const char* name : {"pursuit", "move", "idle"}) {
    std::string state = name;
    a.AddTransition({"idle", state, {{name, T::If, 0}}});
    a.AddTransition({"move", state, {{name, T::If, 0}}});
    a.AddTransition({"pursuit", state, {{name, T::If, 0}}});
    // One-shot states go back at once; the skeleton animator plays their clips out.
    a.AddTransition({"attack", state, {{name, T::If, 0}}});
    a.AddTransition({"damage", state, {{name, T::If, 0}}});
  }
}

// Makes a new material on each call, so animals meant to share one must be handed the same result.
platform::MaterialRef AnimalRig::FurMaterial(const std::string& name,
                                             platform::TextureRef texture) {
  auto material = std::make_shared<platform::Material>(name, platform::ShaderKind::LitDecal);
  material->mainTexture = std::move(texture);
  return material;
}

}  // namespace acorn
