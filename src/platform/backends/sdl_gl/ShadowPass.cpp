/*
 * Renders casters into a depth texture from the sun's side, or gathers dark discs to blend over
 * the ground. Init must succeed first. Make then runs before the frame's receivers are drawn: it
 * fits the area, reuses or redraws the map, and returns the uniforms that FrameUniforms::Set
 * passes on. At the contact level it fills blobs_ instead, and DrawContact draws them once the
 * ground is there. The area, the sun's view and the map's uniforms are kept between frames,
 * because a reused map has to be read with the values it was drawn with.
 */
#include "platform/backends/sdl_gl/ShadowPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/Skeleton.h"

namespace platform {

namespace {

const char* kDepthVertex = R"(
#ifdef SKINNED
uniform mat4 u_joints[48];
#endif
out vec2 v_uv;
void main() {
#ifdef SKINNED
  mat4 skin = u_joints[int(a_joints.x)] * a_jointWeights.x +
              u_joints[int(a_joints.y)] * a_jointWeights.y +
              u_joints[int(a_joints.z)] * a_jointWeights.z +
              u_joints[int(a_joints.w)] * a_jointWeights.w;
  vec4 world = u_model * (skin * vec4(a_position, 1.0));
#else
  vec4 world = u_model * vec4(a_position, 1.0);
  world.xyz = Sway(world.xyz, a_extra.x);
#endif
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  gl_Position = u_viewProj * world;
}
)";

// The map's framebuffer has no colour buffer, so o_color goes nowhere and the depth is the result.
// A discarded pixel writes no depth, which lets the sun through the holes.
const char* kDepthFragment = R"(
uniform sampler2D u_main;
uniform float u_cutout;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() {
#ifdef CUTOUT
  if (texture(u_main, v_uv).a < u_cutout) discard;
#endif
  o_color = vec4(1.0);
}
)";

// One soft dark disc per caster lying at its foot, blended over the ground drawn before it.
const char* kContactVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_place;  // x, z, radius, the foot's height
layout(location = 2) in float a_strength;
uniform mat4 u_viewProj;
out vec2 v_corner;
out float v_strength;
void main() {
  vec3 world = vec3(a_place.x, a_place.w, a_place.y) +
               vec3(a_corner.x, 0.0, a_corner.y) * (a_place.z * 2.0);
  v_corner = a_corner * 2.0;
  v_strength = a_strength;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* kContactFragment = R"(
in vec2 v_corner;
in float v_strength;
layout(location = 0) out vec4 o_color;
void main() {
  float r = dot(v_corner, v_corner);
  if (r >= 1.0) discard;
  o_color = vec4(0.0, 0.0, 0.0, v_strength * (1.0 - r));
}
)";

// The sun's box reaches this far before and behind the area's middle along the light.
constexpr float kSunDepth = 80.0f;
// A contact shadow lies this far over the foot, so it clears the ground on a gentle slope.
constexpr float kContactLift = 0.06f;
// A map serves one frame more while the area's middle has moved less than this share of its
// radius (about 0.9 m at the finest level: a walk moves it a fifth of that a frame, a turn of the
// camera more) and the sun has turned less than about half a degree.
constexpr float kMapStep = 0.04f;
// Compared with the dot product of two unit vectors, so it is the cosine of that angle: the square
// root of 2 * 0.00004 is about 0.0089 radians, or 0.51 degrees.
constexpr float kSunTurn = 0.99996f;

// Takes a single name or null and, unlike Compose, neither splits a list nor adds the shared code.
std::string WithDefines(const char* defines, const char* body) {
  std::string out;
  if (defines) out += std::string("#define ") + defines + " 1\n";
  return out + body;
}

// The first three columns are the model's axes after scaling and rotation, so their lengths are
// the scales: 1, 2 and 0.5 give 2. Taking the largest keeps a radius big enough under uneven
// scaling.
float LargestScale(const glm::mat4& m) {
  return std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

// The disc reaches from 0.2 of the reach behind the camera to the full reach ahead. With a reach
// of 40, the radius is 24 and the centre lies 16 ahead, so it covers 8 behind and 40 in front.
ShadowArea FitShadowArea(const CameraView& camera, const glm::vec3& sunDirection, float reach,
                         int mapSize) {
  ShadowArea a;
  glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec2 flat(forward.x, forward.z);
  float length = glm::length(flat);
  // Looking straight up or down leaves no heading on the ground; the area then centres on the
  // camera instead of dividing by almost zero.
  flat = length > 1e-4f ? flat / length : glm::vec2(0.0f);
  a.radius = reach * 0.6f;
  a.centre = camera.position + glm::vec3(flat.x, 0.0f, flat.y) * (reach * 0.4f);
  glm::vec3 light = glm::normalize(sunDirection);
  // lookAt breaks down when up is parallel to the view, so a nearly vertical sun takes z as its
  // up. Make repeats this choice for sunView_, and the two must agree.
  glm::vec3 up = std::abs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(a.centre - light * kSunDepth, a.centre, up);
  // The eye stands kSunDepth before the centre, so a range from 0 to twice that puts the centre in
  // the middle of the box.
  glm::mat4 proj = glm::ortho(-a.radius, a.radius, -a.radius, a.radius, 0.0f, 2.0f * kSunDepth);
  glm::mat4 vp = proj * view;
  // Whole texels: the world's origin lands on a texel corner whatever the camera does.
  float half = static_cast<float>(std::max(mapSize, 1)) * 0.5f;
  // Clip space is 2 wide, so half the map's size turns it into texels. At size 1024, an origin at
  // 0.3 lies at texel 153.6; it is rounded to 154, a shift of 0.4 / 512. The shift is at most half
  // a texel and leaves depth alone.
  glm::vec4 origin = vp * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  glm::vec2 texels = glm::vec2(origin) * half;
  glm::vec2 shift = (glm::round(texels) - texels) / half;
  a.sunViewProj = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * vp;
  return a;
}

// GL ignores the name 0 in these deletes, so a pass whose Init failed or never ran can be
// destroyed too. The GL context must still be current.
ShadowPass::~ShadowPass() {
  for (GLuint p : {depthProgram_, depthCutoutProgram_, depthSkinnedProgram_, contactProgram_})
    if (p) glDeleteProgram(p);
  glDeleteFramebuffers(1, &mapFbo_);
  glDeleteTextures(1, &mapTexture_);
  glDeleteVertexArrays(1, &blobVao_);
  glDeleteBuffers(1, &cornerVbo_);
  glDeleteBuffers(1, &blobVbo_);
}

// Returns false if any of the four programs fails to build; those that did build are left to the
// destructor.
bool ShadowPass::Init(GlApi api, std::string* error) {
  auto build = [&](const char* define, const char* vertex, const char* fragment) {
    std::string vs = shaders::Compose(define, true, vertex);
    std::string fs = WithDefines(define, fragment);
    return BuildProgram(api, vs.c_str(), fs.c_str(), error);
  };
  depthProgram_ = build(nullptr, kDepthVertex, kDepthFragment);
  depthCutoutProgram_ = build("CUTOUT", kDepthVertex, kDepthFragment);
  depthSkinnedProgram_ = build("SKINNED", kDepthVertex, kDepthFragment);
  contactProgram_ = BuildProgram(api, kContactVertex, kContactFragment, error);
  if (!depthProgram_ || !depthCutoutProgram_ || !depthSkinnedProgram_ || !contactProgram_)
    return false;
  glUseProgram(depthCutoutProgram_);
  glUniform1i(glGetUniformLocation(depthCutoutProgram_, "u_main"), 0);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // One texel is enough to create the texture and its framebuffer; Make gives the map its real
  // size.
  EnsureMap(1);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

  const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &blobVao_);
  glBindVertexArray(blobVao_);
  glGenBuffers(1, &cornerVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &blobVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
  glEnableVertexAttribArray(1);
  // The vertex array remembers which buffer this attribute reads, so DrawContact can give blobVbo_
  // new storage without setting the pointers again.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Blob),
                        reinterpret_cast<const void*>(offsetof(Blob, place)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Blob),
                        reinterpret_cast<const void*>(offsetof(Blob, strength)));
  // Place and strength advance once per instance while the corner advances per vertex, so six
  // corners share one blob.
  glVertexAttribDivisor(1, 1);
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return true;
}

// Reallocates the texture when the size changes and otherwise returns at once. The old depths are
// lost, so the caller has to draw the map again. The texture stays bound on the active unit.
void ShadowPass::EnsureMap(int size) {
  if (size == mapSize_) return;
  mapSize_ = size;
  if (!mapTexture_) glGenTextures(1, &mapTexture_);
  glBindTexture(GL_TEXTURE_2D, mapTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Compared as it is read, four texels blended: soft edges for one read.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A read returns the share of texels whose stored depth is not nearer to the sun than the point
  // asked about: 1 is lit, 0 is shaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!mapFbo_) glGenFramebuffers(1, &mapFbo_);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, mapFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mapTexture_, 0);
  // With no colour attachment, the draw and read buffers must be none, or desktop GL may call the
  // framebuffer incomplete. glDrawBuffers is used because GLES 3.0 has no glDrawBuffer.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// sunView_ only turns and moves, so distances stay in world units and the sphere's radius can be
// added directly: with an area of 24 and a sphere of 2, a caster counts up to 26 off the middle on
// either axis. Depth along the light is not tested.
bool ShadowPass::Reaches(const Sphere& world) const {
  glm::vec4 p = sunView_ * glm::vec4(world.center, 1.0f);
  float reach = area_.radius + world.radius;
  return std::abs(p.x) <= reach && std::abs(p.y) <= reach;
}

// The sun must be a unit vector. An age of 1 means the map has already served its extra frame. Of
// the costs, just the three that change the map's content are compared. area_ still describes the
// drawn map here, since Make replaces it only after this test fails.
bool ShadowPass::MapStillServes(const ShadowArea& fresh, const glm::vec3& sun,
                                const LevelCosts& costs) const {
  if (!mapValid_ || mapAge_ >= 1) return false;
  if (costs.shadowMapSize != mapCosts_.shadowMapSize ||
      costs.shadowReach != mapCosts_.shadowReach || costs.cutoutCasters != mapCosts_.cutoutCasters)
    return false;
  if (glm::dot(sun, mapSun_) < kSunTurn) return false;
  return glm::length(fresh.centre - area_.centre) <= kMapStep * area_.radius;
}

ShadowUniforms ShadowPass::Make(const RenderFrame& frame, const CameraView& camera,
                                const LevelCosts& costs, GpuCache& cache, FrameStats& stats) {
  // Emptied at every level, so that DrawContact draws nothing left over from an earlier frame.
  blobs_.clear();
  mapDrawn_ = false;
  ShadowUniforms u;
  u.kind = costs.shadows;
  if (u.kind != ShadowKind::Map) {
    // Contact shadows overwrite area_, which then no longer describes the texture, so a return to
    // Map has to draw afresh.
    mapValid_ = false;
    castersDrawn_ = 0;
  }
  if (u.kind == ShadowKind::None) return u;
  ShadowArea fresh =
      FitShadowArea(camera, frame.environment.sunDirection, costs.shadowReach, costs.shadowMapSize);
  if (u.kind == ShadowKind::Contact) {
    area_ = fresh;
    CollectBlobs(frame, cache);
    return u;
  }
  glm::vec3 light = glm::normalize(frame.environment.sunDirection);
  if (MapStillServes(fresh, light, costs)) {
    ++mapAge_;
    // The map is bound again in case its unit was used for something else since. Unit 0 is made
    // active afterwards, as DrawMap binds cut-out textures on whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, mapTexture_);
    glActiveTexture(GL_TEXTURE0);
    // These are the uniforms of the frame that drew the map; a matrix from the fresh area would
    // shift the shadows against their casters.
    return mapUniforms_;
  }
  area_ = fresh;
  castersDrawn_ = 0;
  u.area = glm::vec4(area_.centre.x, area_.centre.z, area_.radius, 1.0f);
  glm::vec3 up = std::abs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Kept apart from sunViewProj, which scales the area to -1..1, because Reaches needs world
  // units.
  sunView_ = glm::lookAt(area_.centre - light * kSunDepth, area_.centre, up);

  // The frame may be drawn into a framebuffer other than 0, so the binding and viewport are read
  // and put back.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Nothing may read the map while it is drawn into.
  glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  EnsureMap(costs.shadowMapSize);
  // Depth from 0 to 1 as the texture holds it; a little nearer than the depth drawn, so a lit
  // surface never shadows itself.
  glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 0.5f - 0.0003f)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  // Halving and then adding 0.5 takes -1..1 to 0..1. The 0.0003 taken off the depth is about 0.05
  // world units of the box's 160.
  u.matrix = bias * area_.sunViewProj;
  glBindFramebuffer(GL_FRAMEBUFFER, mapFbo_);
  glViewport(0, 0, mapSize_, mapSize_);
  DrawMap(frame, costs, cache, stats);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, mapTexture_);
  glActiveTexture(GL_TEXTURE0);
  mapValid_ = mapDrawn_ = true;
  mapAge_ = 0;
  mapSun_ = light;
  mapCosts_ = costs;
  mapUniforms_ = u;
  return u;
}

// Relies on Make having bound the map's framebuffer and viewport and set area_ and sunView_. Face
// culling and blending are left off afterwards.
void ShadowPass::DrawMap(const RenderFrame& frame, const LevelCosts& costs, GpuCache& cache,
                         FrameStats& stats) {
  // The depth mask also governs glClear, so it has to be on before the clear.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Sloped faces push their depth away from the sun a little more: no stripes on trunks.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  const Environment& env = frame.environment;
  struct Program {
    GLuint id;
    GLint viewProj, model, tiling, cutout, sway, time, wind, joints;
  };
  auto find = [](GLuint p) {
    auto loc = [p](const char* n) { return glGetUniformLocation(p, n); };
    return Program{p,
                   loc("u_viewProj"),
                   loc("u_model"),
                   loc("u_tilingOffset"),
                   loc("u_cutout"),
                   loc("u_sway"),
                   loc("u_time"),
                   loc("u_wind"),
                   loc("u_joints")};
  };
  Program plain = find(depthProgram_), cutout = find(depthCutoutProgram_),
          skinned = find(depthSkinnedProgram_);
  // Time and wind are the values FrameUniforms::Set uploads, so a swaying plant and its shadow
  // move alike.
  for (const Program* p : {&plain, &cutout, &skinned}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(area_.sunViewProj));
    glUniform1f(p->time, env.time);
    glUniform2fv(p->wind, 1, glm::value_ptr(env.wind));
  }
  GLuint current = 0;
  for (const DrawItem& item : frame.items) {
    if (!item.castShadows || !item.mesh || item.mesh->Empty() || item.material.transparent)
      continue;
    // The bounds come with the cached mesh, so even a caster that Reaches rejects goes through the
    // cache first.
    const GpuCache::Mesh& mesh = cache.GetMesh(*item.mesh);
    if (!Reaches(TransformSphere(mesh.bounds, item.model))) continue;
    const MaterialParams& m = item.material;
    // When the level does not pay for cut-outs, or there is no texture, the item still casts, but
    // as a solid shape.
    bool holes = costs.cutoutCasters && m.cutout > 0.0f && m.mainTexture;
    const Program& p = holes ? cutout : plain;
    if (p.id != current) {
      glUseProgram(p.id);
      current = p.id;
    }
    if (holes) {
      glBindTexture(GL_TEXTURE_2D, cache.GetTexture(*m.mainTexture));
      glUniform1f(p.cutout, m.cutout);
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4f(p.tiling, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    // Set for still items as well, since the program would otherwise keep the previous item's
    // sway.
    glUniform1f(p.sway, m.sway);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += mesh.indexCount / 3;
    stats.drawCalls++;
    castersDrawn_++;
  }
  // Identity matrices leave the vertices as modelled when the joint weights add up to 1. They are
  // built once, on first use.
  static const std::array<glm::mat4, kMaxSkinJoints> kBindPose = [] {
    std::array<glm::mat4, kMaxSkinJoints> a;
    a.fill(glm::mat4(1.0f));
    return a;
  }();
  glUseProgram(skinned.id);
  for (const SkinnedDrawItem& item : frame.skinned) {
    if (!item.castShadows || !item.mesh || item.mesh->Empty() || !item.skin) continue;
    const GpuCache::Mesh& mesh = cache.GetSkinnedMesh(*item.mesh, *item.skin);
    if (!Reaches(TransformSphere(mesh.bounds, item.model))) continue;
    bool posed = item.palette && item.jointCount > 0;
    // A palette longer than the shader's array is cut off. Without one, the whole array is
    // overwritten, so that no joints of the item before remain.
    GLsizei joints = posed ? std::min(item.jointCount, kMaxSkinJoints) : kMaxSkinJoints;
    glUniformMatrix4fv(skinned.joints, joints, GL_FALSE,
                       glm::value_ptr(posed ? item.palette[0] : kBindPose[0]));
    glUniformMatrix4fv(skinned.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += mesh.indexCount / 3;
    stats.drawCalls++;
    castersDrawn_++;
  }
  // The offset is global state and would push back the depths of whatever is drawn next.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

// Solid casters that stand on something: leafy cut-out ones (crowns) float over the ground, and
// their foot is not where their shade falls.
void ShadowPass::CollectBlobs(const RenderFrame& frame, GpuCache& cache) {
  auto add = [&](const GpuCache::Mesh& mesh, const glm::mat4& model, float strength) {
    glm::vec3 foot = glm::vec3(model * glm::vec4(mesh.foot, 1.0f));
    // The margin lets the disc show round the foot: a footprint of 0.5 at scale 2 gives 0.5 * 2 *
    // 1.3 + 0.05 = 1.35.
    float radius = mesh.footprint * LargestScale(model) * 1.3f + 0.05f;
    if (glm::length(glm::vec2(foot.x, foot.z) - glm::vec2(area_.centre.x, area_.centre.z)) >
        area_.radius + radius)
      return;
    blobs_.push_back({glm::vec4(foot.x, foot.z, radius, foot.y + kContactLift), strength});
  };
  for (const DrawItem& item : frame.items) {
    if (!item.castShadows || !item.mesh || item.mesh->Empty() || item.material.transparent ||
        item.material.cutout > 0.0f)
      continue;
    // 0.7 is the darkness at the disc's middle. The shader fades it with the squared distance, so
    // halfway out it is 0.7 * 0.75 = 0.525.
    add(cache.GetMesh(*item.mesh), item.model, 0.7f);
  }
  for (const SkinnedDrawItem& item : frame.skinned) {
    if (!item.castShadows || !item.mesh || item.mesh->Empty() || !item.skin) continue;
    add(cache.GetSkinnedMesh(*item.mesh, *item.skin), item.model, 0.7f);
  }
  castersDrawn_ = static_cast<int>(blobs_.size());
}

// Call after Make and after the ground is drawn, since the discs darken what is already in the
// framebuffer.
void ShadowPass::DrawContact(const glm::mat4& viewProj) {
  if (blobs_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  // Discs are hidden by nearer things but write no depth, so overlapping ones do not cut each
  // other off.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(contactProgram_);
  glUniformMatrix4fv(glGetUniformLocation(contactProgram_, "u_viewProj"), 1, GL_FALSE,
                     glm::value_ptr(viewProj));
  glBindVertexArray(blobVao_);
  glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
  size_t bytes = blobs_.size() * sizeof(Blob);
  // Grows to at least double, so a slowly rising count does not reallocate each frame: from 2000
  // bytes, a need of 2200 gives 4000.
  if (bytes > blobCapacity_) {
    blobCapacity_ = std::max(bytes, blobCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), blobs_.data());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs_.size()));
  // Sets fixed values rather than restoring the earlier ones: culling ends up on even if it was
  // off before.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace platform
