#pragma once

#include <glm/vec4.hpp>

#include "content/sprites/Canvas.h"
#include "content/textures/SkinCatalogue.h"

namespace acorn {

// The little drawings the game's icons and pictures are made of. Each draws into the local
// square [-1, 1] of its frame (y down) and stays inside it.
class Glyphs {
 public:
  // food and things
  static void Acorn(Canvas& c, const Frame& f);
  static void GoldenAcorn(Canvas& c, const Frame& f);
  static void IceAcorn(Canvas& c, const Frame& f);
  static void Berry(Canvas& c, const Frame& f);
  static void Mushroom(Canvas& c, const Frame& f);
  static void Toadstool(Canvas& c, const Frame& f);
  static void Branch(Canvas& c, const Frame& f);
  static void FoodPile(Canvas& c, const Frame& f);
  // places
  static void Tree(Canvas& c, const Frame& f);
  static void Hollow(Canvas& c, const Frame& f);
  static void Nest(Canvas& c, const Frame& f);
  static void SnowHeap(Canvas& c, const Frame& f);
  static void Pond(Canvas& c, const Frame& f);
  static void Bush(Canvas& c, const Frame& f);
  // animals; the squirrel wears a skin's colours and faces right unless the frame is mirrored
  static void Squirrel(Canvas& c, const Frame& f, const SkinLook& look);
  static void Mouse(Canvas& c, const Frame& f);
  static void Snake(Canvas& c, const Frame& f);
  static void Badger(Canvas& c, const Frame& f);
  static void Wolf(Canvas& c, const Frame& f);
  // signs
  static void Heart(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Drop(Canvas& c, const Frame& f);
  static void Moon(Canvas& c, const Frame& f);
  static void Zzz(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Sun(Canvas& c, const Frame& f);
  static void Snowflake(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Flame(Canvas& c, const Frame& f);
  static void Star(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Sparkles(Canvas& c, const Frame& f);
  static void Coin(Canvas& c, const Frame& f);
  static void Arrow(Canvas& c, const Frame& f, float angle, const glm::vec4& color);
  static void Cross(Canvas& c, const Frame& f, const glm::vec4& color);
  static void HealthCross(Canvas& c, const Frame& f);
  static void Question(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Exclamation(Canvas& c, const Frame& f, const glm::vec4& color);
  static void MenuBars(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Claws(Canvas& c, const Frame& f);
  static void Paw(Canvas& c, const Frame& f, const glm::vec4& color);
  static void Footprints(Canvas& c, const Frame& f);
  static void Compass(Canvas& c, const Frame& f);
  static void Gear(Canvas& c, const Frame& f);
  static void Trophy(Canvas& c, const Frame& f);
  static void Screen(Canvas& c, const Frame& f);
  static void MapPin(Canvas& c, const Frame& f);
  static void Bubble(Canvas& c, const Frame& f);  // a thought bubble to put a need in
  // a round button face behind an icon
  static void Badge(Canvas& c, const Frame& f, const glm::vec4& color);
};

}  // namespace acorn
