#pragma once

#include <cstdint>
#include <string>

#include "content/textures/SkinCatalogue.h"
#include "platform/render/Image.h"

namespace acorn {

inline constexpr int kFrostStageCount = 5;

// Paints the squirrel's textures to its UV layout (SquirrelUvLayout): a body and a wings
// picture per skin, and the frost decals laid over them in winter. Frost stage 0 is fully
// clear; each later stage keeps every frosted pixel of the one before and adds more.
class SkinPainter {
 public:
  static platform::Image Body(int skin, uint32_t seed);         // 256 x 256, "skin_body_<id>"
  static platform::Image Wings(int skin, uint32_t seed);        // 128 x 128, "skin_wings_<id>"
  static platform::Image FrostBody(int stage, uint32_t seed);   // 128 x 128, "frost_body_<n>"
  static platform::Image FrostWings(int stage, uint32_t seed);  // 64 x 64, "frost_wings_<n>"

  static std::string BodyName(int skin);
  static std::string WingsName(int skin);
  static std::string FrostBodyName(int stage);
  static std::string FrostWingsName(int stage);
};

}  // namespace acorn
