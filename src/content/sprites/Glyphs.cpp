/*
 * Draws small pictures (food, plants, animals, places and interface signs) out of plain circles,
 * ellipses, lines and polygons, without any image data. Shapes are given in a local square of
 * roughly -1 to 1 with y pointing down, and the frame turns those positions, lengths and angles
 * into the painter's own. Later shapes cover earlier ones, so the order of calls within a glyph is
 * its layering, usually ink first, then fill, then highlights. Bigger pictures are built from
 * smaller ones by passing a sub-frame to another glyph or to the acorn helper. No state is kept
 * between calls; all that differs comes in through the frame, colours, angle or skin look.
 */
#include "content/sprites/Glyphs.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace acorn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Turns channels of 0 to 255 into floats of 0 to 1, without clamping. Alpha is opaque unless
// given, so an alpha of 90 means about 0.35, which the highlights use to let the colour below show
// through.
constexpr glm::vec4 Rgb(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The common outline colour: changing it changes the edge of nearly every outlined glyph.
constexpr glm::vec4 kInk = Rgb(46, 32, 24);
constexpr glm::vec4 kWhite = Rgb(255, 255, 255);
constexpr glm::vec4 kBark = Rgb(120, 84, 52);
constexpr glm::vec4 kBarkDark = Rgb(84, 58, 36);
constexpr glm::vec4 kLeaf = Rgb(74, 150, 58);
constexpr glm::vec4 kLeafDark = Rgb(46, 104, 40);

// Maps local points through the frame and keeps their order, which matters because Polygon and
// Stroke join the points in the order they get them.
std::vector<glm::vec2> Pts(const Frame& f, std::initializer_list<glm::vec2> local) {
  std::vector<glm::vec2> out;
  out.reserve(local.size());
  for (const glm::vec2& p : local)
    out.push_back(f(p.x, p.y));
  return out;
}

// Scales the colour channels and leaves alpha alone, so a shaded part stays as opaque as its base.
// With k = 0.7 a red of 120 becomes 84.
glm::vec4 Darker(const glm::vec4& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// An ellipse with an ink outline.
void Blob(Painter& c, const Frame& f, float x, float y, float rx, float ry, float angle,
          const glm::vec4& fill, float outline = 0.05f) {
  // The ink is a full, larger ellipse whose middle the fill then covers, so the outline lies
  // outside the given radii: 0.52 with an outline of 0.07 reaches 0.59. An outline of 0 skips the
  // ink, as the foliage does.
  if (outline > 0.0f) {
    c.Ellipse(f(x, y), {f(rx + outline), f(ry + outline)}, f.Angle(angle), kInk);
  }
  c.Ellipse(f(x, y), {f(rx), f(ry)}, f.Angle(angle), fill);
}

// The shared acorn body; the plain, golden and ice acorns and the coin differ only in the colours
// they pass and in what they draw around it.
void AcornShape(Painter& c, const Frame& f, const glm::vec4& nut, const glm::vec4& cap) {
  Blob(c, f, 0.0f, 0.18f, 0.52f, 0.62f, 0.0f, nut, 0.07f);
  c.Ellipse(f(-0.18f, 0.1f), {f(0.1f), f(0.25f)}, 0.0f, Rgb(255, 255, 255, 90));
  // The stem's ink goes down before the cap, so the cap hides its foot. The thinner coloured stem
  // is drawn last, across the cap's ink rim, so that stem and cap join without a dark line between
  // them.
  c.Line(f(0.0f, -0.62f), f(0.12f, -0.9f), f(0.12f), kInk);
  Blob(c, f, 0.0f, -0.35f, 0.62f, 0.3f, 0.0f, cap, 0.07f);
  // The bound is 0.41 and not 0.4 because adding 0.2 repeatedly gathers rounding error; the slack
  // keeps the fifth hatch line, the one at 0.4.
  for (float x = -0.4f; x <= 0.41f; x += 0.2f) {
    c.Line(f(x - 0.08f, -0.45f), f(x + 0.08f, -0.25f), f(0.05f), Darker(cap, 0.7f));
  }
  c.Line(f(0.0f, -0.62f), f(0.12f, -0.9f), f(0.07f), Darker(cap, 0.8f));
}

// The size is half the leaf's length. The vein runs 0.8 of that each way, so it ends inside the
// blade: a size of 0.35 gives 0.28. Its direction uses the raw angle since its end points still
// pass through the frame, while the ellipse needs the angle itself converted.
void Leaf(Painter& c, const Frame& f, float x, float y, float angle, float size) {
  c.Ellipse(f(x, y), {f(size), f(size * 0.45f)}, f.Angle(angle), kLeaf);
  glm::vec2 d(std::cos(angle) * size * 0.8f, std::sin(angle) * size * 0.8f);
  c.Line(f(x - d.x, y - d.y), f(x + d.x, y + d.y), f(0.03f), kLeafDark);
}

}  // namespace

void Glyphs::Acorn(Painter& c, const Frame& f) {
  AcornShape(c, f, Rgb(196, 132, 60), Rgb(120, 80, 42));
}

void Glyphs::GoldenAcorn(Painter& c, const Frame& f) {
  // The translucent halo has to come first, or it would tint the acorn instead of glowing behind
  // it.
  c.Circle(f(0, 0), f(0.95f), Rgb(255, 230, 120, 70));
  AcornShape(c, f, Rgb(255, 204, 40), Rgb(214, 150, 20));
  Star(c, f.Sub(0.6f, 0.55f, 0.3f), kWhite);
}

void Glyphs::IceAcorn(Painter& c, const Frame& f) {
  c.Circle(f(0, 0), f(0.95f), Rgb(170, 220, 255, 70));
  AcornShape(c, f, Rgb(170, 224, 250), Rgb(110, 170, 220));
  Snowflake(c, f.Sub(0.6f, 0.55f, 0.3f), kWhite);
}

void Glyphs::Berry(Painter& c, const Frame& f) {
  Leaf(c, f, 0.25f, -0.6f, -0.5f, 0.35f);
  // The lowest berry is last in the list, so it overlaps the two above it and looks nearest.
  const float spots[][2] = {{-0.3f, 0.05f}, {0.3f, 0.1f}, {0.0f, 0.45f}};
  for (const auto& s : spots) {
    Blob(c, f, s[0], s[1], 0.36f, 0.36f, 0.0f, Rgb(200, 30, 70), 0.06f);
    c.Circle(f(s[0] - 0.12f, s[1] - 0.12f), f(0.09f), Rgb(255, 255, 255, 150));
  }
  c.Line(f(0.0f, -0.25f), f(0.1f, -0.6f), f(0.06f), kLeafDark);
}

void Glyphs::Mushroom(Painter& c, const Frame& f) {
  // The margin is added to the corners after mapping, as a scaled length, so the ink rectangle
  // sticks out by the same 0.05 on all four sides. The larger corner radius keeps the rounded
  // border even.
  c.RoundRect(f(-0.25f, -0.1f) - f(0.05f), f(0.25f, 0.85f) + f(0.05f), f(0.2f), kInk);
  c.RoundRect(f(-0.25f, -0.1f), f(0.25f, 0.85f), f(0.16f), Rgb(240, 228, 200));
  // The cap is drawn after the stalk to hide its flat top. The ink polygon repeats the corners of
  // the brown one a little further out, so a change to one outline needs the same change in the
  // other.
  c.Polygon(Pts(f, {{-0.85f, 0.05f},
                    {-0.7f, -0.45f},
                    {-0.3f, -0.75f},
                    {0.3f, -0.75f},
                    {0.7f, -0.45f},
                    {0.85f, 0.05f}}),
            kInk);
  c.Polygon(Pts(f, {{-0.76f, 0.0f},
                    {-0.62f, -0.42f},
                    {-0.26f, -0.68f},
                    {0.26f, -0.68f},
                    {0.62f, -0.42f},
                    {0.76f, 0.0f}}),
            Rgb(160, 104, 58));
  c.Ellipse(f(-0.25f, -0.45f), {f(0.18f), f(0.08f)}, -0.4f, Rgb(255, 255, 255, 80));
}

void Glyphs::Toadstool(Painter& c, const Frame& f) {
  c.RoundRect(f(-0.22f, -0.1f) - f(0.05f), f(0.22f, 0.85f) + f(0.05f), f(0.2f), kInk);
  c.RoundRect(f(-0.22f, -0.1f), f(0.22f, 0.85f), f(0.16f), Rgb(250, 244, 230));
  c.Ellipse(f(0, 0.3f), {f(0.3f), f(0.06f)}, 0.0f, Rgb(230, 220, 200));
  Blob(c, f, 0.0f, -0.2f, 0.85f, 0.5f, 0.0f, Rgb(220, 36, 30), 0.06f);
  // Each row holds x, y and radius.
  const float spots[][3] = {
      {-0.45f, -0.3f, 0.12f}, {0.1f, -0.5f, 0.14f}, {0.5f, -0.25f, 0.1f}, {-0.1f, -0.15f, 0.08f}};
  for (const auto& s : spots)
    c.Circle(f(s[0], s[1]), f(s[2]), kWhite);
}

void Glyphs::Branch(Painter& c, const Frame& f) {
  // Both ink strokes come before both bark strokes. Drawing the twig's ink after the main branch's
  // bark would leave a dark line across the fork.
  c.Stroke(Pts(f, {{-0.85f, 0.55f}, {-0.1f, 0.1f}, {0.8f, -0.5f}}), f(0.2f), kInk);
  c.Stroke(Pts(f, {{-0.1f, 0.1f}, {0.2f, 0.45f}}), f(0.14f), kInk);
  c.Stroke(Pts(f, {{-0.85f, 0.55f}, {-0.1f, 0.1f}, {0.8f, -0.5f}}), f(0.12f), kBark);
  c.Stroke(Pts(f, {{-0.1f, 0.1f}, {0.2f, 0.45f}}), f(0.07f), kBark);
  Leaf(c, f, 0.55f, -0.75f, -0.9f, 0.25f);
  Leaf(c, f, 0.35f, 0.55f, 0.9f, 0.2f);
}

void Glyphs::FoodPile(Painter& c, const Frame& f) {
  // In a sub-frame of scale 0.5 a child's distances are halved: the acorn's stem tip at y -0.9
  // lands at 0.2 - 0.45 = -0.25 here. The berries come last and sit in front.
  Acorn(c, f.Sub(-0.45f, 0.2f, 0.5f));
  Mushroom(c, f.Sub(0.45f, 0.15f, 0.5f));
  Berry(c, f.Sub(0.0f, 0.45f, 0.45f));
}

void Glyphs::Tree(Painter& c, const Frame& f) {
  c.Polygon(Pts(f, {{-0.22f, 1.0f}, {-0.14f, -0.2f}, {0.14f, -0.2f}, {0.22f, 1.0f}}), kBark);
  c.Line(f(0.0f, 0.2f), f(0.5f, 0.05f), f(0.08f), kBark);
  // The dark crown reaches down to y 0.05 and so hides the trunk's flat top at -0.2; the lighter
  // blobs on it then suggest lit clumps of leaves.
  Blob(c, f, 0.0f, -0.45f, 0.7f, 0.5f, 0.0f, kLeafDark, 0.0f);
  Blob(c, f, -0.35f, -0.35f, 0.4f, 0.35f, 0.0f, kLeaf, 0.0f);
  Blob(c, f, 0.3f, -0.55f, 0.4f, 0.35f, 0.0f, kLeaf, 0.0f);
  Blob(c, f, 0.0f, -0.75f, 0.35f, 0.22f, 0.0f, Rgb(110, 180, 80), 0.0f);
}

void Glyphs::Hollow(Painter& c, const Frame& f) {
  c.Polygon(Pts(f, {{-0.6f, 1.0f}, {-0.5f, -0.9f}, {0.5f, -0.9f}, {0.6f, 1.0f}}), kInk);
  c.Polygon(Pts(f, {{-0.52f, 0.95f}, {-0.43f, -0.85f}, {0.43f, -0.85f}, {0.52f, 0.95f}}), kBark);
  for (float x : {-0.3f, 0.05f, 0.32f}) {
    c.Line(f(x, -0.7f), f(x + 0.03f, 0.85f), f(0.04f), kBarkDark);
  }
  c.Ellipse(f(0.0f, 0.0f), {f(0.26f), f(0.34f)}, 0.0f, Rgb(160, 120, 80));
  // The dark opening is smaller than the pale rim and sits 0.02 lower, which leaves 0.08 of rim
  // above but only 0.04 below and gives the hole some depth.
  c.Ellipse(f(0.0f, 0.02f), {f(0.2f), f(0.28f)}, 0.0f, Rgb(24, 16, 12));
  // This cut face covers the trunk's straight top edge. Its radius of 0.5 equals the trunk's half
  // width at y -0.9, so the two must change together.
  c.Ellipse(f(0.0f, -0.9f), {f(0.5f), f(0.1f)}, 0.0f, Rgb(200, 160, 110));
}

void Glyphs::Nest(Painter& c, const Frame& f) {
  c.Ellipse(f(0, 0.1f), {f(0.85f), f(0.45f)}, 0.0f, kInk);
  c.Ellipse(f(0, 0.1f), {f(0.78f), f(0.38f)}, 0.0f, Rgb(150, 108, 62));
  c.Ellipse(f(0, -0.05f), {f(0.55f), f(0.16f)}, 0.0f, Rgb(80, 56, 32));
  // Each pass draws a cross 0.3 wide, light twig over dark. The crosses start 0.23 apart, so
  // neighbours overlap and the rows read as weaving.
  for (int i = 0; i < 7; ++i) {
    float x = -0.7f + 0.23f * i;
    c.Line(f(x, -0.05f), f(x + 0.3f, 0.4f), f(0.05f), Rgb(110, 76, 42));
    c.Line(f(x + 0.3f, -0.05f), f(x, 0.4f), f(0.05f), Rgb(190, 146, 90));
  }
}

void Glyphs::SnowHeap(Painter& c, const Frame& f) {
  // A blue-grey heap, slightly larger than the white one, stands in for the ink outline.
  c.Polygon(Pts(f, {{-0.95f, 0.6f},
                    {-0.6f, -0.05f},
                    {-0.2f, -0.35f},
                    {0.25f, -0.3f},
                    {0.65f, 0.0f},
                    {0.95f, 0.6f}}),
            Rgb(120, 150, 190));
  c.Polygon(Pts(f, {{-0.88f, 0.55f},
                    {-0.55f, 0.0f},
                    {-0.2f, -0.28f},
                    {0.23f, -0.24f},
                    {0.6f, 0.03f},
                    {0.88f, 0.55f}}),
            Rgb(236, 244, 255));
  c.Ellipse(f(-0.25f, -0.1f), {f(0.25f), f(0.08f)}, -0.3f, kWhite);
}

void Glyphs::Pond(Painter& c, const Frame& f) {
  c.Ellipse(f(0, 0.3f), {f(0.95f), f(0.4f)}, 0.0f, Rgb(90, 130, 70));
  c.Ellipse(f(0, 0.3f), {f(0.85f), f(0.32f)}, 0.0f, Rgb(60, 130, 200));
  // With y pointing down, angles between pi and 2 pi lie above the centre, so these quarter-circle
  // arcs are the upper edges of ripples.
  c.Arc(f(-0.2f, 0.3f), f(0.3f), kPi * 1.1f, kPi * 1.6f, f(0.05f), Rgb(200, 230, 255));
  c.Arc(f(0.3f, 0.4f), f(0.2f), kPi * 1.1f, kPi * 1.6f, f(0.05f), Rgb(200, 230, 255));
}

void Glyphs::Bush(Painter& c, const Frame& f) {
  Blob(c, f, 0.0f, 0.2f, 0.9f, 0.6f, 0.0f, kLeafDark, 0.04f);
  Blob(c, f, -0.4f, 0.05f, 0.4f, 0.35f, 0.0f, kLeaf, 0.0f);
  Blob(c, f, 0.35f, 0.0f, 0.42f, 0.35f, 0.0f, kLeaf, 0.0f);
  const float spots[][2] = {{-0.5f, 0.3f}, {0.1f, 0.1f}, {0.5f, 0.35f}, {-0.1f, 0.45f}};
  for (const auto& s : spots)
    c.Circle(f(s[0], s[1]), f(0.11f), Rgb(210, 30, 70));
}

// The pose is fixed and only the fur, belly, tail tip and eye colours come from the look, so one
// drawing serves every skin.
void Glyphs::Squirrel(Painter& c, const Frame& f, const SkinLook& look) {
  const glm::vec4 fur = look.fur, belly = look.belly;
  // Tail: a big curl behind the back, the tip colour on the rim.
  Blob(c, f, -0.5f, -0.2f, 0.32f, 0.6f, -0.35f, look.tailTip, 0.06f);
  Blob(c, f, -0.38f, -0.72f, 0.3f, 0.2f, 0.2f, look.tailTip, 0.06f);
  // Both fur ellipses follow both tip-coloured blobs. They leave a rim of about 0.1 in the tip
  // colour and cover the middle of the ink seam where the two tail parts overlap.
  c.Ellipse(f(-0.47f, -0.2f), {f(0.22f), f(0.5f)}, f.Angle(-0.35f), fur);
  c.Ellipse(f(-0.38f, -0.7f), {f(0.2f), f(0.12f)}, f.Angle(0.2f), fur);
  // Body, legs and head.
  Blob(c, f, -0.18f, 0.5f, 0.22f, 0.24f, 0.0f, Darker(fur, 0.9f));
  Blob(c, f, 0.02f, 0.28f, 0.4f, 0.32f, -0.35f, fur);
  c.Ellipse(f(0.14f, 0.38f), {f(0.2f), f(0.16f)}, f.Angle(-0.35f), belly);
  Blob(c, f, -0.1f, 0.74f, 0.2f, 0.07f, 0.0f, Darker(fur, 0.9f), 0.04f);
  c.Line(f(0.26f, 0.38f), f(0.32f, 0.7f), f(0.14f), kInk);
  c.Line(f(0.26f, 0.38f), f(0.32f, 0.7f), f(0.08f), Darker(fur, 0.9f));
  // The ear goes before the head, whose blob then hides the ear's base.
  c.Polygon(Pts(f, {{0.26f, -0.3f}, {0.33f, -0.68f}, {0.5f, -0.34f}}), kInk);
  c.Polygon(Pts(f, {{0.3f, -0.33f}, {0.34f, -0.6f}, {0.45f, -0.36f}}), fur);
  Blob(c, f, 0.42f, -0.14f, 0.27f, 0.25f, 0.0f, fur);
  c.Ellipse(f(0.6f, -0.05f), {f(0.13f), f(0.1f)}, 0.0f, belly);
  c.Circle(f(0.72f, -0.09f), f(0.045f), kInk);
  c.Circle(f(0.48f, -0.2f), f(0.065f), look.eyes);
  c.Circle(f(0.5f, -0.22f), f(0.022f), kWhite);
}

void Glyphs::Mouse(Painter& c, const Frame& f) {
  // The tail starts inside the body's ellipse, so the body drawn next hides where it begins.
  c.Stroke(Pts(f, {{-0.5f, 0.35f}, {-0.8f, 0.25f}, {-0.9f, -0.05f}}), f(0.06f), Rgb(230, 150, 150));
  Blob(c, f, -0.05f, 0.25f, 0.5f, 0.32f, 0.0f, Rgb(150, 146, 140));
  Blob(c, f, 0.45f, 0.1f, 0.28f, 0.22f, 0.2f, Rgb(160, 156, 150));
  Blob(c, f, 0.3f, -0.15f, 0.18f, 0.18f, 0.0f, Rgb(160, 156, 150));
  c.Circle(f(0.3f, -0.15f), f(0.1f), Rgb(240, 170, 170));
  c.Circle(f(0.72f, 0.15f), f(0.05f), kInk);
  c.Circle(f(0.5f, 0.05f), f(0.05f), kInk);
  c.Line(f(-0.2f, 0.55f), f(-0.2f, 0.62f), f(0.1f), Rgb(230, 150, 150));
  c.Line(f(0.2f, 0.55f), f(0.2f, 0.62f), f(0.1f), Rgb(230, 150, 150));
}

void Glyphs::Snake(Painter& c, const Frame& f) {
  // One list of points is stroked twice, thick in ink and thinner in green, so the outline follows
  // the curve exactly.
  auto body = Pts(f, {{-0.85f, 0.55f},
                      {-0.45f, 0.3f},
                      {-0.05f, 0.55f},
                      {0.3f, 0.35f},
                      {0.35f, -0.05f},
                      {0.55f, -0.3f}});
  c.Stroke(body, f(0.3f), kInk);
  c.Stroke(body, f(0.2f), Rgb(90, 160, 60));
  c.Line(f(0.75f, -0.3f), f(0.95f, -0.25f), f(0.04f), Rgb(220, 30, 30));
  Blob(c, f, 0.62f, -0.32f, 0.2f, 0.14f, -0.2f, Rgb(100, 170, 66));
  c.Circle(f(0.65f, -0.38f), f(0.04f), kInk);
  // The spots share the height 0.45 although the body winds, because its centre line is at about
  // 0.39, 0.46 and 0.41 at these three x values. Moving the body points means checking the spots
  // again.
  for (float t : {-0.6f, -0.2f, 0.2f})
    c.Circle(f(t, 0.45f), f(0.05f), Rgb(230, 210, 80));
}

void Glyphs::Badger(Painter& c, const Frame& f) {
  Blob(c, f, -0.1f, 0.25f, 0.65f, 0.35f, 0.0f, Rgb(110, 110, 116));
  for (float x : {-0.5f, -0.2f, 0.2f, 0.45f}) {
    c.Line(f(x, 0.5f), f(x, 0.72f), f(0.14f), Rgb(50, 50, 54));
  }
  c.Polygon(Pts(f, {{0.35f, -0.15f}, {0.95f, 0.2f}, {0.35f, 0.45f}}), kInk);
  c.Polygon(Pts(f, {{0.4f, -0.08f}, {0.88f, 0.2f}, {0.4f, 0.38f}}), Rgb(60, 60, 64));
  c.Polygon(Pts(f, {{0.42f, 0.08f}, {0.86f, 0.2f}, {0.42f, 0.22f}}), kWhite);
  c.Circle(f(0.6f, 0.05f), f(0.04f), kWhite);
  c.Circle(f(0.92f, 0.2f), f(0.05f), kInk);
}

void Glyphs::Wolf(Painter& c, const Frame& f) {
  const glm::vec4 grey = Rgb(120, 124, 134);
  c.Stroke(Pts(f, {{-0.55f, 0.0f}, {-0.85f, -0.2f}, {-0.95f, 0.1f}}), f(0.2f), grey);
  Blob(c, f, -0.1f, 0.1f, 0.55f, 0.28f, 0.0f, grey);
  for (float x : {-0.45f, -0.25f, 0.15f, 0.35f}) {
    // The ink leg is thicker and ends 0.03 lower than the grey one, which leaves an outline and a
    // dark foot.
    c.Line(f(x, 0.3f), f(x, 0.85f), f(0.14f), kInk);
    c.Line(f(x, 0.3f), f(x, 0.82f), f(0.08f), grey);
  }
  // One outline forms both ears, the notch between them and the snout; the grey copy below it uses
  // the same seven corners, pulled inwards.
  c.Polygon(Pts(f, {{0.3f, -0.2f},
                    {0.4f, -0.65f},
                    {0.55f, -0.35f},
                    {0.7f, -0.65f},
                    {0.78f, -0.2f},
                    {1.0f, 0.05f},
                    {0.55f, 0.15f}}),
            kInk);
  c.Polygon(Pts(f, {{0.36f, -0.2f},
                    {0.43f, -0.55f},
                    {0.55f, -0.3f},
                    {0.67f, -0.55f},
                    {0.73f, -0.18f},
                    {0.92f, 0.03f},
                    {0.55f, 0.1f}}),
            grey);
  c.Circle(f(0.6f, -0.17f), f(0.045f), Rgb(250, 210, 40));
  c.Circle(f(0.95f, 0.03f), f(0.05f), kInk);
}

void Glyphs::Heart(Painter& c, const Frame& f, const glm::vec4& color) {
  std::vector<glm::vec2> outline;
  // Samples the well-known heart curve at 40 angles. Dividing by 17 brings it to unit size, and y
  // is negated because the curve's y points up. At t = 0 y is 13 - 5 - 2 - 1 = 5, which puts the
  // notch at -0.24; at t = pi it is -17, which puts the tip at 1.05. The loop stops short of a
  // full turn since Polygon closes the outline.
  for (int i = 0; i < 40; ++i) {
    float t = 2.0f * kPi * i / 40.0f;
    float x = 16.0f * std::pow(std::sin(t), 3.0f);
    float y =
        13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(f(x / 17.0f, -y / 17.0f + 0.05f));
  }
  c.Polygon(outline, color);
  c.Ellipse(f(-0.42f, -0.35f), {f(0.16f), f(0.1f)}, -0.7f, Rgb(255, 255, 255, 110));
}

void Glyphs::Drop(Painter& c, const Frame& f) {
  c.Polygon(Pts(f, {{0.0f, -0.9f}, {0.45f, -0.05f}, {-0.45f, -0.05f}}), Rgb(60, 150, 230));
  // The circle is wide enough to overlap the triangle's base, and both have the same opaque
  // colour, so they merge into one drop without a seam.
  c.Circle(f(0.0f, 0.3f), f(0.55f), Rgb(60, 150, 230));
  c.Ellipse(f(-0.2f, 0.25f), {f(0.1f), f(0.2f)}, 0.3f, Rgb(255, 255, 255, 140));
}

void Glyphs::Moon(Painter& c, const Frame& f) {
  std::vector<glm::vec2> crescent;
  for (int i = 0; i <= 24; ++i) {  // outer edge
    float a = kPi * 0.35f + kPi * 1.3f * i / 24.0f;
    crescent.push_back(f(std::cos(a) * 0.8f, std::sin(a) * 0.8f));
  }
  // Walks back from the last angle to the first, so the outline goes round the crescent once;
  // counting upwards would make its edges cross. The inner ellipse is shifted 0.3 to the right, so
  // the moon is 0.55 thick at its left and narrows towards both horns.
  for (int i = 24; i >= 0; --i) {  // inner edge
    float a = kPi * 0.35f + kPi * 1.3f * i / 24.0f;
    crescent.push_back(f(std::cos(a) * 0.55f + 0.3f, std::sin(a) * 0.6f));
  }
  c.Polygon(crescent, Rgb(250, 220, 110));
}

void Glyphs::Zzz(Painter& c, const Frame& f, const glm::vec4& color) {
  // Each row holds the centre and half the size of one letter; the letters shrink as they rise to
  // the right.
  const float zs[][3] = {{-0.5f, 0.4f, 0.3f}, {0.05f, -0.05f, 0.24f}, {0.5f, -0.5f, 0.18f}};
  for (const auto& z : zs) {
    float x = z[0], y = z[1], s = z[2];
    c.Stroke(Pts(f, {{x - s, y - s}, {x + s, y - s}, {x - s, y + s}, {x + s, y + s}}), f(0.1f),
             color);
  }
}

void Glyphs::Sun(Painter& c, const Frame& f) {
  for (int i = 0; i < 8; ++i) {
    float a = kPi * i / 4.0f;
    // Rays start at 0.6, outside the disc of radius 0.48, so a gap separates them from it.
    c.Line(f(std::cos(a) * 0.6f, std::sin(a) * 0.6f), f(std::cos(a) * 0.9f, std::sin(a) * 0.9f),
           f(0.12f), Rgb(250, 170, 30));
  }
  c.Circle(f(0, 0), f(0.48f), Rgb(255, 200, 40));
  c.Circle(f(-0.12f, -0.12f), f(0.25f), Rgb(255, 230, 120));
}

void Glyphs::Snowflake(Painter& c, const Frame& f, const glm::vec4& color) {
  for (int i = 0; i < 6; ++i) {
    float a = kPi * i / 3.0f + kPi / 2.0f;
    glm::vec2 d(std::cos(a), std::sin(a));
    // The perpendicular of the arm. Adding it to or subtracting it from the arm's direction gives
    // the two barbs at 45 degrees: from 0.5 along the arm each ends at 0.72 along and 0.22 to the
    // side.
    glm::vec2 s(-d.y, d.x);
    c.Line(f(0, 0), f(d.x * 0.85f, d.y * 0.85f), f(0.12f), color);
    glm::vec2 m = d * 0.5f;
    c.Line(f(m.x, m.y), f(m.x + (d.x + s.x) * 0.22f, m.y + (d.y + s.y) * 0.22f), f(0.09f), color);
    c.Line(f(m.x, m.y), f(m.x + (d.x - s.x) * 0.22f, m.y + (d.y - s.y) * 0.22f), f(0.09f), color);
  }
}

void Glyphs::Flame(Painter& c, const Frame& f) {
  // The last two points dip inwards on the left before the outline returns to the tip, which makes
  // a second, smaller tongue of fire.
  c.Polygon(Pts(f, {{0.0f, -0.9f},
                    {0.5f, -0.1f},
                    {0.55f, 0.4f},
                    {0.3f, 0.8f},
                    {-0.3f, 0.8f},
                    {-0.55f, 0.4f},
                    {-0.45f, -0.1f},
                    {-0.2f, 0.05f}}),
            Rgb(240, 90, 30));
  c.Polygon(Pts(f, {{0.05f, -0.3f}, {0.3f, 0.2f}, {0.25f, 0.7f}, {-0.25f, 0.7f}, {-0.3f, 0.3f}}),
            Rgb(255, 200, 60));
}

void Glyphs::Star(Painter& c, const Frame& f, const glm::vec4& color) {
  std::vector<glm::vec2> points;
  // Ten corners, 36 degrees apart, alternate between radius 0.95 and 0.4. Starting at -pi/2 puts a
  // point straight up, and the shift of 0.05 balances the star, which reaches further up than
  // down: it spans about -0.9 to 0.82.
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2.0f + kPi * i / 5.0f;
    float r = i % 2 == 0 ? 0.95f : 0.4f;
    points.push_back(f(std::cos(a) * r, std::sin(a) * r + 0.05f));
  }
  c.Polygon(points, color);
}

void Glyphs::Sparkles(Painter& c, const Frame& f) {
  Star(c, f.Sub(-0.6f, -0.5f, 0.25f), Rgb(255, 240, 150));
  Star(c, f.Sub(0.65f, -0.3f, 0.2f), Rgb(255, 240, 150));
  Star(c, f.Sub(0.4f, 0.7f, 0.18f), Rgb(255, 240, 150));
}

void Glyphs::Coin(Painter& c, const Frame& f) {
  c.Circle(f(0, 0), f(0.9f), Rgb(190, 130, 20));
  // The face sits 0.05 higher than the dark disc behind it, leaving 0.05 of edge at the top and
  // 0.15 at the bottom, so the coin looks thick.
  c.Circle(f(0, -0.05f), f(0.8f), Rgb(250, 200, 50));
  c.Ring(f(0, -0.05f), f(0.62f), f(0.07f), Rgb(210, 150, 30));
  AcornShape(c, f.Sub(0.0f, -0.05f, 0.42f), Rgb(200, 140, 30), Rgb(170, 110, 20));
}

void Glyphs::Arrow(Painter& c, const Frame& f, float angle, const glm::vec4& color) {
  // The angle is in radians, with 0 pointing right and positive values turning towards +y, which
  // is down. For pi/2 the tip lands at (0, 0.9).
  glm::vec2 d(std::cos(angle), std::sin(angle)), s(-d.y, d.x);
  auto at = [&](float along, float across) {
    glm::vec2 p = d * along + s * across;
    return glm::vec2(p.x, p.y);
  };
  // Starts at the tip and goes round: one barb, the shaft, then the other barb. The first three
  // and last three mirrored points must stay symmetric for the arrow to point true.
  std::vector<glm::vec2> local = {at(0.9f, 0.0f),   at(0.1f, 0.6f),    at(0.1f, 0.25f),
                                  at(-0.8f, 0.25f), at(-0.8f, -0.25f), at(0.1f, -0.25f),
                                  at(0.1f, -0.6f)};
  std::vector<glm::vec2> points;
  for (const glm::vec2& p : local)
    points.push_back(f(p.x, p.y));
  std::vector<glm::vec2> outline = points;
  // Stroke gets an open line, so the first point is repeated to close the border; Polygon needs no
  // such repeat. The fill comes afterwards and covers the inner half of the stroke.
  outline.push_back(points.front());
  c.Stroke(outline, f(0.12f), kInk);
  c.Polygon(points, color);
}

void Glyphs::Cross(Painter& c, const Frame& f, const glm::vec4& color) {
  // Both ink bars precede both coloured ones, so the crossing shows no dark edges.
  c.Line(f(-0.65f, -0.65f), f(0.65f, 0.65f), f(0.38f), kInk);
  c.Line(f(0.65f, -0.65f), f(-0.65f, 0.65f), f(0.38f), kInk);
  c.Line(f(-0.65f, -0.65f), f(0.65f, 0.65f), f(0.26f), color);
  c.Line(f(0.65f, -0.65f), f(-0.65f, 0.65f), f(0.26f), color);
}

void Glyphs::HealthCross(Painter& c, const Frame& f) {
  c.RoundRect(f(-0.3f, -0.85f), f(0.3f, 0.85f), f(0.1f), Rgb(220, 40, 40));
  c.RoundRect(f(-0.85f, -0.3f), f(0.85f, 0.3f), f(0.1f), Rgb(220, 40, 40));
  c.RoundRect(f(-0.22f, -0.77f), f(0.0f, -0.35f), f(0.08f), Rgb(255, 140, 140));
}

void Glyphs::Question(Painter& c, const Frame& f, const glm::vec4& color) {
  // The arc runs from the left over the top and round to the lower right, ending near (0.17,
  // 0.04), close to where the stroke below begins.
  c.Arc(f(0.0f, -0.3f), f(0.38f), kPi * 1.05f, kPi * 2.35f, f(0.22f), color);
  c.Stroke(Pts(f, {{0.12f, 0.02f}, {0.0f, 0.15f}, {0.0f, 0.35f}}), f(0.22f), color);
  c.Circle(f(0.0f, 0.72f), f(0.14f), color);
}

void Glyphs::Exclamation(Painter& c, const Frame& f, const glm::vec4& color) {
  c.Line(f(0.0f, -0.75f), f(0.0f, 0.3f), f(0.28f), color);
  c.Circle(f(0.0f, 0.72f), f(0.15f), color);
}

void Glyphs::MenuBars(Painter& c, const Frame& f, const glm::vec4& color) {
  for (float y : {-0.5f, 0.0f, 0.5f})
    c.Line(f(-0.6f, y), f(0.6f, y), f(0.22f), color);
}

void Glyphs::Claws(Painter& c, const Frame& f) {
  for (float x : {-0.45f, 0.0f, 0.45f}) {
    auto stroke = Pts(f, {{x - 0.25f, -0.75f}, {x, 0.0f}, {x + 0.1f, 0.75f}});
    c.Stroke(stroke, f(0.24f), kInk);
    c.Stroke(stroke, f(0.14f), Rgb(235, 235, 240));
  }
}

void Glyphs::Paw(Painter& c, const Frame& f, const glm::vec4& color) {
  c.Ellipse(f(0.0f, 0.3f), {f(0.42f), f(0.36f)}, 0.0f, color);
  const float toes[][2] = {{-0.55f, -0.2f}, {-0.2f, -0.5f}, {0.2f, -0.5f}, {0.55f, -0.2f}};
  for (const auto& t : toes)
    c.Ellipse(f(t[0], t[1]), {f(0.17f), f(0.22f)}, 0.0f, color);
}

void Glyphs::Footprints(Painter& c, const Frame& f) {
  const float steps[][3] = {
      {-0.6f, 0.6f, 0.0f}, {-0.2f, 0.2f, 0.0f}, {0.2f, -0.1f, 0.0f}, {0.6f, -0.5f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    // Shifts the prints alternately left and right of the trail: the first lands at x -0.75, the
    // second at -0.05.
    float side = i % 2 == 0 ? -0.15f : 0.15f;
    Paw(c, f.Sub(steps[i][0] + side, steps[i][1], 0.25f), Rgb(110, 80, 50));
  }
}

void Glyphs::Compass(Painter& c, const Frame& f) {
  c.Circle(f(0, 0), f(0.9f), kInk);
  c.Circle(f(0, 0), f(0.8f), Rgb(240, 232, 210));
  c.Polygon(Pts(f, {{0.0f, -0.7f}, {0.18f, 0.0f}, {-0.18f, 0.0f}}), Rgb(220, 40, 40));
  c.Polygon(Pts(f, {{0.0f, 0.7f}, {0.18f, 0.0f}, {-0.18f, 0.0f}}), Rgb(80, 80, 90));
  // Drawn last to cover the line where the two needle halves meet.
  c.Circle(f(0, 0), f(0.08f), kInk);
}

void Glyphs::Gear(Painter& c, const Frame& f) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 48; ++i) {
    float a = 2.0f * kPi * i / 48.0f;
    // Integer division groups the 48 points in threes, alternating between radius 0.9 and 0.7; six
    // points make one tooth and one gap, so there are eight teeth.
    float tooth = (i / 3) % 2 == 0 ? 0.9f : 0.7f;
    outline.push_back(f(std::cos(a) * tooth, std::sin(a) * tooth));
  }
  c.Polygon(outline, Rgb(130, 136, 150));
  // The hole is a dark disc painted on top and not a cut-out, so the background does not show
  // through it.
  c.Circle(f(0, 0), f(0.32f), Rgb(60, 64, 74));
}

void Glyphs::Trophy(Painter& c, const Frame& f) {
  const glm::vec4 gold = Rgb(245, 190, 40);
  // The handles are full rings; the cup drawn next covers their inner parts.
  c.Ring(f(-0.5f, -0.35f), f(0.25f), f(0.12f), gold);
  c.Ring(f(0.5f, -0.35f), f(0.25f), f(0.12f), gold);
  c.Polygon(
      Pts(f, {{-0.55f, -0.75f}, {0.55f, -0.75f}, {0.4f, -0.05f}, {0.0f, 0.2f}, {-0.4f, -0.05f}}),
      gold);
  c.RoundRect(f(-0.12f, 0.1f), f(0.12f, 0.5f), f(0.04f), gold);
  c.RoundRect(f(-0.45f, 0.5f), f(0.45f, 0.8f), f(0.06f), Rgb(150, 96, 50));
  Star(c, f.Sub(0.0f, -0.4f, 0.25f), kWhite);
}

void Glyphs::Screen(Painter& c, const Frame& f) {
  c.RoundRect(f(-0.9f, -0.65f), f(0.9f, 0.55f), f(0.12f), kInk);
  c.RoundRect(f(-0.8f, -0.55f), f(0.8f, 0.45f), f(0.08f), Rgb(70, 130, 200));
  c.Polygon(Pts(f, {{-0.2f, -0.35f}, {0.35f, -0.05f}, {-0.2f, 0.25f}}), kWhite);
  c.RoundRect(f(-0.3f, 0.6f), f(0.3f, 0.8f), f(0.05f), kInk);
}

void Glyphs::MapPin(Painter& c, const Frame& f) {
  c.Polygon(Pts(f, {{-0.5f, -0.2f}, {0.0f, 0.95f}, {0.5f, -0.2f}}), Rgb(220, 60, 40));
  // The head is just wide enough at y -0.2 (0.53 to each side) to hide the triangle's upper
  // corners at 0.5.
  c.Circle(f(0.0f, -0.35f), f(0.55f), Rgb(220, 60, 40));
  c.Circle(f(0.0f, -0.35f), f(0.3f), kWhite);
}

void Glyphs::Bubble(Painter& c, const Frame& f) {
  c.Circle(f(-0.65f, 0.85f), f(0.08f), kWhite);
  c.Circle(f(-0.45f, 0.62f), f(0.13f), kWhite);
  c.Circle(f(0.1f, -0.1f), f(0.72f), kInk);
  c.Circle(f(0.1f, -0.1f), f(0.66f), kWhite);
}

void Glyphs::Badge(Painter& c, const Frame& f, const glm::vec4& color) {
  // The shadow is 0.03 larger than the ink disc and 0.03 lower, so both share the same top edge
  // and it shows mainly as a crescent, 0.06 deep at the bottom.
  c.Circle(f(0, 0.03f), f(0.97f), Rgb(0, 0, 0, 90));
  c.Circle(f(0, 0), f(0.94f), kInk);
  c.Circle(f(0, 0), f(0.86f), color);
  c.Ellipse(f(0, -0.45f), {f(0.6f), f(0.3f)}, 0.0f, Rgb(255, 255, 255, 50));
}

}  // namespace acorn
