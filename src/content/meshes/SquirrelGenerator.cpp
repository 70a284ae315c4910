/*
 * Assembles the squirrel from overlapping ellipsoids and swept tubes, with the wings as a separate
 * mesh. Build sets the current part before each group of shapes, so every body vertex carries the
 * number of the limb it belongs to, and copies that list before taking the mesh. It then fills a
 * table of named pivots whose positions repeat joint coordinates used by the helpers, so the two
 * must be changed together. Pivot looks up an entry by name.
 */
#include "content/meshes/SquirrelGenerator.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace acorn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Part = SquirrelPart;
using Uv = SquirrelUvLayout;

void SetPart(MeshBuilder& b, Part part) {
  b.SetPart(static_cast<uint8_t>(part));
}

// Gives a smooth curve through all the points, with t from 0 to 1 spread evenly over the segments.
// With five points, t = 0.5 lands exactly on p[2]. At t = 1 the index is held at the last segment
// and s becomes 1, giving the last point. Missing neighbours at the ends are replaced by the end
// point itself; at least two points are needed.
glm::vec3 CatmullRom(const glm::vec3* p, int count, float t) {
  float f = t * (count - 1);
  int i = std::min(static_cast<int>(f), count - 2);
  float s = f - i;
  glm::vec3 p0 = p[std::max(i - 1, 0)], p1 = p[i], p2 = p[i + 1];
  glm::vec3 p3 = p[std::min(i + 2, count - 1)];
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s * s +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s * s * s);
}

// The big bushy tail: a tube swept along a curve in the y-z plane, thick in the middle.
void AddTail(MeshBuilder& b) {
  static const glm::vec3 kCurve[] = {{0, 0.15f, -0.13f},
                                     {0, 0.2f, -0.3f},
                                     {0, 0.36f, -0.38f},
                                     {0, 0.5f, -0.32f},
                                     {0, 0.56f, -0.2f}};
  constexpr int kCount = 5;
  // The sine covers just part of its arch, so neither end shrinks to a point: about 0.063 at the
  // base, 0.11 near the middle and 0.054 at the tip.
  auto radius = [](float t) { return 0.035f + 0.075f * std::sin(kPi * (0.12f + 0.8f * t)); };
  b.AddSurface(10, 12, [&](float u, float v) {
    glm::vec3 centre = CatmullRom(kCurve, kCount, v);
    // The direction comes from two nearby samples; at either end one of them is held on the curve
    // and the difference becomes one-sided.
    glm::vec3 ahead = CatmullRom(kCurve, kCount, std::min(v + 0.01f, 1.0f));
    glm::vec3 behind = CatmullRom(kCurve, kCount, std::max(v - 0.01f, 0.0f));
    glm::vec3 tangent = glm::normalize(ahead - behind);
    // The curve has no x component, so this axis is at right angles to it all along and the rings
    // do not twist.
    glm::vec3 side(1, 0, 0);
    glm::vec3 normalAxis = glm::normalize(glm::cross(tangent, side));
    float theta = u * 2.0f * kPi;
    glm::vec3 radial = side * std::cos(theta) + normalAxis * std::sin(theta);
    float r = radius(v) * (std::abs(std::cos(theta)) * 0.25f + 0.85f);  // a little wider than deep
    return MeshBuilder::Vertex{centre + radial * r, radial, Uv::kTail.At(u, v)};
  });
  // A ball with the tube's end radius closes the tip and uses the last 5 percent of the tail's
  // texture strip.
  b.AddEllipsoid(kCurve[kCount - 1], glm::vec3(radius(1.0f)), 6, 4,
                 {Uv::kTail.At(0.0f, 0.95f), Uv::kTail.At(1.0f, 1.0f)});
}

void AddFrontLeg(MeshBuilder& b, float side) {
  // `side` is -1 or 1 and mirrors x. The shoulder is also the leg's pivot in Build.
  glm::vec3 shoulder(0.06f * side, 0.16f, 0.1f), paw(0.065f * side, 0.018f, 0.13f);
  b.AddTube(shoulder, paw, 0.026f, 0.017f, 6, 2, Uv::kLimbs);
  // The underside ends at 0.018 - 0.004 - 0.013 = 0.001, just above the ground; the back foot
  // comes to the same height.
  b.AddEllipsoid(paw + glm::vec3(0, -0.004f, 0.01f), {0.02f, 0.013f, 0.026f}, 6, 4, Uv::kLimbs);
}

void AddBackLeg(MeshBuilder& b, float side) {
  glm::vec3 hip(0.07f * side, 0.14f, -0.08f), ankle(0.07f * side, 0.02f, -0.05f);
  b.AddEllipsoid(hip, {0.04f, 0.06f, 0.07f}, 8, 5, Uv::kBody);
  // Starts inside the thigh ellipsoid, which hides the open top of the tube.
  b.AddTube(hip + glm::vec3(0, -0.03f, 0), ankle, 0.024f, 0.016f, 6, 2, Uv::kLimbs);
  b.AddEllipsoid(ankle + glm::vec3(0, -0.006f, 0.035f), {0.022f, 0.013f, 0.05f}, 6, 4, Uv::kLimbs);
}

void AddHead(MeshBuilder& b) {
  b.AddEllipsoid({0, 0.27f, 0.17f}, {0.075f, 0.07f, 0.085f}, 14, 9, Uv::kHead);
  b.AddEllipsoid({0, 0.25f, 0.235f}, {0.042f, 0.036f, 0.045f}, 8, 5, Uv::kLight);
  // Centred almost at the front of the ellipsoid before it (z = 0.28), so about half of the ball
  // sticks out.
  b.AddEllipsoid({0, 0.258f, 0.279f}, glm::vec3(0.013f), 6, 4, Uv::kDark);
  for (float side : {-1.0f, 1.0f}) {
    b.AddEllipsoid({0.046f * side, 0.295f, 0.222f}, glm::vec3(0.017f), 6, 4, Uv::kDark);
    glm::vec3 base(0.04f * side, 0.325f, 0.15f), tip(0.058f * side, 0.41f, 0.135f);
    b.AddTube(base, tip, 0.026f, 0.004f, 5, 1, Uv::kLimbs);
  }
}

// One membrane from the wrist to the ankle, stretched outwards with a slight sag; `side` -1 is
// the left wing. Both faces are built so it shows from above and below.
void AddWing(MeshBuilder& b, float side) {
  // u runs outwards from the body and v from front to back. At the inner edge z goes from 0.135 to
  // -0.115, and at the outer edge from about 0.124 to -0.064.
  auto point = [&](float u, float v) {
    float inner = 0.075f, outer = 0.27f;
    float x = (inner + (outer - inner) * u) * side;
    // The membrane narrows towards its outer edge, which bows out between the wrist and the
    // ankle like a stretched skin.
    float span = 0.25f * (1.0f - 0.25f * u) + 0.04f * std::sin(3.14159f * u);
    float z = 0.01f + span * (0.5f - v) + 0.02f * u;
    float y = 0.16f - 0.03f * std::sin(kPi * u) * std::sin(kPi * v) - 0.02f * v;
    return glm::vec3(x, y, z);
  };
  // The two sheets share their positions but have opposite normals, and AddTriangle winds each
  // sheet to match its own.
  for (float facing : {1.0f, -1.0f}) {
    b.AddSurface(5, 4, [&](float u, float v) {
      glm::vec3 du = point(std::min(u + 0.01f, 1.0f), v) - point(std::max(u - 0.01f, 0.0f), v);
      glm::vec3 dv = point(u, std::min(v + 0.01f, 1.0f)) - point(u, std::max(v - 0.01f, 0.0f));
      glm::vec3 n = glm::normalize(glm::cross(du, dv));
      // Mirroring x reverses the cross product, so the sign is settled here from the wanted
      // facing: up for the first sheet, down for the second.
      if (n.y * facing < 0.0f) n = -n;
      return MeshBuilder::Vertex{point(u, v), n, {u, v}};
    });
  }
}

}  // namespace

// Compares names one by one and returns null when none matches. The pointer refers to the model's
// own list, so it must not outlive the model.
const SquirrelPivot* SquirrelModel::Pivot(std::string_view name) const {
  for (const SquirrelPivot& pivot : pivots) {
    if (pivot.name == name) return &pivot;
  }
  return nullptr;
}

SquirrelModel SquirrelGenerator::Build() {
  SquirrelModel model;
  MeshBuilder b;
  SetPart(b, Part::Body);
  // The rotation applies before the translation, so the body turns about its own centre and is
  // then lifted to 0.17. The -0.2 radians raise the +z end by about 3 cm.
  glm::mat4 pitch = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.17f, 0}), -0.2f, {1, 0, 0});
  b.SetTransform(pitch);
  b.AddEllipsoid({0, 0, 0}, {0.09f, 0.085f, 0.155f}, 16, 10, Uv::kBody);
  // The transform stays set until replaced; without this reset the head, tail and legs would be
  // tilted and lifted too.
  b.SetTransform(glm::mat4(1.0f));
  SetPart(b, Part::Head);
  AddHead(b);
  SetPart(b, Part::Tail);
  AddTail(b);
  SetPart(b, Part::LegFrontLeft);
  AddFrontLeg(b, -1.0f);
  SetPart(b, Part::LegFrontRight);
  AddFrontLeg(b, 1.0f);
  SetPart(b, Part::LegBackLeft);
  AddBackLeg(b, -1.0f);
  SetPart(b, Part::LegBackRight);
  AddBackLeg(b, 1.0f);
  // Must come before Take, which empties the list. Entry i belongs to vertex i of the body mesh.
  model.bodyParts = b.Parts();
  model.body = b.Take();

  // The wings get their own builder and their part numbers are not kept, as each half is found
  // through its pivot's name.
  MeshBuilder w;
  AddWing(w, -1.0f);
  AddWing(w, 1.0f);
  model.wings = w.Take();

  // The tail pivot is the first point of the tail curve, leg pivots are the shoulder and hip
  // points, and the wing pivots lie on the membrane's inner edge at x = 0.075 either side.
  model.pivots = {
      {"head", {0.0f, 0.24f, 0.11f}, Part::Head},
      {"tail_base", {0.0f, 0.15f, -0.13f}, Part::Tail},
      {"leg_front_left", {-0.06f, 0.16f, 0.1f}, Part::LegFrontLeft},
      {"leg_front_right", {0.06f, 0.16f, 0.1f}, Part::LegFrontRight},
      {"leg_back_left", {-0.07f, 0.14f, -0.08f}, Part::LegBackLeft},
      {"leg_back_right", {0.07f, 0.14f, -0.08f}, Part::LegBackRight},
      {"wing_left", {-0.075f, 0.16f, 0.0f}, Part::Body},
      {"wing_right", {0.075f, 0.16f, 0.0f}, Part::Body},
  };
  return model;
}

}  // namespace acorn
