#pragma once

#include <memory>
#include <vector>

#include "content/animals/AnimalGenerator.h"
#include "platform/animation/SkeletonAnimator.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace platform {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
}  // namespace platform

namespace acorn {

// What every animal of one kind shares: its meshes, weights, skeleton and clips. Make it once
// per kind and attach it to as many objects as there are animals.
struct AnimalAssets {
  AnimalModel model;  // skeleton and clips; the renderers draw the shared meshes below
  platform::MeshRef body, wings;
  std::shared_ptr<const platform::SkinWeights> bodySkin, wingsSkin;
  // The same body at lower detail for distant animals (null when not made).
  platform::MeshRef bodyLow;
  std::shared_ptr<const platform::SkinWeights> bodyLowSkin;

  static std::shared_ptr<const AnimalAssets> From(AnimalModel model);
  // Builds a description at full detail and, for distant animals, at `lowDetail`.
  static std::shared_ptr<const AnimalAssets> Make(const AnimalDescription& description,
                                                  float lowDetail = 0.45f);
};

struct AnimalParts {
  platform::SkeletonAnimator* animator = nullptr;
  platform::SkinnedMeshRenderer* body = nullptr;
  platform::SkinnedMeshRenderer* wings = nullptr;  // null without wings
  class AnimalDetail* detail = nullptr;            // null without a low-detail body
};

// Puts animals into scenes: a SkeletonAnimator on the animal's root object (next to its
// Animator, which the game drives) and skinned renderers on two children at its origin. The
// animal's model space is the root's local space: "root" joint at the root's origin, nose along
// its +z.
//
//   auto wolfKind = AnimalAssets::From(AnimalGenerator::Build(AnimalGenerator::Wolf()));
//   auto& animator = wolf.AddComponent<platform::Animator>();
//   AnimalRig::AddCreatureStates(animator);
//   AnimalRig::Attach(wolf, *wolfKind, furMaterial, nullptr,
//   AnimalRig::CreatureMotions(*wolfKind));
class AnimalRig {
 public:
  // `bodyObject` / `wingsObject`: children to draw on (made as "<name>_body" and "wings" when
  // null). The wings start switched off; show them with their object.
  static AnimalParts Attach(platform::GameObject& root, const AnimalAssets& assets,
                            platform::MaterialRef bodyMaterial, platform::MaterialRef wingsMaterial,
                            const std::vector<platform::SkeletonAnimator::Motion>& motions,
                            platform::GameObject* bodyObject = nullptr,
                            platform::GameObject* wingsObject = nullptr);

  // The player's Animator states ("idle", "horIdle", "move", "horMove", "fly", "eat", "drink",
  // "dig", "dead", "attack", "damage") as clips: walking blends into the run by speed and turns
  // into the climb on a trunk.
  static std::vector<platform::SkeletonAnimator::Motion> PlayerMotions(const AnimalAssets& assets);
  // Creatures: "idle", "move", "pursuit", "attack", "damage", "die" (and "eat", "drink",
  // "sleep" when a game adds those states).
  static std::vector<platform::SkeletonAnimator::Motion> CreatureMotions(
      const AnimalAssets& assets);
  // The creature states above, switched by the bools "idle", "move", "pursuit" and the triggers
  // "Attack", "TakeDamage", "Die" (and "Respawn" back to "idle").
  static void AddCreatureStates(platform::Animator& animator);

  // A material for an animal's fur texture (lit, with a decal slot).
  static platform::MaterialRef FurMaterial(const std::string& name, platform::TextureRef texture);
};

}  // namespace acorn
