#pragma once

#include <array>
#include <string_view>

#include <glm/vec4.hpp>

namespace acorn {

// The look of each of the nine store skins, by skin index. `name` is the skin's name in the
// store, which is also its ownership key in the preference store.
struct SkinLook {
  enum class Pattern { None, SideStripe, Leaves, Sparkles, Hearts, Lightning, Circuit, Frosty };

  std::string_view name;
  std::string_view id;  // lower case, used in texture and sprite names
  glm::vec4 fur;        // back, head and legs
  glm::vec4 belly;      // belly, chin and muzzle
  glm::vec4 tailTip;
  glm::vec4 accent;  // pattern colour
  glm::vec4 eyes;
  Pattern pattern = Pattern::None;
};

inline constexpr int kSkinCount = 9;
inline constexpr int kDefaultSkin = 7;  // the ordinary squirrel

// Index order is the store's: 0 jump, 1 experience, 2 forest, 3 golden, 4 peaceful, 5 speed,
// 6 health and damage, 7 ordinary, 8 cold resistance.
const std::array<SkinLook, kSkinCount>& SkinLooks();

}  // namespace acorn
