#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/render/MeshData.h"

namespace acorn {

// The things the squirrel can pick up or dig, each standing on its local origin at real size
// (a few centimetres to half a metre) and coloured by vertex colour.
enum class ItemMesh {
  Berry,
  Mushroom,
  Acorn,
  Toadstool,
  Branch,
  GoldenAcorn,
  IceAcorn,
};

inline constexpr std::array<ItemMesh, 7> kAllItemMeshes = {
    ItemMesh::Berry,  ItemMesh::Mushroom,    ItemMesh::Acorn,   ItemMesh::Toadstool,
    ItemMesh::Branch, ItemMesh::GoldenAcorn, ItemMesh::IceAcorn};

class ItemGenerator {
 public:
  static platform::MeshData Build(ItemMesh item, uint32_t seed);
  // "item_berry", "item_mushroom", ...
  static std::string_view Name(ItemMesh item);
};

}  // namespace acorn
