#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/MeshData.h"

namespace acorn {

// The small plants and litter on the forest floor. Each mesh is a patch of them about a metre
// across standing on its local origin, drawn with one cut-out atlas ("cover" in summer,
// "cover_snow" in winter) whose four quarters are grass, grass in flower, a fern frond and
// fallen leaves (with a corner of solid twig brown).
enum class CoverKind { Grass, Flowers, Fern, Leaves, Twigs };
inline constexpr std::array<CoverKind, 5> kAllCoverKinds = {
    CoverKind::Grass, CoverKind::Flowers, CoverKind::Fern, CoverKind::Leaves, CoverKind::Twigs};

class CoverGenerator {
 public:
  // "cover_grass", "cover_flowers", "cover_fern", "cover_leaves", "cover_twigs"; the winter
  // patches add "_snow" (grass and ferns dry and half buried, twigs capped with snow; where the
  // flowers were a drift of snow, where the leaves were a bare bush capped with snow).
  static std::string_view Name(CoverKind kind);
  static platform::MeshData Build(CoverKind kind, bool winter, uint32_t seed);
  static platform::Image Atlas(bool winter, uint32_t seed);
  // One leaf (32 x 32, "leaf_sprite"), white to be tinted by the particles that wear it.
  static platform::Image LeafSprite();
};

}  // namespace acorn
