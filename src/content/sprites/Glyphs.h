#pragma once

#include <glm/vec4.hpp>

#include "content/sprites/Painter.h"
#include "content/textures/SkinCatalogue.h"

namespace acorn {

// The little drawings the game's icons and pictures are made of. Each draws into the local
// square [-1, 1] of its frame (y down) and stays inside it.
class Glyphs {
 public:
  // food and things
  static void Acorn(Painter& c, const Frame& f);
  static void GoldenAcorn(Painter& c, const Frame& f);
  static void IceAcorn(Painter& c, const Frame& f);
  static void Berry(Painter& c, const Frame& f);
  static void Mushroom(Painter& c, const Frame& f);
  static void Toadstool(Painter& c, const Frame& f);
  static void Branch(Painter& c, const Frame& f);
  static void FoodPile(Painter& c, const Frame& f);
  // places
  static void Tree(Painter& c, const Frame& f);
  static void Hollow(Painter& c, const Frame& f);
  static void Nest(Painter& c, const Frame& f);
  static void SnowHeap(Painter& c, const Frame& f);
  static void Pond(Painter& c, const Frame& f);
  static void Bush(Painter& c, const Frame& f);
  // animals; the squirrel wears a skin's colours and faces right unless the frame is mirrored
  static void Squirrel(Painter& c, const Frame& f, const SkinLook& look);
  static void Mouse(Painter& c, const Frame& f);
  static void Snake(Painter& c, const Frame& f);
  static void Badger(Painter& c, const Frame& f);
  static void Wolf(Painter& c, const Frame& f);
  // signs
  static void Heart(Painter& c, const Frame& f, const glm::vec4& color);
  static void Drop(Painter& c, const Frame& f);
  static void Moon(Painter& c, const Frame& f);
  static void Zzz(Painter& c, const Frame& f, const glm::vec4& color);
  static void Sun(Painter& c, const Frame& f);
  static void Snowflake(Painter& c, const Frame& f, const glm::vec4& color);
  static void Flame(Painter& c, const Frame& f);
  static void Star(Painter& c, const Frame& f, const glm::vec4& color);
  static void Sparkles(Painter& c, const Frame& f);
  static void Coin(Painter& c, const Frame& f);
  static void Arrow(Painter& c, const Frame& f, float angle, const glm::vec4& color);
  static void Cross(Painter& c, const Frame& f, const glm::vec4& color);
  static void HealthCross(Painter& c, const Frame& f);
  static void Question(Painter& c, const Frame& f, const glm::vec4& color);
  static void Exclamation(Painter& c, const Frame& f, const glm::vec4& color);
  static void MenuBars(Painter& c, const Frame& f, const glm::vec4& color);
  static void Claws(Painter& c, const Frame& f);
  static void Paw(Painter& c, const Frame& f, const glm::vec4& color);
  static void Footprints(Painter& c, const Frame& f);
  static void Compass(Painter& c, const Frame& f);
  static void Gear(Painter& c, const Frame& f);
  static void Trophy(Painter& c, const Frame& f);
  static void Screen(Painter& c, const Frame& f);
  static void MapPin(Painter& c, const Frame& f);
  static void Bubble(Painter& c, const Frame& f);  // a thought bubble to put a need in
  // a round button face behind an icon
  static void Badge(Painter& c, const Frame& f, const glm::vec4& color);
};

}  // namespace acorn
