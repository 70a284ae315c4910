#pragma once

// The procedural animals: one generator builds a skinned body, its skeleton and its clips
// from a small description. The squirrel, its mate and child, the mouse, the wolf, the badger
// and the snake are all descriptions.
//
// How to use it (see AnimalRig.h for putting one into a scene):
//
//   AnimalModel squirrel = AnimalGenerator::Build(AnimalGenerator::Squirrel());
//   // squirrel.body / .wings: SkinnedMesh (bind pose + joints/weights), drawn by a
//   //                         platform::SkinnedMeshRenderer
//   // squirrel.skeleton:      joints, parents, bind pose, inverse bind matrices
//   // squirrel.clips:         "idle" "walk" "run" "climb" "jump" "glide" "eat" "drink" "sleep"
//   //                         "attack" "damage" "die" "dig" (AnimalClipNames)
//   platform::Image fur = AnimalGenerator::PaintFur(description, seed);  // any non-squirrel
//
//   auto wolfKind = AnimalAssets::Make(AnimalGenerator::Wolf());  // once per kind (+ low detail)
//   GameObject& wolf = scene.Create("Wolf");
//   auto& animator = wolf.AddComponent<platform::Animator>();  // the creature's own states
//   AnimalRig::AddCreatureStates(animator);  // or your own "idle"/"move"/"pursuit"/... states
//   auto fur = AnimalRig::FurMaterial("wolf", Texture::From(AnimalGenerator::PaintFur(d, 1)));
//   AnimalParts parts = AnimalRig::Attach(wolf, *wolfKind, fur, nullptr,
//                                         AnimalRig::CreatureMotions(*wolfKind));
//   parts.animator->Attach(mouthSlot, "head", wolfKind->model.mouth);  // follows the head
//   parts.animator->SetJointOffset(model.headJoint, turn);              // look at something
//
// Space: nose towards +z, y up, feet on y = 0, metres; the model's origin is under the body.
// Every animal's body texture uses the squirrel's layout (SquirrelUvLayout), so the store's
// skins and the frost decals fit any of them. Joint names: "root", "pelvis", "spine", "chest",
// "neck", "head", "ear_l", "ear_r", "tail_0".., and per leg "<leg>_upper", "<leg>_lower",
// "<leg>_paw" with legs "front_l", "front_r", "back_l", "back_r"; a serpent has "root",
// "spine_0".. (head end first) and "head". AnimalModel::mouth and ::seat give the points (in the
// head's and the chest's joint space) where a carried item and a riding child go.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/SkeletalClip.h"
#include "platform/animation/Skeleton.h"
#include "platform/render/Image.h"

namespace acorn {

enum class TailShape { None, Thin, Bushy, Short, Brush };  // Brush: a wolf's, hanging
enum class FurPattern { None, DorsalStripe, FaceMask, Spots, Diamonds };
enum class EarShape { Round, Pointed, Tufted };

struct AnimalDescription {
  std::string name = "animal";  // meshes are "<name>_body" and "<name>_wings"
  bool serpent = false;         // a spine chain without legs (the snake)

  // body (metres)
  float bodyLength = 0.22f;  // rump to chest
  float bodyWidth = 0.15f;
  float bodyHeight = 0.14f;
  float headSize = 0.12f;  // across the skull
  float snoutLength = 0.05f;
  float legLength = 0.12f;  // shoulder or hip joint to the ground
  float legThickness = 0.04f;
  float neckLength = 0.05f;
  float chestDepth = 0.0f;  // the chest's keel below the body, as a part of bodyHeight
  float waistTuck = 0.0f;   // how far the belly rises before the hind legs, likewise
  float eyeSize = 1.0f;     // times the adult's eyes for the head's size (a child's are bigger)
  EarShape earShape = EarShape::Tufted;
  float earSize = 0.06f;  // height
  TailShape tailShape = TailShape::Bushy;
  float tailLength = 0.42f;
  float tailThickness = 0.08f;  // widest radius
  bool wings = false;           // gliding membranes between the wrists and the ankles
  int spineJoints = 14;         // serpent only

  // fur (PaintFur; the squirrel wears the store's skins instead)
  glm::vec4 fur{0.7f, 0.38f, 0.16f, 1.0f};
  glm::vec4 belly{0.95f, 0.88f, 0.75f, 1.0f};
  glm::vec4 accent{0.3f, 0.16f, 0.08f, 1.0f};
  glm::vec4 tailTip{0.55f, 0.28f, 0.12f, 1.0f};
  glm::vec4 eyes{0.05f, 0.04f, 0.04f, 1.0f};
  glm::vec4 muzzle{0.95f, 0.88f, 0.75f, 1.0f};
  float darkLegs = 0.0f;  // how much of the belly's colour the legs wear (a badger's black legs)
  float bridge = 0.0f;    // how far down the muzzle's top the head's fur runs (0 none, 1 all)
  bool bareSkin = false;  // bare ears and tail in `skin` (a mouse's), not fur
  glm::vec4 skin{0.9f, 0.62f, 0.6f, 1.0f};
  FurPattern pattern = FurPattern::None;

  float detail = 1.0f;  // mesh resolution: 1 near, about 0.5 for a distant level of detail
};

struct AnimalModel {
  std::string name;
  std::shared_ptr<const platform::Skeleton> skeleton;
  std::shared_ptr<const std::vector<platform::SkeletalClip>> clips;
  platform::SkinnedMesh body;
  platform::SkinnedMesh wings;  // empty without wings
  // walking speeds the gaits are made for (m/s): below walkSpeed the walk plays, from
  // runSpeed on the run; the clips' strides make the feet keep to the ground at any speed.
  float walkSpeed = 1.0f;
  float runSpeed = 3.0f;
  int headJoint = -1, chestJoint = -1;
  glm::vec3 mouth{0.0f};  // in the head joint's space
  glm::vec3 seat{0.0f};   // on the back, in the chest joint's space
};

// Names of the clips every animal has.
const std::vector<std::string>& AnimalClipNames();

class AnimalGenerator {
 public:
  static AnimalModel Build(const AnimalDescription& description);
  // The body texture of a description (256 x 256, a serpent's 512 x 512, "<name>_fur"), in the
  // squirrel's layout.
  static platform::Image PaintFur(const AnimalDescription& description, uint32_t seed);

  // descriptions
  static AnimalDescription Squirrel();  // the player: big tufted ears, bushy curled tail, wings
  static AnimalDescription SquirrelChild();
  static AnimalDescription RivalSquirrel();  // a wild squirrel without wings, darker
  static AnimalDescription Mouse();
  static AnimalDescription Wolf();
  static AnimalDescription Badger();
  static AnimalDescription Snake();
};

}  // namespace acorn
