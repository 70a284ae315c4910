/*
 * Describes the game's icons, buttons, frames and scenes as named drawing jobs, and runs those
 * jobs on request. The Build functions compose glyphs and painter shapes into closures, hand them
 * to a Builder, and file the returned names in the sprite lists, where position carries meaning.
 * Nothing is drawn while planning: each job later creates its own canvas, paints on it and exports
 * it, so jobs share no pixels. Small images and the title art go into one queue and the backdrop
 * scenes into another, which lets a caller draw the first and postpone the second. Closures
 * outlive the functions that make them, so they hold copies of local values, and references only
 * to skin catalogue entries.
 */
#include "content/sprites/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "content/sprites/Glyphs.h"
#include "content/sprites/Painter.h"
#include "content/textures/ImageJobs.h"
#include "content/textures/SkinCatalogue.h"

namespace acorn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Converts 0 to 255 channels into the painter's [0, 1] range, leaving the colour straight rather
// than premultiplied. Alpha defaults to opaque; an alpha of 170 becomes about 0.67.
constexpr glm::vec4 Rgb(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

constexpr glm::vec4 kWhite = Rgb(255, 255, 255);
constexpr glm::vec4 kGreen = Rgb(80, 170, 70);
constexpr glm::vec4 kBlue = Rgb(70, 140, 220);
constexpr glm::vec4 kRed = Rgb(210, 50, 40);
constexpr glm::vec4 kOrange = Rgb(235, 150, 40);
constexpr glm::vec4 kPurple = Rgb(120, 90, 190);
constexpr glm::vec4 kBrown = Rgb(150, 100, 60);
constexpr glm::vec4 kIceBlue = Rgb(150, 210, 250);

using Draw = std::function<void(Painter&, const Frame&)>;

// Returns a reference into the skin catalogue, and drawing closures keep that reference until
// their job runs. The catalogue entries must therefore stay in place for as long as jobs are
// pending.
const SkinLook& Classic() {
  return SkinLooks()[kDefaultSkin];
}
// Skins are picked by fixed position here and in the scenes below, with 8 the highest index used.
// Reordering the catalogue changes who appears in the pictures, and it needs at least nine
// entries.
const SkinLook& Grey() {
  return SkinLooks()[1];
}
const SkinLook& Mate() {
  return SkinLooks()[4];
}

enum class Backdrop { Summer, Winter, Indoor, Night };

// Fills the canvas behind a scene, so it must run before the scene's own drawing. Sky and ground
// meet at 68% of the height, which is local y = 0.36 in the scene's frame: things meant to stand
// on the ground should reach below that.
void Paint(Painter& c, Backdrop backdrop) {
  float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  float horizon = h * 0.68f;
  switch (backdrop) {
    case Backdrop::Summer:
      c.VerticalGradient({0, 0}, {w, horizon}, Rgb(120, 190, 240), Rgb(215, 238, 250));
      c.VerticalGradient({0, horizon}, {w, h}, Rgb(120, 190, 80), Rgb(80, 140, 55));
      break;
    case Backdrop::Winter:
      c.VerticalGradient({0, 0}, {w, horizon}, Rgb(150, 170, 200), Rgb(220, 228, 240));
      c.VerticalGradient({0, horizon}, {w, h}, Rgb(240, 246, 255), Rgb(200, 214, 236));
      break;
    case Backdrop::Indoor:
      // The room starts as a flat dark fill, then gets a lighter disc for the glow, and the floor
      // goes last because it covers the disc's lower part.
      c.Clear(Rgb(60, 40, 26));
      c.Circle({w * 0.5f, h * 0.45f}, h * 0.75f, Rgb(110, 76, 48));
      c.VerticalGradient({0, horizon}, {w, h}, Rgb(130, 96, 60), Rgb(90, 64, 40));
      break;
    case Backdrop::Night:
      c.VerticalGradient({0, 0}, {w, horizon}, Rgb(20, 30, 70), Rgb(60, 70, 120));
      c.VerticalGradient({0, horizon}, {w, h}, Rgb(40, 70, 50), Rgb(25, 45, 35));
      break;
  }
}

// Collects what to draw; the drawing itself happens later, on as many threads as given.
class Builder {
 public:
  // Queues a drawing in the icon list and returns its name for the caller to file. The job holds
  // its own copies of the name, size and drawing, because it runs after the caller's locals are
  // gone. The name is copied rather than moved, since it is still needed for the return value.
  std::string Add(std::string name, int w, int h, Draw draw) {
    icons.push_back({name, [name, w, h, draw = std::move(draw)] {
                       Painter canvas(w, h);
                       // The frame is the largest centred square. On a 960 by 540 canvas its scale
                       // is 270, so local x can run to about 1.78 either way before leaving the
                       // image, while y stops at 1.
                       draw(canvas, Frame{{w * 0.5f, h * 0.5f}, std::min(w, h) * 0.5f});
                       return canvas.ToImage(name);
                     }});
    return name;
  }
  // Shrinks the drawing to 92%, leaving a transparent margin of 4% of the canvas on each side, so
  // soft edges don't touch the border.
  std::string Icon(std::string name, Draw draw) {
    return Add(
        std::move(name), SpriteLibrary::kIconSize, SpriteLibrary::kIconSize,
        [draw = std::move(draw)](Painter& c, const Frame& f) { draw(c, f.Sub(0, 0, 0.92f)); });
  }
  // A round touch button with a drawing on it.
  std::string Button(std::string name, const glm::vec4& face, Draw draw) {
    // The face goes down first and the drawing on top. A square of half-size 0.62 has its corners
    // about 0.88 from the centre, so it fits within a unit circle. Together with the icon margin
    // the drawing's scale is 0.92 * 0.62, or 0.57 of the canvas half-side.
    return Icon(std::move(name), [face, draw = std::move(draw)](Painter& c, const Frame& f) {
      Glyphs::Badge(c, f, face);
      draw(c, f.Sub(0, 0, 0.62f));
    });
  }
  // Like Add, but queues in the picture list and paints a backdrop first. Scenes place squares as
  // far out as local x = -1.5, so a picture narrower than 1.5 times its height could cut their
  // sides off.
  std::string Picture(std::string name, Backdrop backdrop, Draw draw) {
    const int w = SpriteLibrary::kPictureWidth, h = SpriteLibrary::kPictureHeight;
    pictures.push_back({name, [name, w, h, backdrop, draw = std::move(draw)] {
                          Painter canvas(w, h);
                          Paint(canvas, backdrop);
                          draw(canvas, Frame{{w * 0.5f, h * 0.5f}, std::min(w, h) * 0.5f});
                          return canvas.ToImage(name);
                        }});
    return name;
  }

  // Kept apart from pictures so that the two groups can be drawn at different times.
  std::vector<SpriteJob> icons;
  std::vector<SpriteJob> pictures;
};

// Two things side by side with an arrow from the first to the second.
Draw Into(Draw from, Draw to) {
  // The first square ends at x = -0.25 and the arrow starts at -0.22, so they don't touch. The
  // second starts at 0.13, under the arrow's end at 0.22, and is painted last so that it lies on
  // top. The whole spans -1.25 to 1.37, which needs a wide picture.
  return [from, to](Painter& c, const Frame& f) {
    from(c, f.Sub(-0.75f, 0.05f, 0.5f));
    Glyphs::Arrow(c, f.Sub(0.0f, 0.05f, 0.22f), 0.0f, kWhite);
    to(c, f.Sub(0.75f, 0.0f, 0.62f));
  };
}

// Returns a drawing rather than drawing at once, so it can be passed to Into or called straight
// away with (c, f). The skin is held by reference and must be a catalogue entry, not a temporary.
Draw SquirrelAt(const SkinLook& look, float x, float y, float s, bool mirrored = false) {
  return [&look, x, y, s, mirrored](Painter& c, const Frame& f) {
    Frame sub = f.Sub(x, y, s);
    // Mirroring comes after placing, so only the squirrel turns round. Mirroring the outer frame
    // first would also move it from x to -x.
    Glyphs::Squirrel(c, mirrored ? sub.Mirrored() : sub, look);
  };
}

// This and the wrappers after it turn a glyph with fixed colours into a Draw, so that it can be
// handed to Into, an icon or a thought bubble and placed by the receiver's frame.
Draw AcornFn() {
  return [](Painter& c, const Frame& f) { Glyphs::Acorn(c, f); };
}
Draw BerryFn() {
  return [](Painter& c, const Frame& f) { Glyphs::Berry(c, f); };
}
Draw MushroomFn() {
  return [](Painter& c, const Frame& f) { Glyphs::Mushroom(c, f); };
}
Draw BranchFn() {
  return [](Painter& c, const Frame& f) { Glyphs::Branch(c, f); };
}
Draw HollowFn() {
  return [](Painter& c, const Frame& f) { Glyphs::Hollow(c, f); };
}
Draw NestFn() {
  return [](Painter& c, const Frame& f) { Glyphs::Nest(c, f); };
}
Draw FoodFn() {
  return [](Painter& c, const Frame& f) { Glyphs::FoodPile(c, f); };
}

// A creature to hunt, with claw marks over it.
Draw Hunt(std::function<void(Painter&, const Frame&)> prey) {
  // The prey comes first, the hunter second and the claw marks last, so the marks stay visible
  // where their square overlaps the top of the prey's. The prey function gets its own placed frame
  // and may mirror it without moving the rest.
  return [prey](Painter& c, const Frame& f) {
    prey(c, f.Sub(0.3f, 0.25f, 0.65f));
    SquirrelAt(Classic(), -0.75f, 0.3f, 0.55f)(c, f);
    Glyphs::Claws(c, f.Sub(0.35f, -0.5f, 0.32f));
  };
}

// List positions follow the order of the calls here: pick before drop, and the special actions in
// the order of their name table. Inserting an entry shifts the ones after it.
void BuildButtons(Builder& b, SpriteLists& lists) {
  lists.pick.push_back(b.Button("pick_pick", kGreen, [](Painter& c, const Frame& f) {
    Glyphs::Paw(c, f.Sub(0.0f, 0.25f, 0.6f), kWhite);
    // With y growing downwards, an angle of -pi / 2 points up and pi / 2 points down. The arrow
    // sits on the side it points to, with the paw moved the other way to make room.
    Glyphs::Arrow(c, f.Sub(0.0f, -0.6f, 0.38f), -kPi / 2, kWhite);
  }));
  lists.pick.push_back(b.Button("pick_drop", kOrange, [](Painter& c, const Frame& f) {
    Glyphs::Paw(c, f.Sub(0.0f, -0.3f, 0.6f), kWhite);
    Glyphs::Arrow(c, f.Sub(0.0f, 0.6f, 0.38f), kPi / 2, kWhite);
  }));
  const Draw special[] = {
      [](Painter& c, const Frame& f) {
        Glyphs::Hollow(c, f.Sub(0.2f, 0.0f, 0.95f));
        // The arrow stands left of the hollow and points right, into it. The next drawing keeps
        // the same direction but puts the arrow on the right, so it reads as leaving.
        Glyphs::Arrow(c, f.Sub(-0.5f, 0.1f, 0.4f), 0.0f, kGreen);
      },
      [](Painter& c, const Frame& f) {
        Glyphs::Hollow(c, f.Sub(-0.2f, 0.0f, 0.95f));
        Glyphs::Arrow(c, f.Sub(0.5f, 0.1f, 0.4f), 0.0f, kOrange);
      },
      [](Painter& c, const Frame& f) {
        Glyphs::Moon(c, f.Sub(-0.2f, 0.15f, 0.75f));
        Glyphs::Zzz(c, f.Sub(0.5f, -0.4f, 0.45f), kWhite);
      },
      [](Painter& c, const Frame& f) { Glyphs::Heart(c, f.Sub(0, 0, 0.85f), Rgb(235, 60, 90)); },
      [](Painter& c, const Frame& f) { Glyphs::Drop(c, f.Sub(0, 0, 0.9f)); },
      [](Painter& c, const Frame& f) {
        Glyphs::Heart(c, f.Sub(-0.35f, -0.35f, 0.45f), Rgb(235, 60, 90));
        SquirrelAt(Classic(), 0.2f, 0.25f, 0.7f)(c, f);
      },
      [](Painter& c, const Frame& f) {
        SquirrelAt(Classic(), -0.3f, 0.3f, 0.6f)(c, f);
        Glyphs::Berry(c, f.Sub(0.5f, -0.3f, 0.45f));
      },
      [](Painter& c, const Frame& f) {
        Glyphs::SnowHeap(c, f.Sub(0.0f, 0.2f, 0.85f));
        Glyphs::Paw(c, f.Sub(0.0f, -0.45f, 0.35f), Rgb(120, 84, 52));
      },
  };
  // Names and drawings are matched by index, and the loop below runs a fixed 8 times. A new action
  // needs an entry in both tables and a higher loop count.
  const char* specialNames[] = {
      "special_enter_home", "special_exit_home",    "special_sleep",     "special_family_create",
      "special_drink",      "special_child_create", "special_child_eat", "special_snow_heap"};
  for (int i = 0; i < 8; ++i)
    lists.special.push_back(b.Button(specialNames[i], kBlue, special[i]));
  lists.childSpecial.push_back(
      b.Button("child_special_eat", kPurple, [](Painter& c, const Frame& f) {
        SquirrelAt(Classic(), -0.3f, 0.3f, 0.5f)(c, f);
        Glyphs::Acorn(c, f.Sub(0.5f, -0.25f, 0.45f));
      }));
  lists.childSpecial.push_back(
      b.Button("child_special_drink", kPurple, [](Painter& c, const Frame& f) {
        SquirrelAt(Classic(), -0.3f, 0.3f, 0.5f)(c, f);
        Glyphs::Drop(c, f.Sub(0.5f, -0.25f, 0.45f));
      }));
}

// The order of this table becomes the order of the childNeeds list. A drawing is given at full
// frame size here, because the loop below scales it into the bubble.
void BuildChildNeeds(Builder& b, SpriteLists& lists) {
  const std::pair<const char*, Draw> needs[] = {
      {"child_need_acorn", AcornFn()},
      {"child_need_berry", BerryFn()},
      {"child_need_mushroom", MushroomFn()},
      {"child_need_mouse", [](Painter& c, const Frame& f) { Glyphs::Mouse(c, f); }},
      {"child_need_snake", [](Painter& c, const Frame& f) { Glyphs::Snake(c, f); }},
      {"child_need_badger", [](Painter& c, const Frame& f) { Glyphs::Badger(c, f); }},
      {"child_need_sleep",
       [](Painter& c, const Frame& f) {
         Glyphs::Moon(c, f.Sub(-0.1f, 0.1f, 0.8f));
         Glyphs::Zzz(c, f.Sub(0.45f, -0.4f, 0.4f), kPurple);
       }},
      {"child_need_drink", [](Painter& c, const Frame& f) { Glyphs::Drop(c, f); }},
  };
  for (const auto& need : needs) {
    // Copied out of the local table because the closure runs after this function has returned,
    // when the table no longer exists.
    Draw draw = need.second;
    lists.childNeeds.push_back(b.Icon(need.first, [draw](Painter& c, const Frame& f) {
      Glyphs::Bubble(c, f);
      // Drawn after the bubble and at half size, up and to the right of the centre, so it covers
      // local x from -0.4 to 0.6 and y from -0.6 to 0.4.
      draw(c, f.Sub(0.1f, -0.1f, 0.5f));
    }));
  }
}

// A heart with a dark rim and a shine, so it reads as a thing and not as a flat stamp.
Draw GlossyHeart(glm::vec4 face, glm::vec4 rim) {
  return [face, rim](Painter& c, const Frame& f) {
    // The rim is simply a full-size heart left showing around a face of 84% size. The face is
    // lifted by 0.02, which makes the rim a little heavier at the bottom. The translucent shine
    // must come last.
    Glyphs::Heart(c, f, rim);
    Glyphs::Heart(c, f.Sub(0, -0.02f, 0.84f), face);
    c.Ellipse(f(-0.38f, -0.3f), {f(0.2f), f(0.12f)}, -0.7f, Rgb(255, 255, 255, 170));
  };
}

void BuildHud(Builder& b, SpriteLists& lists) {
  // Both helpers draw their image through the builder and file the name in the same hud list, so
  // plain icons and round buttons share one numbering, in call order.
  auto icon = [&](const char* name, const Draw& draw) { lists.hud.push_back(b.Icon(name, draw)); };
  auto button = [&](const char* name, const glm::vec4& face, const Draw& draw) {
    lists.hud.push_back(b.Button(name, face, draw));
  };
  icon("hud_health", GlossyHeart(kRed, Rgb(110, 16, 20)));
  icon("hud_hunger", AcornFn());
  icon("hud_sleep", [](Painter& c, const Frame& f) {
    Glyphs::Moon(c, f.Sub(-0.15f, 0.1f, 0.85f));
    Glyphs::Zzz(c, f.Sub(0.5f, -0.45f, 0.4f), kBlue);
  });
  icon("hud_thirst", [](Painter& c, const Frame& f) { Glyphs::Drop(c, f); });
  icon("hud_experience", [](Painter& c, const Frame& f) {
    // The outline is a darker star at full size with a brighter one of 80% on top; swapping the
    // two would hide the bright one.
    Glyphs::Star(c, f, Rgb(150, 100, 20));
    Glyphs::Star(c, f.Sub(0.0f, 0.03f, 0.8f), Rgb(250, 200, 40));
  });
  icon("hud_level", [](Painter& c, const Frame& f) {
    Glyphs::Badge(c, f, Rgb(250, 200, 40));
    Glyphs::Arrow(c, f.Sub(0, 0, 0.6f), -kPi / 2, kWhite);
  });
  icon("hud_freeze", [](Painter& c, const Frame& f) {
    // Same layering, but the inner flake is 90% of the size, leaving a much thinner dark edge.
    Glyphs::Snowflake(c, f, Rgb(60, 110, 170));
    Glyphs::Snowflake(c, f.Sub(0, 0, 0.9f), kIceBlue);
  });
  icon("hud_money", [](Painter& c, const Frame& f) { Glyphs::Coin(c, f); });
  // Repeats the hud_hunger drawing under another name. The two are separate jobs and images, so
  // one can be changed without touching the other.
  icon("hud_corn", AcornFn());
  // the house counters' icons: the nest being built, the food heap stored
  icon("hud_nest", NestFn());
  icon("hud_food_heap", FoodFn());
  icon("hud_gold_corn", [](Painter& c, const Frame& f) { Glyphs::GoldenAcorn(c, f); });
  icon("hud_ice_corn", [](Painter& c, const Frame& f) { Glyphs::IceAcorn(c, f); });
  icon("hud_home_marker", [](Painter& c, const Frame& f) {
    Glyphs::MapPin(c, f);
    // Must follow the pin, since it is drawn at a quarter size on the pin's upper half.
    Glyphs::Hollow(c, f.Sub(0.0f, -0.35f, 0.25f));
  });
  icon("hud_mate_marker", GlossyHeart(Rgb(240, 80, 140), Rgb(120, 20, 60)));
  icon("hud_aggro", [](Painter& c, const Frame& f) {
    Glyphs::Badge(c, f, kRed);
    Glyphs::Exclamation(c, f.Sub(0, 0, 0.6f), kWhite);
  });
  // the settings' rows: picture quality as a framed landscape with a sparkle, view distance as
  // an eye over a road running to the horizon
  icon("settings_graphics", [](Painter& c, const Frame& f) {
    // Painted from back to front: dark frame, sky, hills, sun, sparkle. The sky is inset by 0.13
    // on each side, and that leftover band is the visible frame.
    c.RoundRect(f(-0.95f, -0.7f), f(0.95f, 0.7f), f(0.14f), Rgb(40, 30, 20));
    c.RoundRect(f(-0.82f, -0.57f), f(0.82f, 0.57f), f(0.08f), Rgb(120, 190, 240));
    c.Polygon({f(-0.82f, 0.57f), f(-0.3f, -0.15f), f(0.05f, 0.25f), f(0.35f, -0.05f),
               f(0.82f, 0.45f), f(0.82f, 0.57f)},
              Rgb(80, 160, 70));
    c.Circle(f(0.45f, -0.3f), f(0.14f), Rgb(255, 220, 90));
    // The sparkle's square reaches x = 1.02, just past the local square; the 92% icon margin
    // brings that to 0.94 of the canvas half-side, so it isn't cut off.
    Glyphs::Star(c, f.Sub(0.72f, -0.62f, 0.3f), kWhite);
  });
  icon("settings_view", [](Painter& c, const Frame& f) {
    // The road goes first and narrows to its far end at y = 0.15, exactly the eye's lower edge
    // (-0.35 + 0.5), so the two join without a gap.
    c.Polygon({f(-0.6f, 0.95f), f(-0.05f, 0.15f), f(0.05f, 0.15f), f(0.6f, 0.95f)},
              Rgb(190, 160, 110));
    c.Ellipse(f(0, -0.35f), {f(0.9f), f(0.5f)}, 0, kWhite);
    c.Circle(f(0, -0.35f), f(0.32f), Rgb(70, 140, 220));
    c.Circle(f(0, -0.35f), f(0.15f), Rgb(20, 24, 30));
    c.Circle(f(-0.1f, -0.46f), f(0.07f), kWhite);
  });
  // the store's mark on the skin the squirrel wears
  icon("hud_check", [](Painter& c, const Frame& f) {
    Glyphs::Badge(c, f, Rgb(60, 150, 50));
    // One stroke through three points rather than two lines, so the bend is rounded and painted
    // only once.
    c.Stroke({f(-0.45f, 0.0f), f(-0.12f, 0.35f), f(0.5f, -0.35f)}, f(0.2f), kWhite);
  });
  // the child's growth bar: a little squirrel under a rising arrow
  icon("hud_child_grow", [](Painter& c, const Frame& f) {
    Glyphs::Badge(c, f, kPurple);
    SquirrelAt(Classic(), 0.12f, 0.22f, 0.55f)(c, f);
    Glyphs::Arrow(c, f.Sub(-0.45f, -0.3f, 0.35f), -kPi / 2, kWhite);
  });
  button("hud_attack", kRed, [](Painter& c, const Frame& f) { Glyphs::Claws(c, f); });
  button("hud_jump", kGreen, [](Painter& c, const Frame& f) {
    Glyphs::Arrow(c, f.Sub(0.0f, -0.2f, 0.75f), -kPi / 2, kWhite);
    // The ground line's upper edge is at 0.8 - 0.075 = 0.725, while the arrow's square ends at
    // 0.55, which keeps a gap between them.
    c.Line(f(-0.7f, 0.8f), f(0.7f, 0.8f), f(0.15f), kWhite);
  });
  button("hud_eat", kOrange, [](Painter& c, const Frame& f) {
    Glyphs::Acorn(c, f.Sub(-0.2f, 0.0f, 0.8f));
    // Nothing is erased: the bite is a disc in the face colour painted over the acorn. Its colour
    // must match the one passed to this button.
    c.Circle(f(0.55f, -0.1f), f(0.3f), kOrange);  // a bite taken out
  });
  button("hud_menu", Rgb(90, 96, 110),
         [](Painter& c, const Frame& f) { Glyphs::MenuBars(c, f, kWhite); });
  button("hud_quest_help", Rgb(240, 180, 40),
         [](Painter& c, const Frame& f) { Glyphs::Question(c, f, kWhite); });
  button("hud_quest_cancel", Rgb(90, 96, 110),
         [](Painter& c, const Frame& f) { Glyphs::Cross(c, f.Sub(0, 0, 0.8f), kRed); });
  button("hud_child_call", kPurple, [](Painter& c, const Frame& f) {
    SquirrelAt(Classic(), 0.35f, 0.25f, 0.55f)(c, f);
    // Points left, at the squirrel's left side, with an angle of pi. The uncall button swaps the
    // sides and points right, so the pair reads as opposites.
    Glyphs::Arrow(c, f.Sub(-0.45f, -0.1f, 0.4f), kPi, kWhite);
  });
  button("hud_child_uncall", kPurple, [](Painter& c, const Frame& f) {
    SquirrelAt(Classic(), -0.35f, 0.25f, 0.55f)(c, f);
    Glyphs::Arrow(c, f.Sub(0.5f, -0.1f, 0.4f), 0.0f, kWhite);
  });
  button("hud_child_eat", kPurple, [](Painter& c, const Frame& f) {
    SquirrelAt(Classic(), -0.3f, 0.3f, 0.5f)(c, f);
    Glyphs::Berry(c, f.Sub(0.5f, -0.25f, 0.45f));
  });
  // the menu's and the store's controls
  button("menu_play", kGreen, [](Painter& c, const Frame& f) {
    // The triangle reaches further right than left because its weight lies at the left edge: the
    // corners' mean x is (-0.45 - 0.45 + 0.75) / 3 = -0.05, close to the middle of the button.
    c.Polygon({f(-0.45f, -0.7f), f(0.75f, 0.0f), f(-0.45f, 0.7f)}, kWhite);
  });
  button("menu_achievements", Rgb(70, 120, 200),
         [](Painter& c, const Frame& f) { Glyphs::Trophy(c, f.Sub(0, 0.05f, 1.0f)); });
  button("menu_leaderboard", Rgb(70, 120, 200), [](Painter& c, const Frame& f) {
    // Three steps share a base at y = 0.75 and are told apart by their tops: heights 0.85, 1.35
    // and 0.6 from left to right, with gaps of 0.05 between them.
    c.RoundRect(f(-0.85f, -0.1f), f(-0.32f, 0.75f), f(0.06f), Rgb(200, 210, 220));
    c.RoundRect(f(-0.27f, -0.6f), f(0.27f, 0.75f), f(0.06f), Rgb(250, 200, 40));
    c.RoundRect(f(0.32f, 0.15f), f(0.85f, 0.75f), f(0.06f), Rgb(205, 130, 70));
  });
  button("menu_settings", Rgb(90, 96, 110),
         [](Painter& c, const Frame& f) { Glyphs::Gear(c, f.Sub(0, 0, 0.95f)); });
  button("menu_quit", Rgb(90, 96, 110),
         [](Painter& c, const Frame& f) { Glyphs::Cross(c, f.Sub(0, 0, 0.75f), kWhite); });
  button("arrow_previous", Rgb(90, 96, 110), [](Painter& c, const Frame& f) {
    Glyphs::Arrow(c, f.Sub(-0.05f, 0, 0.85f), kPi, kWhite);
  });
  button("arrow_next", Rgb(90, 96, 110),
         [](Painter& c, const Frame& f) { Glyphs::Arrow(c, f.Sub(0.05f, 0, 0.85f), 0, kWhite); });
  button("menu_back", Rgb(90, 96, 110), [](Painter& c, const Frame& f) {
    // Angles from -pi / 2 to pi / 2 pass through 0, so the arc bulges to the right. It starts at
    // (0.1, -0.35), the middle of the arrowhead's back edge, so moving one means moving the other.
    c.Arc(f(0.1f, 0.1f), f(0.45f), -kPi / 2, kPi / 2, f(0.16f), kWhite);
    c.Polygon({f(-0.6f, -0.35f), f(0.1f, -0.8f), f(0.1f, 0.1f)}, kWhite);
  });
  button("hud_close", Rgb(90, 96, 110),
         [](Painter& c, const Frame& f) { Glyphs::Cross(c, f.Sub(0, 0, 0.75f), kWhite); });
}

// The forest at dusk behind the start-up screen and the menu: hills, trunks and crowns in
// layers, an acorn on the grass. Wide, because it fills the screen.
void BuildTitle(Builder& b, SpriteLists& lists) {
  // Goes through Add, not Picture, so it is drawn together with the icons and gets no backdrop.
  // The scene works in canvas pixels and ignores the frame; the width and height in the closure
  // must match the ones passed here.
  lists.title.push_back(b.Add("title_forest", 960, 540, [](Painter& c, const Frame&) {
    const float w = 960, h = 540;
    // The sky stops at 70% of the height, but the hills' ridge never dips below 62%, so no bare
    // strip shows between them.
    c.VerticalGradient({0, 0}, {w, h * 0.7f}, Rgb(36, 58, 96), Rgb(236, 170, 110));
    // Drawn before the hills so that they hide its lower part. The disc spans y from about 211 to
    // 351, and the ridge at its centre is near 307.
    c.Circle({w * 0.72f, h * 0.52f}, 70, Rgb(255, 226, 160, 230));
    c.Polygon({{0, h * 0.62f},
               {w * 0.3f, h * 0.5f},
               {w * 0.62f, h * 0.6f},
               {w, h * 0.48f},
               {w, h},
               {0, h}},
              Rgb(60, 88, 70));
    // a far row, small and dim, then a near row
    for (int i = 0; i < 14; ++i) {
      // The remainders vary spacing and size in a fixed pattern instead of at random, so each run
      // gives the same picture. The first tree stands at x = 20 with size 70, the second at 101
      // with size 82.
      float x = 20.0f + i * 70.0f + (i % 3) * 11.0f;
      float s = 70.0f + (i % 4) * 12.0f;
      // The centre rises with the size, leaving 45% of it below the line at 62% of the height: a
      // tree of size 70 ends near y = 366, one of size 106 near 383.
      Glyphs::Tree(c, Frame{{x, h * 0.62f - s * 0.55f}, s});
    }
    // A veil of one colour at about 27% opacity over everything so far, which makes the far row
    // look distant. The near trees must come after it to keep their full contrast.
    c.VerticalGradient({0, 0}, {w, h}, Rgb(36, 58, 96, 70), Rgb(36, 58, 96, 70));
    for (int i = 0; i < 7; ++i) {
      float x = 60.0f + i * 140.0f + (i % 2) * 25.0f;
      float s = 110.0f + (i % 3) * 22.0f;
      // Nearer trees stand lower and larger: 30% of the size lies below the line at 432, so a tree
      // of size 110 has its square's bottom at y = 465.
      Glyphs::Tree(c, Frame{{x, h * 0.8f - s * 0.7f}, s});
    }
    Glyphs::Acorn(c, Frame{{w * 0.86f, h * 0.88f}, 34});
    Glyphs::Mushroom(c, Frame{{w * 0.12f, h * 0.88f}, 30});
  }));
}

// A raised face: a dark rim, a darker lip under the face that gives it depth, a shine along
// the top. Everything that varies with the height stays in the corners' rows, so the face keeps
// its bevel when nine-sliced onto any button.
void RaisedFace(Painter& c, const glm::vec4& rim, const glm::vec4& lip, const glm::vec4& face,
                const glm::vec4& shine) {
  // Measures are fixed pixels counted from the edges, so a different canvas size changes only the
  // middle. The face's lower corners begin 15 + 23 = 38 pixels above the bottom, so a nine-slice
  // border smaller than that would stretch curved rows.
  const float s = static_cast<float>(c.Width());
  c.RoundRect({1, 2}, {s - 1, s - 1}, 28, Rgb(0, 0, 0, 70));  // a soft drop under it
  // The rim ends 3 pixels above the shadow's bottom edge, and that strip is all that shows as the
  // drop below it.
  c.RoundRect({1, 0}, {s - 1, s - 4}, 27, rim);
  // Inset by 4 with a radius 4 smaller than the rim's, which keeps the corners concentric and the
  // rim evenly thick.
  c.RoundRect({5, 4}, {s - 5, s - 8}, 23, lip);
  // Starts at the same height as the lip but ends 7 pixels sooner (s - 15 against s - 8), so the
  // lip shows only along the bottom.
  c.RoundRect({5, 4}, {s - 5, s - 15}, 23, face);
  // The strip is 17 pixels high, so its radius of 9 is limited to 8.5 and its ends are fully
  // round.
  c.RoundRect({11, 7}, {s - 11, 24}, 9, shine);
}

// A capsule track or fill; the fill is white so the bar's colour tints it. A slim one leaves a
// clear band above and below, for a slider whose knob stands taller than its track.
void Capsule(Painter& c, bool fill, bool slim) {
  // On a 64 pixel canvas the normal form fills the height with r = 32, a full circle meant to be
  // stretched sideways. The slim one runs from 16 to 48 with r = 16.
  const float s = static_cast<float>(c.Width());
  const float top = slim ? s * 0.25f : 0.0f, bottom = s - top;
  const float r = (bottom - top) * 0.5f;
  if (!fill) {
    c.RoundRect({0, top}, {s, bottom}, r, Rgb(250, 236, 200, 150));
    // The dark body is inset by 3 pixels, leaving the pale layer as an edge; its radius shrinks by
    // the same 3 to stay parallel.
    c.RoundRect({3, top + 3}, {s - 3, bottom - 3}, r - 3, Rgb(18, 16, 14, 235));
    c.RoundRect({6, top + r * 1.1f}, {s - 6, bottom - 5}, r * 0.5f, Rgb(60, 56, 50, 120));
    return;
  }
  // Uses the same 3 pixel inset as the track's body, so a fill laid over a track leaves the
  // track's pale edge visible.
  c.RoundRect({3, top + 3}, {s - 3, bottom - 3}, r - 3, Rgb(200, 200, 200));
  // Ends higher than the grey layer beneath it, which leaves a shaded strip along the bottom: with
  // r = 32 it stops 12.8 pixels above the lower edge instead of 3.
  c.RoundRect({3, top + 3}, {s - 3, bottom - r * 0.4f}, r - 3, Rgb(255, 255, 255));
  c.RoundRect({r * 0.5f, top + r * 0.35f}, {s - r * 0.5f, top + r * 0.75f}, r * 0.2f,
              Rgb(255, 255, 255, 150));
}

// Files the button faces first, then the card and banner, then the slider parts. These go through
// Add, so they reach the edges of their canvas with no icon margin, as the pixel measures in them
// expect.
void BuildFrames(Builder& b, SpriteLists& lists) {
  const int s = SpriteLibrary::kFrameSize;
  // The outer lambda may borrow by reference because it is only called here; the inner one is a
  // stored job and must copy the four colours.
  auto face = [&](const char* name, glm::vec4 rim, glm::vec4 lip, glm::vec4 top, glm::vec4 shine) {
    lists.frames.push_back(
        b.Add(name, s, s, [=](Painter& c, const Frame&) { RaisedFace(c, rim, lip, top, shine); }));
  };
  // warm wood for the everyday buttons, fresh leaf for the ways into play, amber for buying
  // (faces dark enough for the light labels on them to read at a glance)
  face("frame_wood", Rgb(50, 28, 14), Rgb(92, 54, 28), Rgb(140, 88, 46), Rgb(255, 220, 160, 100));
  face("frame_leaf", Rgb(18, 52, 16), Rgb(34, 88, 28), Rgb(56, 128, 40), Rgb(210, 255, 180, 110));
  face("frame_amber", Rgb(96, 48, 10), Rgb(196, 108, 24), Rgb(246, 170, 60),
       Rgb(255, 240, 190, 130));
  face("frame_slate", Rgb(26, 30, 38), Rgb(58, 66, 80), Rgb(92, 102, 120), Rgb(220, 230, 255, 70));
  // near white, for buttons whose colour says their state (the settings' choices)
  face("frame_pale", Rgb(70, 70, 74), Rgb(170, 170, 176), Rgb(236, 236, 240),
       Rgb(255, 255, 255, 160));
  // a card: dark, see-through, a thin warm edge
  lists.frames.push_back(b.Add("frame_panel", s, s, [](Painter& c, const Frame&) {
    const float w = static_cast<float>(c.Width());
    // The edge layer also lies under the body, so it tints it and adds opacity: 0.89 from the body
    // plus 0.47 of the remaining 0.11 gives about 0.94 in the middle.
    c.RoundRect({0, 0}, {w, w}, 26, Rgb(246, 226, 180, 120));
    c.RoundRect({3, 3}, {w - 3, w - 3}, 23, Rgb(22, 24, 30, 228));
    c.RoundRect({6, 6}, {w - 6, 22}, 10, Rgb(255, 255, 255, 14));
  }));
  // the same card lit from inside, gold-edged: a banner that announces something
  lists.frames.push_back(b.Add("frame_banner", s, s, [](Painter& c, const Frame&) {
    const float w = static_cast<float>(c.Width());
    // Each layer's radius is 26 minus its inset (23 at 3, 19 at 7), so the borders keep an even
    // width round the corners. The outer layer is opaque, which makes the banner solid although
    // its dark body has alpha 240.
    c.RoundRect({0, 0}, {w, w}, 26, Rgb(120, 70, 16));
    c.RoundRect({3, 3}, {w - 3, w - 3}, 23, Rgb(250, 200, 70));
    c.RoundRect({7, 7}, {w - 7, w - 7}, 19, Rgb(70, 40, 20, 240));
    c.RoundRect({10, 10}, {w - 10, 26}, 8, Rgb(255, 230, 160, 40));
  }));
  // Adds track then fill, first in the normal and then in the slim form. The flag is captured by
  // value, since the loop variable is gone by the time a job runs.
  for (bool slim : {false, true}) {
    const std::string suffix = slim ? "_slim" : "";
    lists.frames.push_back(b.Add("frame_track" + suffix, s / 2, s / 2,
                                 [slim](Painter& c, const Frame&) { Capsule(c, false, slim); }));
    lists.frames.push_back(b.Add("frame_fill" + suffix, s / 2, s / 2,
                                 [slim](Painter& c, const Frame&) { Capsule(c, true, slim); }));
  }
  // a slider's knob: round, light, lifted off the track by its shadow
  lists.frames.push_back(b.Add("frame_knob", s / 2, s / 2, [](Painter& c, const Frame& f) {
    // Shifted down by 0.08 with radius 0.92, the shadow ends exactly at the edge of the local
    // square; a larger shift or radius would be cut off.
    c.Circle(f(0, 0.08f), f(0.92f), Rgb(0, 0, 0, 90));
    c.Circle(f(0, 0), f(0.86f), Rgb(120, 74, 30));
    c.Circle(f(0, 0), f(0.74f), Rgb(250, 244, 232));
    c.Circle(f(-0.2f, -0.25f), f(0.35f), Rgb(255, 255, 255, 200));
  }));
}

// Under the game's name: an oak twig with leaves and two acorns hanging from it.
void BuildTitleOrnament(Builder& b, SpriteLists& lists) {
  // Follows the forest in the title list because Plan and Lists call BuildTitle first. Coordinates
  // are pixels of the 512 by 128 canvas, not of the frame.
  lists.title.push_back(b.Add("title_twig", 512, 128, [](Painter& c, const Frame&) {
    const glm::vec4 bark = Rgb(92, 56, 28), dark = Rgb(50, 30, 14);
    std::vector<glm::vec2> twig;
    for (int i = 0; i <= 16; ++i) {
      float t = i / 16.0f;
      // Half a sine wave makes the twig sag: y is 46 at both ends and 62 in the middle, while x
      // runs from 30 to 482.
      twig.push_back({30 + t * 452, 46 + 16 * std::sin(t * kPi)});
    }
    // The same path is stroked twice, 13 and then 8 pixels wide, which leaves a dark outline of
    // 2.5 pixels on each side.
    c.Stroke(twig, 13, dark);
    c.Stroke(twig, 8, bark);
    // Each row holds a leaf's centre x, centre y and tilt in radians; a positive tilt turns it
    // clockwise on screen.
    const float leaves[][3] = {{70, 44, -0.5f}, {130, 66, 0.6f},  {190, 42, -0.4f},
                               {322, 40, 0.4f}, {382, 66, -0.6f}, {442, 44, 0.5f}};
    for (const auto& l : leaves) {
      c.Ellipse({l[0], l[1]}, {34, 15}, l[2], Rgb(36, 90, 30));
      // Smaller than the dark leaf and moved up by 2, so on an untilted leaf the rim is 2 pixels
      // thick above and 6 below, like a shaded underside.
      c.Ellipse({l[0], l[1] - 2}, {30, 11}, l[2], Rgb(96, 170, 60));
      // The vein runs along the direction (cos, sin) of the same tilt the ellipse uses, so it
      // stays on the leaf's long axis. It reaches 24 pixels each way, inside the radius of 34.
      c.Line({l[0] - 24 * std::cos(l[2]), l[1] - 24 * std::sin(l[2])},
             {l[0] + 24 * std::cos(l[2]), l[1] + 24 * std::sin(l[2])}, 2, Rgb(200, 240, 150, 160));
    }
    // Both acorns' squares end at y = 122, 6 pixels above the canvas edge, and overlap the twig at
    // the top, so they are painted after it.
    Glyphs::Acorn(c, Frame{{236, 88}, 34});
    Glyphs::Acorn(c, Frame{{284, 92}, 30});
  }));
}

// Summer is filed before winter, and the joystick's base before its knob; users of these lists by
// index depend on that.
void BuildSeasonsAndJoystick(Builder& b, SpriteLists& lists) {
  lists.seasons.push_back(b.Icon("season_summer", [](Painter& c, const Frame& f) {
    Glyphs::Badge(c, f, Rgb(120, 190, 240));
    Glyphs::Sun(c, f.Sub(0, 0, 0.7f));
  }));
  lists.seasons.push_back(b.Icon("season_winter", [](Painter& c, const Frame& f) {
    Glyphs::Badge(c, f, Rgb(90, 120, 180));
    Glyphs::Snowflake(c, f.Sub(0, 0, 0.7f), kWhite);
  }));
  int s = SpriteLibrary::kJoystickSize;
  lists.joystick.push_back(b.Add("joystick_base", s, s, [](Painter& c, const Frame& f) {
    c.Circle(f(0, 0), f(0.97f), Rgb(255, 255, 255, 50));
    // The ring is centred on its radius, so it covers 0.90 to 0.96, just inside the disc's 0.97
    // and outside the arrows, which end at 0.87.
    c.Ring(f(0, 0), f(0.93f), f(0.06f), Rgb(255, 255, 255, 170));
    for (int i = 0; i < 4; ++i) {
      float a = kPi * 0.5f * i;
      // One angle sets both the place and the direction, so each arrow points outwards. For i = 1
      // the angle is pi / 2, which puts it at (0, 0.75), at the bottom, pointing down.
      Frame tip = f.Sub(std::cos(a) * 0.75f, std::sin(a) * 0.75f, 0.12f);
      Glyphs::Arrow(c, tip, a, Rgb(255, 255, 255, 200));
    }
  }));
  // Half the base's size in pixels; its shadow and disc are relative to its own frame.
  lists.joystick.push_back(b.Add("joystick_knob", s / 2, s / 2, [](Painter& c, const Frame& f) {
    c.Circle(f(0, 0.04f), f(0.95f), Rgb(0, 0, 0, 70));
    c.Circle(f(0, 0), f(0.9f), Rgb(235, 235, 240, 230));
    c.Circle(f(-0.2f, -0.25f), f(0.45f), Rgb(255, 255, 255, 120));
  }));
}

// Adds one portrait per catalogue entry, in catalogue order, so an index in the skins list is also
// the skin's index.
void BuildSkins(Builder& b, SpriteLists& lists) {
  for (const SkinLook& look : SkinLooks()) {
    int s = SpriteLibrary::kSkinSize;
    lists.skins.push_back(
        b.Add("skin_" + std::string(look.id), s, s, [&look](Painter& c, const Frame& f) {
          // Sets the accent's own alpha aside, so the glow behind the squirrel has the same 45%
          // strength for each skin.
          glm::vec4 glow(look.accent.r, look.accent.g, look.accent.b, 1.0f);
          c.RoundRect(f(-1, -1), f(1, 1), f(0.15f), Rgb(40, 44, 56));
          c.Circle(f(0.0f, 0.0f), f(0.85f), glow * glm::vec4(1, 1, 1, 0.45f));
          Glyphs::Squirrel(c, f.Sub(0.0f, 0.05f, 0.78f), look);
          Frame corner = f.Sub(0.65f, -0.65f, 0.25f);
          // The mark is painted last, in a small square at the top right. Sparkles are the
          // exception and spread over the whole portrait. A pattern with no case here would leave
          // the portrait unmarked.
          switch (look.pattern) {
            case SkinLook::Pattern::Sparkles:
              Glyphs::Sparkles(c, f);
              break;
            case SkinLook::Pattern::Hearts:
              Glyphs::Heart(c, corner, look.accent);
              break;
            case SkinLook::Pattern::Leaves:
              Glyphs::Branch(c, corner);
              break;
            case SkinLook::Pattern::Lightning:
              // The corners are listed in order round the bolt's outline; changing that order
              // would make the edges cross and alter the filled shape.
              c.Polygon({corner(0.2f, -0.9f), corner(-0.4f, 0.1f), corner(0.0f, 0.1f),
                         corner(-0.2f, 0.9f), corner(0.45f, -0.2f), corner(0.05f, -0.2f)},
                        look.accent);
              break;
            case SkinLook::Pattern::Circuit:
              Glyphs::Gear(c, corner);
              break;
            case SkinLook::Pattern::Frosty:
              Glyphs::Snowflake(c, corner, look.accent);
              break;
            case SkinLook::Pattern::SideStripe:
              Glyphs::Star(c, corner, Rgb(250, 210, 60));
              break;
            case SkinLook::Pattern::None:
              break;
          }
        }));
  }
}

// Each row gives an image name, a backdrop and a scene, and the row order becomes the order of the
// advice list. Scenes are painted in statement order, so what belongs in front is written last.
void BuildAdvice(Builder& b, SpriteLists& lists) {
  using B = Backdrop;
  const std::tuple<const char*, Backdrop, Draw> advice[] = {
      {"advice_achievements", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Trophy(c, f.Sub(-0.45f, 0.0f, 0.75f));
         SquirrelAt(Classic(), 0.65f, 0.25f, 0.6f)(c, f);
       }},
      {"advice_ads", B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::Screen(c, f.Sub(-0.4f, 0.0f, 0.75f));
         Glyphs::Coin(c, f.Sub(0.7f, 0.2f, 0.4f));
       }},
      {"advice_corns_store", B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::FoodPile(c, f.Sub(-0.4f, 0.2f, 0.7f));
         Glyphs::Coin(c, f.Sub(0.7f, -0.1f, 0.45f));
       }},
      {"advice_escape", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Tree(c, f.Sub(-0.3f, -0.05f, 1.0f));
         // Drawn after the tree so that the small squirrel shows in front of it.
         SquirrelAt(Classic(), -0.05f, -0.3f, 0.3f)(c, f);
         Glyphs::Wolf(c, f.Sub(0.75f, 0.5f, 0.45f));
       }},
      {"advice_gold_acorn", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::GoldenAcorn(c, f.Sub(-0.3f, 0.0f, 0.75f));
         SquirrelAt(SkinLooks()[3], 0.7f, 0.3f, 0.5f)(c, f);
       }},
      {"advice_home_icon", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Hollow(c, f.Sub(0.5f, 0.1f, 0.8f));
         Glyphs::MapPin(c, f.Sub(0.5f, -0.75f, 0.3f));
         SquirrelAt(Classic(), -0.7f, 0.4f, 0.45f)(c, f);
       }},
      {"advice_houses", B::Summer,
       [](Painter& c, const Frame& f) {
         // The squares are 1.2 wide but only 0.8 apart, so neighbouring ones overlap by 0.4 and
         // the one further right lies in front.
         for (float x : {-0.8f, 0.0f, 0.8f})
           Glyphs::Hollow(c, f.Sub(x, 0.1f, 0.6f));
       }},
      {"advice_hungry", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::FoodPile(c, f.Sub(-0.45f, 0.15f, 0.7f));
         Glyphs::Heart(c, f.Sub(0.7f, -0.1f, 0.4f), kRed);
       }},
      {"advice_hunt", B::Summer,
       [](Painter& c, const Frame& f) {
         // Hunt only builds a drawing; the trailing (c, f) runs it at once. The inner lambda's c
         // and f are its own parameters and hide the outer ones, because Hunt passes the prey a
         // smaller frame.
         Hunt([](Painter& c, const Frame& f) { Glyphs::Mouse(c, f); })(c, f);
         Glyphs::Star(c, f.Sub(1.05f, -0.6f, 0.25f), Rgb(250, 200, 40));  // much experience
       }},
      {"advice_mroom_bad", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Toadstool(c, f.Sub(0.0f, 0.05f, 0.75f));
         Glyphs::Cross(c, f.Sub(0.7f, -0.5f, 0.35f), kRed);
       }},
      {"advice_nest_sleep", B::Night,
       [](Painter& c, const Frame& f) {
         Glyphs::Nest(c, f.Sub(-0.1f, 0.35f, 0.8f));
         Glyphs::Moon(c, f.Sub(0.8f, -0.55f, 0.35f));
         Glyphs::Zzz(c, f.Sub(-0.1f, -0.45f, 0.35f), kWhite);
       }},
      {"advice_quest_hlp", B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::Badge(c, f.Sub(0.0f, 0.0f, 0.7f), Rgb(240, 180, 40));
         Glyphs::Question(c, f.Sub(0.0f, 0.0f, 0.45f), kWhite);
       }},
      {"advice_settings", B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::Gear(c, f.Sub(-0.3f, 0.0f, 0.7f));
         Glyphs::Gear(c, f.Sub(0.55f, 0.35f, 0.4f));
       }},
      {"advice_tree_climb", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Tree(c, f.Sub(0.0f, -0.05f, 1.0f));
         Frame climber = f.Sub(-0.2f, 0.3f, 0.3f);
         Glyphs::Squirrel(c, climber, Classic());
         Glyphs::Arrow(c, f.Sub(-0.7f, 0.0f, 0.3f), -kPi / 2, kWhite);
       }},
      {"advice_wife", B::Summer,
       [](Painter& c, const Frame& f) {
         SquirrelAt(Classic(), -0.55f, 0.25f, 0.55f)(c, f);
         // Mirrored so that the two face each other; the placement at x = 0.55 isn't affected.
         SquirrelAt(Mate(), 0.55f, 0.25f, 0.55f, true)(c, f);
         Glyphs::Heart(c, f.Sub(0.0f, -0.55f, 0.3f), Rgb(235, 60, 90));
       }},
      {"advice_wolf", B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Wolf(c, f.Sub(-0.45f, 0.1f, 0.75f));
         SquirrelAt(SkinLooks()[6], 0.8f, 0.3f, 0.45f, true)(c, f);
       }},
      {"advice_digg", B::Winter,
       [](Painter& c, const Frame& f) {
         Glyphs::SnowHeap(c, f.Sub(-0.3f, 0.3f, 0.75f));
         Glyphs::IceAcorn(c, f.Sub(0.7f, 0.0f, 0.35f));
         Glyphs::Paw(c, f.Sub(-0.3f, -0.35f, 0.25f), Rgb(120, 84, 52));
       }},
  };
  // The closure in each row is copied into its job, so the local table can go when this function
  // returns.
  for (const auto& [name, backdrop, draw] : advice) {
    lists.advice.push_back(b.Picture(name, backdrop, draw));
  }
}

// The two scenes of one quest's help, each with its own backdrop. They end up as images with the
// suffixes a and b.
struct HelpPair {
  Backdrop firstBackdrop;
  Draw first;
  Backdrop secondBackdrop;
  Draw second;
};

// The position in the returned list is the quest's id, as the numbers beside the entries show, and
// it also goes into the image names. New quests belong at the end; inserting one in the middle
// would renumber the images after it.
std::vector<HelpPair> QuestHelpPairs() {
  using B = Backdrop;
  // Wraps a need in a scene: squirrel, bubble, then the need inside the bubble. The need is
  // captured by value because the result is stored. Its square spans x from 0.13 to 0.77, within
  // the bubble's -0.2 to 1.0.
  auto thought = [](Draw need) {
    return [need](Painter& c, const Frame& f) {
      SquirrelAt(Classic(), -0.5f, 0.35f, 0.4f)(c, f);
      Glyphs::Bubble(c, f.Sub(0.4f, -0.2f, 0.6f));
      need(c, f.Sub(0.45f, -0.25f, 0.32f));
    };
  };
  return {
      // 0 find a home
      {B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Tree(c, f.Sub(-0.6f, 0.0f, 0.9f));
         // Into gets a squirrel placed at 0, 0 with size 1 in the second scene, which changes
         // nothing, because Into does the placing and scaling itself.
         Glyphs::Hollow(c, f.Sub(0.5f, 0.15f, 0.7f));
         Glyphs::Question(c, f.Sub(0.5f, -0.75f, 0.2f), kWhite);
       },
       B::Summer, Into(SquirrelAt(Classic(), 0, 0, 1), HollowFn())},
      // 1 build a nest
      {B::Summer, Into(BranchFn(), HollowFn()), B::Indoor,
       [](Painter& c, const Frame& f) { Glyphs::Nest(c, f.Sub(0.0f, 0.3f, 0.8f)); }},
      // 2 sleep
      {B::Night, thought([](Painter& c, const Frame& f) { Glyphs::Moon(c, f); }), B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::Nest(c, f.Sub(0.0f, 0.35f, 0.75f));
         Glyphs::Zzz(c, f.Sub(0.0f, -0.4f, 0.35f), kWhite);
       }},
      // 3 hunger
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::FoodPile(c, f.Sub(0, 0.1f, 0.8f)); },
       B::Summer,
       [](Painter& c, const Frame& f) {
         SquirrelAt(Classic(), -0.3f, 0.3f, 0.6f)(c, f);
         Glyphs::Acorn(c, f.Sub(0.45f, 0.45f, 0.3f));
         Glyphs::Heart(c, f.Sub(0.7f, -0.5f, 0.25f), kRed);
       }},
      // 4 hunt squirrels
      {B::Summer,
       [](Painter& c, const Frame& f) { Glyphs::Squirrel(c, f.Sub(0, 0.1f, 0.8f), Grey()); },
       B::Summer,
       Hunt([](Painter& c, const Frame& f) { Glyphs::Squirrel(c, f.Mirrored(), Grey()); })},
      // 5 collect food
      {B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Acorn(c, f.Sub(-0.85f, 0.2f, 0.4f));
         Glyphs::Mushroom(c, f.Sub(0.0f, 0.2f, 0.4f));
         Glyphs::Berry(c, f.Sub(0.85f, 0.2f, 0.4f));
       },
       B::Summer, Into(FoodFn(), HollowFn())},
      // 6 family
      {B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Tree(c, f.Sub(0.0f, 0.0f, 1.0f));
         SquirrelAt(Mate(), 0.3f, 0.0f, 0.3f, true)(c, f);
         Glyphs::Heart(c, f.Sub(0.3f, -0.45f, 0.18f), Rgb(240, 80, 140));
       },
       B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Badge(c, f.Sub(0, 0, 0.7f), kBlue);
         Glyphs::Heart(c, f.Sub(0, 0, 0.45f), Rgb(235, 60, 90));
       }},
      // 7 first child
      {B::Indoor, [](Painter& c, const Frame& f) { Glyphs::FoodPile(c, f.Sub(0, 0.15f, 0.8f)); },
       B::Summer,
       [](Painter& c, const Frame& f) {
         SquirrelAt(Classic(), -0.7f, 0.2f, 0.5f)(c, f);
         SquirrelAt(Mate(), 0.7f, 0.2f, 0.5f, true)(c, f);
         // The child is the same squirrel at 0.28 instead of 0.5, placed lower and between the
         // parents; the second parent is mirrored to face inwards.
         SquirrelAt(Classic(), 0.0f, 0.45f, 0.28f)(c, f);
         Glyphs::Heart(c, f.Sub(0.0f, -0.45f, 0.25f), Rgb(235, 60, 90));
       }},
      // 8 golden acorns
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::GoldenAcorn(c, f.Sub(0, 0, 0.8f)); },
       B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Squirrel(c, f.Sub(0, 0.1f, 0.8f), SkinLooks()[3]);
         Glyphs::Sparkles(c, f);
       }},
      // 9 explore
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::Footprints(c, f.Sub(0, 0.1f, 0.85f)); },
       B::Summer, [](Painter& c, const Frame& f) { Glyphs::Compass(c, f.Sub(0, 0, 0.8f)); }},
      // 10 repair the nest
      {B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::Nest(c, f.Sub(0.0f, 0.3f, 0.8f));
         Glyphs::Exclamation(c, f.Sub(0.8f, -0.4f, 0.3f), kRed);
       },
       B::Indoor, Into(BranchFn(), NestFn())},
      // 11 hunt mice
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::Mouse(c, f.Sub(0, 0.1f, 0.8f)); },
       B::Summer, Hunt([](Painter& c, const Frame& f) { Glyphs::Mouse(c, f); })},
      // 12 hunt snakes
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::Snake(c, f.Sub(0, 0.1f, 0.8f)); },
       B::Summer, Hunt([](Painter& c, const Frame& f) { Glyphs::Snake(c, f); })},
      // 13 berries
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::Bush(c, f.Sub(0, 0.15f, 0.8f)); },
       B::Summer, Into(BerryFn(), HollowFn())},
      // 14 acorns
      {B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Tree(c, f.Sub(-0.4f, 0.0f, 0.95f));
         // Sets a row of small acorns near the bottom, the last one reaching x = 1.25, which
         // relies on the picture being wider than tall.
         for (float x : {0.4f, 0.75f, 1.05f})
           Glyphs::Acorn(c, f.Sub(x, 0.65f, 0.2f));
       },
       B::Summer, Into(AcornFn(), HollowFn())},
      // 15 mushrooms
      {B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Tree(c, f.Sub(-0.4f, 0.0f, 0.95f));
         Glyphs::Mushroom(c, f.Sub(0.5f, 0.5f, 0.3f));
         Glyphs::Mushroom(c, f.Sub(0.9f, 0.6f, 0.22f));
       },
       B::Summer, Into(MushroomFn(), HollowFn())},
      // 16 thirst
      {B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Pond(c, f.Sub(0.2f, 0.4f, 0.9f));
         SquirrelAt(Classic(), -0.8f, 0.25f, 0.4f)(c, f);
       },
       B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Badge(c, f.Sub(0, 0, 0.7f), kBlue);
         Glyphs::Drop(c, f.Sub(0, 0, 0.45f));
       }},
      // 17 feed the child
      {B::Summer, thought(AcornFn()), B::Summer,
       [](Painter& c, const Frame& f) {
         Glyphs::Badge(c, f.Sub(0, 0, 0.7f), kPurple);
         Glyphs::Berry(c, f.Sub(0, 0, 0.4f));
       }},
      // 18 teach the child
      {B::Summer, thought([](Painter& c, const Frame& f) { Glyphs::Mouse(c, f); }), B::Summer,
       [](Painter& c, const Frame& f) {
         SquirrelAt(Classic(), 0.0f, 0.2f, 0.6f)(c, f);
         Glyphs::Star(c, f.Sub(0.8f, -0.5f, 0.3f), Rgb(250, 200, 40));
       }},
      // 19 prepare for winter
      {B::Winter,
       [](Painter& c, const Frame& f) {
         Glyphs::Snowflake(c, f.Sub(-0.6f, -0.2f, 0.5f), kWhite);
         Glyphs::FoodPile(c, f.Sub(0.4f, 0.2f, 0.65f));
       },
       B::Indoor,
       [](Painter& c, const Frame& f) {
         Glyphs::FoodPile(c, f.Sub(-0.5f, 0.2f, 0.6f));
         Glyphs::FoodPile(c, f.Sub(0.5f, 0.2f, 0.6f));
       }},
      // 20 get warm
      {B::Winter,
       [](Painter& c, const Frame& f) {
         Glyphs::Squirrel(c, f.Sub(-0.2f, 0.1f, 0.7f), SkinLooks()[8]);
         Glyphs::Snowflake(c, f.Sub(0.8f, -0.5f, 0.3f), kIceBlue);
       },
       B::Winter, Into(SquirrelAt(Classic(), 0, 0, 1), HollowFn())},
      // 21 hunt badgers
      {B::Summer, [](Painter& c, const Frame& f) { Glyphs::Badger(c, f.Sub(0, 0.1f, 0.8f)); },
       B::Summer, Hunt([](Painter& c, const Frame& f) { Glyphs::Badger(c, f); })},
      // 22 ice acorns
      {B::Winter, [](Painter& c, const Frame& f) { Glyphs::IceAcorn(c, f.Sub(0, 0, 0.8f)); },
       B::Winter,
       [](Painter& c, const Frame& f) {
         Glyphs::Squirrel(c, f.Sub(0, 0.1f, 0.8f), SkinLooks()[8]);
         Glyphs::Snowflake(c, f.Sub(0.85f, -0.55f, 0.25f), kWhite);
       }},
  };
}

// Pads the id to two digits so that names keep one length up to 99: id 3 with 'a' gives
// quest_help_03_a, and id 12 gives quest_help_12_a.
std::string HelpName(int id, char which) {
  std::string number = std::to_string(id);
  if (number.size() < 2) number = "0" + number;
  return "quest_help_" + number + "_" + which;
}

// Fills two lists in step, so the same index in questHelp1 and questHelp2 gives the two scenes of
// one quest.
void BuildQuestHelp(Builder& b, SpriteLists& lists) {
  std::vector<HelpPair> pairs = QuestHelpPairs();
  for (int id = 0; id < static_cast<int>(pairs.size()); ++id) {
    const HelpPair& pair = pairs[id];
    lists.questHelp1.push_back(b.Picture(HelpName(id, 'a'), pair.firstBackdrop, pair.first));
    lists.questHelp2.push_back(b.Picture(HelpName(id, 'b'), pair.secondBackdrop, pair.second));
  }
}

}  // namespace

// Collects names and pending jobs without drawing anything; the images stay empty until DrawAll
// runs. The order of the calls fixes the order of names where two functions fill one list, as with
// the title art. A function added here must also be added to Lists.
SpriteSet SpriteLibrary::Plan() {
  Builder builder;
  SpriteSet set;
  BuildButtons(builder, set.lists);
  BuildChildNeeds(builder, set.lists);
  BuildHud(builder, set.lists);
  BuildSeasonsAndJoystick(builder, set.lists);
  BuildSkins(builder, set.lists);
  BuildAdvice(builder, set.lists);
  BuildQuestHelp(builder, set.lists);
  BuildTitle(builder, set.lists);
  BuildTitleOrnament(builder, set.lists);
  BuildFrames(builder, set.lists);
  set.icons = std::move(builder.icons);
  set.pictures = std::move(builder.pictures);
  return set;
}

namespace {

// Runs one queue and appends its images to those already there. The closures are moved out, which
// leaves the jobs unusable, so the queue is cleared; running it again adds nothing.
void DrawAll(std::vector<SpriteJob>& jobs, int threads, std::vector<platform::Image>& into) {
  std::vector<ImageJob> draws;
  draws.reserve(jobs.size());
  for (SpriteJob& job : jobs)
    draws.push_back(std::move(job.draw));
  for (platform::Image& image : RunImageJobs(draws, threads))
    into.push_back(std::move(image));
  jobs.clear();
}

}  // namespace

// Draws the icon queue, which also holds the buttons, frames, skins and title art, and returns the
// scenes still waiting in pictures. The caller has to run those jobs to get the advice and quest
// images.
SpriteSet SpriteLibrary::BuildIconsFirst(int threads) {
  SpriteSet set = Plan();
  DrawAll(set.icons, threads, set.images);
  return set;
}

// Draws both queues before returning, so no job is left pending, and icon images come before the
// scenes in the result.
SpriteSet SpriteLibrary::Build(int threads) {
  SpriteSet set = Plan();
  DrawAll(set.icons, threads, set.images);
  DrawAll(set.pictures, threads, set.images);
  return set;
}

// Gives the names alone: the builder and its queued jobs are discarded undrawn. The calls must
// match those in Plan, in the same order, or the lists would name images that Plan doesn't make or
// put them at other positions.
SpriteLists SpriteLibrary::Lists() {
  Builder builder;
  SpriteLists lists;
  BuildButtons(builder, lists);
  BuildChildNeeds(builder, lists);
  BuildHud(builder, lists);
  BuildSeasonsAndJoystick(builder, lists);
  BuildSkins(builder, lists);
  BuildAdvice(builder, lists);
  BuildQuestHelp(builder, lists);
  BuildTitle(builder, lists);
  BuildTitleOrnament(builder, lists);
  BuildFrames(builder, lists);
  return lists;
}

}  // namespace acorn
