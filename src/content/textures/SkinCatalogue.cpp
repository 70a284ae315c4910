/*
 * Holds the table of skin colours and patterns, which is built on the first SkinLooks call and
 * shared by later ones. A row's position is its skin index, so moving a row changes which skin
 * that index shows; kDefaultSkin, 7, is the Classic row.
 */
#include "content/textures/SkinCatalogue.h"

namespace acorn {

namespace {

constexpr glm::vec4 Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

using P = SkinLook::Pattern;

}  // namespace

const std::array<SkinLook, kSkinCount>& SkinLooks() {
  // Being static, the table outlives the references and string views taken from it. A row is
  // filled in the order of SkinLook's fields. Raising kSkinCount without adding a row still
  // compiles and leaves a look with an empty name.
  static const std::array<SkinLook, kSkinCount> kLooks = {{
      // A flying-squirrel brown for the master of aerobatics, with the glider's dark side line.
      {"Ace", "ace", Rgb(150, 112, 72), Rgb(236, 222, 196), Rgb(90, 64, 40), Rgb(62, 44, 30),
       Rgb(20, 16, 14), P::SideStripe},
      {"Gray", "gray", Rgb(128, 128, 132), Rgb(232, 232, 235), Rgb(90, 90, 96), Rgb(70, 70, 76),
       Rgb(18, 18, 22), P::None},
      {"Druid", "druid", Rgb(104, 120, 64), Rgb(214, 220, 170), Rgb(70, 96, 40), Rgb(60, 140, 50),
       Rgb(30, 50, 20), P::Leaves},
      {"Gold", "gold", Rgb(226, 176, 52), Rgb(255, 236, 160), Rgb(200, 140, 30), Rgb(255, 250, 210),
       Rgb(60, 36, 10), P::Sparkles},
      {"Pink", "pink", Rgb(240, 150, 190), Rgb(255, 226, 238), Rgb(220, 110, 160), Rgb(220, 40, 90),
       Rgb(80, 20, 50), P::Hearts},
      {"Storm", "storm", Rgb(46, 48, 60), Rgb(120, 126, 150), Rgb(30, 30, 40), Rgb(120, 200, 255),
       Rgb(120, 200, 255), P::Lightning},
      {"Cyborg", "cyborg", Rgb(150, 156, 164), Rgb(200, 206, 212), Rgb(90, 96, 104),
       Rgb(240, 40, 30), Rgb(255, 30, 20), P::Circuit},
      {"Classic", "classic", Rgb(196, 92, 38), Rgb(246, 226, 196), Rgb(164, 70, 26),
       Rgb(130, 56, 20), Rgb(16, 10, 8), P::None},
      {"Siberian", "siberian", Rgb(236, 240, 246), Rgb(255, 255, 255), Rgb(200, 214, 232),
       Rgb(150, 190, 230), Rgb(30, 40, 60), P::Frosty},
  }};
  return kLooks;
}

}  // namespace acorn
