#pragma once

#include <array>
#include <vector>

#include "content/animals/AnimalGenerator.h"

namespace acorn {

// Where the generator put the joints that the clips move, and the body's measures.
struct AnimalJoints {
  int root = -1, pelvis = -1, spine = -1, chest = -1, neck = -1, head = -1;
  int earL = -1, earR = -1;
  std::vector<int> tail;   // base to tip
  std::vector<int> chain;  // serpent spine, head end first
  // legs in the order front_l, front_r, back_l, back_r: upper, lower, paw
  std::array<std::array<int, 3>, 4> legs{};
  float upperLength = 0.06f, lowerLength = 0.06f;  // per leg part, metres
  float pawHeight = 0.015f;                        // paw joint above the ground when standing
  float bodyLength = 0.2f;
};

// Every clip of AnimalClipNames() for a body, with its gaits' strides set.
std::vector<platform::SkeletalClip> MakeAnimalClips(const AnimalDescription& description,
                                                    const platform::Skeleton& skeleton,
                                                    const AnimalJoints& joints);

}  // namespace acorn
