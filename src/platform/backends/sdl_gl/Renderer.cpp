#include "platform/backends/sdl_gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/sdl_gl/CameraMath.h"

namespace platform {

namespace {

// Surfaces drawn in the frame's order with their light worked out per pixel: with a decal (frost
// over a skin) or blended over what is behind.
const char* kMeshVertex = R"(
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_decalUv;
out vec4 v_color;
out float v_fog;
out vec4 v_shadow;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  world.xyz = Sway(world.xyz, a_extra.x);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  v_decalUv = a_uv;
  v_color = a_color;
  v_fog = FogAmount(world.xyz);
  v_shadow = ShadowCoord(world.xyz);
  gl_Position = u_viewProj * world;
}
)";

const char* kMeshFragment = R"(
uniform sampler2D u_main;
uniform sampler2D u_decal;
uniform vec4 u_color;
uniform float u_cutout;
uniform float u_hasDecal;
uniform float u_lit;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_decalUv;
in vec4 v_color;
in float v_fog;
in vec4 v_shadow;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = texture(u_main, v_uv) * u_color * v_color;
  if (c.a < u_cutout) discard;
  if (u_hasDecal > 0.5) {
    vec4 d = texture(u_decal, v_decalUv);
    c.rgb = mix(c.rgb, d.rgb, d.a);
  }
  vec3 shown = c.rgb;
  if (u_lit > 0.5) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = Ambient(n) + Lamp(n, v_world) +
                 u_sunColor * (max(dot(n, u_toSun), 0.0) * Shadow(v_shadow));
    shown = Display(Linear(c.rgb) * light);
  }
  o_color = vec4(mix(shown, u_fogColor, v_fog), c.a);
}
)";

// The lean path for plain opaque surfaces (ground, bark, rocks, pickups, leaves): light is worked
// out per vertex, and so are fog and the shadows (the meshes' triangles are small). Light shown
// gamma-corrected is sqrt(c * c * L) = c * sqrt(L), so the vertex hands on the square root of its
// light and a pixel costs one texture read and a multiplication on a software rasteriser. Built
// as is for solid surfaces, with CUTOUT for cut-out ones (leaves, crowns: they drop their clear
// texels and show both sides, each lit as it faces), with PIXEL_SHADOW PIXEL_FOG for meshes of
// large triangles (a squirrel's shadow is smaller than they are, and a large quad's corners lie
// far apart, so fog mixed between them would be wrong in its middle: both are worked out per
// pixel, the shadow between the light of the shade and of the sun), and with TERRAIN
// PIXEL_SHADOW for the ground: the pattern of each kind of ground weighted per vertex.
const char* kLeanVertex = R"(
out vec2 v_uv;
out vec4 v_light;  // the light shown, times the tint; the tint's alpha
#ifdef PIXEL_FOG
out vec3 v_world;
#else
out float v_fog;
#endif
#ifdef CUTOUT
out vec3 v_lightBack;
#endif
#ifdef CLEAR
out vec3 v_clearWorld;
#endif
#ifdef PIXEL_SHADOW
out vec3 v_lightShade;
out vec4 v_shadow;
#endif
#ifdef TERRAIN
out vec4 v_weights;
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#ifndef TERRAIN
  world.xyz = Sway(world.xyz, a_extra.x);
#endif
  vec4 tint = u_color * a_color;
  vec3 ambient = vec3(1.0), sun = vec3(0.0);
#ifdef CUTOUT
  vec3 ambientBack = vec3(1.0), sunBack = vec3(0.0);
#endif
  if (u_lit > 0.5) {
    vec3 n = normalize(u_normalMatrix * a_normal);
    float facing = dot(n, u_toSun);
    ambient = Ambient(n) + Lamp(n, world.xyz);
#ifdef CUTOUT
    // Leaves let a little of the sun through to their shaded side.
    sun = u_sunColor * (max(facing, 0.0) + 0.3 * max(-facing, 0.0));
    ambientBack = Ambient(-n) + Lamp(-n, world.xyz);
    sunBack = u_sunColor * (max(-facing, 0.0) + 0.3 * max(facing, 0.0));
#else
    sun = u_sunColor * max(facing, 0.0);
#endif
  }
#ifdef PIXEL_FOG
  v_world = world.xyz;
#else
  v_fog = FogAmount(world.xyz);
#endif
#ifdef TERRAIN
  v_weights = a_extra;
#endif
#ifdef CLEAR
  v_clearWorld = world.xyz;
#endif
#ifdef PIXEL_SHADOW
  v_shadow = ShadowCoord(world.xyz);
  v_lightShade = tint.rgb * sqrt(ambient);
  v_light = vec4(tint.rgb * sqrt(ambient + sun), tint.a);
#else
  float shadow = Shadow(ShadowCoord(world.xyz));
  v_light = vec4(tint.rgb * sqrt(ambient + sun * shadow), tint.a);
#ifdef CUTOUT
  v_lightBack = tint.rgb * sqrt(ambientBack + sunBack * shadow);
#endif
#endif
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  gl_Position = u_viewProj * world;
}
)";

const char* kLeanFragment = R"(
uniform sampler2D u_main;
uniform float u_cutout;
in vec2 v_uv;
in vec4 v_light;
#ifdef PIXEL_FOG
in vec3 v_world;
#else
in float v_fog;
#endif
#ifdef CUTOUT
in vec3 v_lightBack;
#endif
#ifdef CLEAR
// The see-through capsule: its ends and the radius at each, and the width of the dithered edge
// outside it.
uniform vec4 u_clearFrom;
uniform vec4 u_clearTo;
const float kClearEdge = 0.3;
in vec3 v_clearWorld;
#endif
#ifdef PIXEL_SHADOW
in vec3 v_lightShade;
in vec4 v_shadow;
#endif
#ifdef TERRAIN
in vec4 v_weights;
#endif
layout(location = 0) out vec4 o_color;
void main() {
#ifdef CLEAR
  vec3 axis = u_clearTo.xyz - u_clearFrom.xyz;
  vec3 off = v_clearWorld - u_clearFrom.xyz;
  float along = clamp(dot(off, axis) / max(dot(axis, axis), 1e-6), 0.0, 1.0);
  float outside = length(off - axis * along) - mix(u_clearFrom.w, u_clearTo.w, along);
  float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  if (outside < dither * kClearEdge) discard;
#endif
  vec4 t = texture(u_main, v_uv);
#if defined(TERRAIN) && defined(PIXEL_SHADOW)
  float pattern = 0.4 + 1.2 * dot(t, v_weights);
  vec3 c = mix(v_lightShade, v_light.rgb, Shadow(v_shadow)) * pattern;
#elif defined(TERRAIN)
  vec3 c = v_light.rgb * (0.4 + 1.2 * dot(t, v_weights));
#elif defined(PIXEL_SHADOW)
  vec3 c = t.rgb * mix(v_lightShade, v_light.rgb, Shadow(v_shadow));
#elif defined(CUTOUT)
  if (t.a * v_light.a < u_cutout) discard;
  vec3 c = t.rgb * (gl_FrontFacing ? v_light.rgb : v_lightBack);
#else
  vec3 c = t.rgb * v_light.rgb;
#endif
#ifdef PIXEL_FOG
  float v_fog = FogAmount(v_world);
#endif
  o_color = vec4(mix(c, u_fogColor, v_fog), 1.0);
}
)";

// A pond: its mesh a disc of radius 1 in its own space. Small waves of a few lengths tilt the
// surface; it shows the sky it reflects more the flatter it is seen (the fresnel edge), the water's
// own colour below (light in the shallows, the material's deep colour in the middle), the sun's
// glint where no shadow falls, and fades into the bank at the rim.
const char* kWaterVertex = R"(
out vec3 v_world;
out vec2 v_local;
out float v_fog;
out vec4 v_shadow;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_local = a_position.xz;
  v_fog = FogAmount(world.xyz);
  v_shadow = ShadowCoord(world.xyz);
  gl_Position = u_viewProj * world;
}
)";

const char* kWaterFragment = R"(
uniform vec4 u_color;
uniform float u_ripples;
in vec3 v_world;
in vec2 v_local;
in float v_fog;
in vec4 v_shadow;
layout(location = 0) out vec4 o_color;
void main() {
  float r = length(v_local);
  vec2 p = v_world.xz;
  vec3 n = vec3(0.0, 1.0, 0.0);
  if (u_ripples > 0.5) {
    float t = u_time;
    vec2 g = vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 1.7 + t * 1.5) * 0.06;
    g += vec2(-0.5, 0.86) * cos(dot(p, vec2(-0.5, 0.86)) * 3.3 + t * 2.2) * 0.04;
    g += vec2(0.96, -0.28) * cos(dot(p, vec2(0.96, -0.28)) * 6.1 + t * 3.3) * 0.025;
    n = normalize(vec3(-g.x, 1.0, -g.y));
  }
  vec3 toEye = normalize(u_eye - v_world);
  float f = 1.0 - max(dot(n, toEye), 0.0);
  float f2 = f * f;
  float fresnel = 0.04 + 0.96 * f2 * f2 * f;
  vec3 bounce = reflect(-toEye, n);
  vec3 sky = Linear(SkyColour(bounce));
  float depth = clamp(1.0 - r, 0.0, 1.0);
  depth = depth * (2.0 - depth);
  vec3 shallow = u_color.rgb * 1.5 + vec3(0.05, 0.07, 0.02);
  float sun = Shadow(v_shadow);
  vec3 body = Linear(mix(shallow, u_color.rgb, depth)) *
              (Ambient(vec3(0.0, 1.0, 0.0)) + u_sunColor * (0.5 * sun));
  vec3 c = mix(body, sky, fresnel);
  float glint = max(dot(bounce, u_toSun), 0.0);
  glint *= glint;
  glint *= glint;
  glint *= glint;
  glint *= glint;
  glint *= glint;
  c += u_sunColor * (glint * sun * 1.5);
  float alpha = max(mix(0.45, u_color.a, smoothstep(0.0, 0.4, depth)), fresnel);
  alpha *= 1.0 - smoothstep(0.93, 1.0, r);
  o_color = vec4(mix(Display(c), u_fogColor, v_fog), alpha);
}
)";

// The sky behind everything, drawn where nothing else was (at the far plane, after the solid
// surfaces): a dome round the eye whose vertices carry the gradient and the sun's glow of the
// shared code and the clouds' place, so a pixel costs the clouds' texture read and the sun's disc.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_dir;
uniform mat4 u_viewProj;
uniform float u_reach;
out vec3 v_color;
out vec3 v_dir;
out vec2 v_cloudUv;
out float v_cloudCover;
void main() {
  v_color = SkyColour(a_dir);
  v_dir = a_dir;
  v_cloudUv = a_dir.xz / (a_dir.y + 0.15) * 0.16 + u_wind * (u_time * 0.003);
  v_cloudCover = smoothstep(0.0, 0.3, a_dir.y);
  gl_Position = (u_viewProj * vec4(u_eye + a_dir * u_reach, 1.0)).xyww;
}
)";

const char* kSkyFragment = R"(
uniform sampler2D u_clouds;
uniform float u_hasClouds;
in vec3 v_color;
in vec3 v_dir;
in vec2 v_cloudUv;
in float v_cloudCover;
layout(location = 0) out vec4 o_color;
void main() {
  float s = dot(v_dir, u_toSun);
  vec3 c = v_color + u_sunColor * smoothstep(0.9990, 0.9995, s);
  if (u_hasClouds > 0.5) {
    float a = texture(u_clouds, v_cloudUv).a * v_cloudCover;
    vec3 lit = mix(vec3(0.8, 0.82, 0.88), vec3(1.0, 0.98, 0.95), max(s, 0.0));
    c = mix(c, lit, a * 0.9);
  }
  o_color = vec4(c, 1.0);
}
)";

const char* kSpriteVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 a_center;
layout(location = 2) in vec2 a_size;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  vec4 eye = u_view * vec4(a_center, 1.0);
  eye.xy += a_corner * a_size;
  v_uv = a_corner + 0.5;
  v_color = a_color;
  v_fog = FogAmount(a_center);
  gl_Position = u_proj * eye;
}
)";

const char* kSpriteFragment = R"(
uniform sampler2D u_texture;
uniform float u_softSpot;
uniform float u_cutout;
uniform float u_additive;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_softSpot > 0.5) {
    float r = length(v_uv - 0.5) * 2.0;
    float fall = clamp(1.0 - r * r, 0.0, 1.0);
    c.a *= fall * fall;
  } else {
    c *= texture(u_texture, v_uv);
  }
  if (c.a < u_cutout) discard;
  if (u_additive > 0.5) {
    o_color = vec4(c.rgb * c.a * (1.0 - v_fog), 1.0);
  } else {
    o_color = vec4(mix(c.rgb, u_fogColor, v_fog), c.a);
  }
}
)";

// Gives -1 for a name the program doesn't use, and GL ignores a uniform set at -1. DrawPass can
// therefore look up one list of names in all three mesh programs.
GLint Loc(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

}  // namespace

// The finest level's frame was measured in the real forest on two software-GL threads: a
// 768-texel map costs about a tenth of the frame with the crowns as solid casters, a sixth with
// their leaves' holes, so the holes are left out.
LevelCosts LevelCosts::Of(int level) {
  LevelCosts c;
  if (level <= 0) return c;
  if (level == 1) {
    c.shadowMapSize = 512;
    c.shadowReach = 30.0f;
    return c;
  }
  c.shadows = ShadowKind::Contact;
  c.waterRipples = false;
  c.sky = false;
  return c;
}

bool Renderer::LitProgram::Build(GlApi api, const char* defines, const char* vertex,
                                 const char* fragment, std::string* error) {
  std::string vs = shaders::Compose(defines, true, vertex);
  std::string fs = shaders::Compose(defines, false, fragment);
  id = BuildProgram(api, vs.c_str(), fs.c_str(), error);
  if (!id) return false;
  frame.Find(id);
  auto loc = [this](const char* name) { return glGetUniformLocation(id, name); };
  model = loc("u_model");
  normalMatrix = loc("u_normalMatrix");
  tiling = loc("u_tilingOffset");
  color = loc("u_color");
  cutout = loc("u_cutout");
  hasDecal = loc("u_hasDecal");
  lit = loc("u_lit");
  sway = loc("u_sway");
  ripples = loc("u_ripples");
  clearFrom = loc("u_clearFrom");
  clearTo = loc("u_clearTo");
  glUseProgram(id);
  glUniform1i(loc("u_main"), 0);
  glUniform1i(loc("u_decal"), 1);
  return true;
}

// When Init fails, the half-built renderer is destroyed on return. GL names not made by then must
// be 0, which the delete calls ignore.
std::unique_ptr<Renderer> Renderer::Create(GlApi api, GpuCache& cache, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer(cache));
  if (!r->Init(api, error)) return nullptr;
  return r;
}

Renderer::~Renderer() {
  for (LitProgram* p : {&mesh_, &lean_, &leanCoarse_, &leanCutout_, &leanCutoutClear_, &terrain_,
                        &terrainPlain_, &water_})
    glDeleteProgram(p->id);
  glDeleteProgram(skyProgram_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteBuffers(1, &skyIbo_);
  glDeleteProgram(spriteProgram_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteBuffers(1, &cornerVbo_);
  glDeleteBuffers(1, &instanceVbo_);
}

bool Renderer::Init(GlApi api, std::string* error) {
  if (!mesh_.Build(api, nullptr, kMeshVertex, kMeshFragment, error)) return false;
  if (!lean_.Build(api, nullptr, kLeanVertex, kLeanFragment, error)) return false;
  if (!leanCutout_.Build(api, "CUTOUT", kLeanVertex, kLeanFragment, error)) return false;
  if (!leanCutoutClear_.Build(api, "CUTOUT CLEAR", kLeanVertex, kLeanFragment, error)) return false;
  if (!leanCoarse_.Build(api, "PIXEL_SHADOW PIXEL_FOG", kLeanVertex, kLeanFragment, error))
    return false;
  if (!terrain_.Build(api, "TERRAIN PIXEL_SHADOW", kLeanVertex, kLeanFragment, error)) return false;
  if (!terrainPlain_.Build(api, "TERRAIN", kLeanVertex, kLeanFragment, error)) return false;
  if (!water_.Build(api, nullptr, kWaterVertex, kWaterFragment, error)) return false;
  if (!skinned_.Init(api, error)) return false;
  if (!shadows_.Init(api, error)) return false;

  skyProgram_ = BuildProgram(api, (std::string(shaders::kCommon) + kSkyVertex).c_str(),
                             (std::string(shaders::kCommon) + kSkyFragment).c_str(), error);
  if (!skyProgram_) return false;
  skyUniforms_.Find(skyProgram_);
  glUniform1i(Loc(skyProgram_, "u_clouds"), 0);
  // The dome: rings of directions from the horizon to overhead. Below it the clear colour, the
  // fog's, meets the sky's colour at the horizon.
  std::vector<glm::vec3> dirs;
  std::vector<uint32_t> indices;
  const float rings[] = {0.0f, 4.0f, 9.0f, 16.0f, 26.0f, 40.0f, 60.0f, 90.0f};
  constexpr int kAround = 32;
  const int ringCount = static_cast<int>(std::size(rings));
  for (int r = 0; r < ringCount; ++r) {
    float up = glm::radians(rings[r]);
    for (int i = 0; i < kAround; ++i) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / kAround;
      dirs.push_back({std::cos(up) * std::sin(a), std::sin(up), std::cos(up) * std::cos(a)});
    }
  }
  for (int r = 0; r + 1 < ringCount; ++r) {
    for (int i = 0; i < kAround; ++i) {
      uint32_t p = static_cast<uint32_t>(r * kAround + i);
      uint32_t q = static_cast<uint32_t>(r * kAround + (i + 1) % kAround);
      indices.insert(indices.end(), {p, q, q + kAround, p, q + kAround, p + kAround});
    }
  }
  skyIndexCount_ = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(glm::vec3)),
               dirs.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &skyIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);

  spriteProgram_ = BuildProgram(api, (std::string(shaders::kCommon) + kSpriteVertex).c_str(),
                                (std::string(shaders::kCommon) + kSpriteFragment).c_str(), error);
  if (!spriteProgram_) return false;
  spriteUniforms_.Find(spriteProgram_);
  glUseProgram(spriteProgram_);
  glUniform1i(Loc(spriteProgram_, "u_texture"), 0);

  // One quad as two counter-clockwise triangles, drawn once per instance.
  const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &spriteVao_);
  glBindVertexArray(spriteVao_);
  glGenBuffers(1, &cornerVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const GLsizei stride = sizeof(Instance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, size)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, color)));
  for (GLuint a = 1; a <= 3; ++a)
    glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);
  return true;
}

void Renderer::SetQuality(const RenderQuality& quality) {
  quality_ = quality;
  costs_ = LevelCosts::Of(quality.level);
  cache_.SetTextureQualityLimit(quality.textureQualityLimit);
}

void Renderer::Render(const RenderFrame& frame, const CameraView& camera, int width, int height) {
  stats_ = {};
  drawn_.clear();
  const Environment& env = frame.environment;
  glViewport(0, 0, width, height);
  glClearColor(env.clearColor.r, env.clearColor.g, env.clearColor.b, env.clearColor.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes are counter-clockwise seen from outside; the left-handed view keeps that on screen.
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glm::mat4 view = ViewMatrix(camera);
  glm::mat4 proj = ProjectionMatrix(camera, height > 0 ? float(width) / height : 1.0f);
  glm::mat4 vp = proj * view;
  if (phases_) phases_->Mark(FramePhases::Clear);
  Cull(frame, camera, vp);
  shadowUniforms_ = shadows_.Make(frame, camera, costs_, cache_, stats_);
  if (phases_) phases_->Mark(FramePhases::Shadows);
  // The animals are opaque: drawn first, so see-through meshes blend over them.
  skinned_.Draw(frame.skinned, env, camera, vp, shadowUniforms_, cache_, stats_);
  for (const std::string* name : skinned_.drawn())
    CountDrawn(name);
  if (phases_) phases_->Mark(FramePhases::Skinned);
  DrawMeshes(frame, camera, vp);
  DrawSprites(frame, view, proj, camera);
  if (phases_) phases_->Mark(FramePhases::Sprites);
  glBindVertexArray(0);
}

bool Renderer::CapsuleReaches(const MaterialParams& m, const Sphere& bounds) {
  if (m.clearTo.w <= 0.0f && m.clearFrom.w <= 0.0f) return false;
  glm::vec3 a(m.clearFrom), axis = glm::vec3(m.clearTo) - a;
  float length2 = glm::dot(axis, axis);
  float along =
      length2 > 0.0f ? std::clamp(glm::dot(bounds.center - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
  float reach = bounds.radius + std::max(m.clearFrom.w, m.clearTo.w) + kClearEdge;
  glm::vec3 d = a + axis * along - bounds.center;
  return glm::dot(d, d) < reach * reach;
}

Renderer::Pass Renderer::PassOf(const MaterialParams& m, bool coarse) {
  if (m.water || m.transparent || m.decalTexture) return Pass::Full;
  if (m.terrain) return Pass::Terrain;
  if (m.cutout > 0.0f) return Pass::LeanCutout;
  return coarse ? Pass::LeanCoarse : Pass::Lean;
}

void Renderer::Cull(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp) {
  order_.clear();
  const glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (!item.mesh || item.mesh->Empty()) continue;
    const GpuCache::Mesh& mesh = cache_.GetMesh(*item.mesh);
    float reach = EffectiveCullDistance(camera, item.cullDistance, item.scenery);
    Sphere bounds = TransformSphere(mesh.bounds, item.model);
    if (!SphereVisible(vp, camera.position, bounds, reach)) {
      stats_.itemsCulled++;
      continue;
    }
    // Triangles of more than 1.5 square metres on average: a shadow may fall inside one, and
    // fog mixed between their corners would be wrong.
    float scale = glm::length(glm::vec3(item.model[0])) * glm::length(glm::vec3(item.model[2]));
    bool coarse = mesh.triangleArea * scale > 1.5f;
    Pass pass = PassOf(item.material, coarse);
    // Only the few leaves the see-through capsule reaches pay for its test per pixel.
    if (pass == Pass::LeanCutout &&
        CapsuleReaches(item.material, TransformSphere(mesh.bounds, item.model)))
      pass = Pass::LeanCutoutClear;
    // The nearest point of the bounds along the view: a large mesh the eye stands in (a ground
    // tile) comes before the small ones in front of it.
    float key = pass == Pass::Full
                    ? static_cast<float>(i)
                    : glm::dot(bounds.center - camera.position, forward) - bounds.radius;
    order_.push_back({pass, key, static_cast<uint32_t>(i)});
  }
  std::sort(order_.begin(), order_.end(), [](const Ordered& a, const Ordered& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.key != b.key) return a.key < b.key;
    return a.item < b.item;
  });
}

// The plain opaque items first through the lean program, the cut-out ones through its cut-out
// form, the ground through its own, then the sky where nothing was drawn, then everything else in
// the frame's order through the full one (solid with a decal, then see-through, the water among
// them). Solid and cut-out items need no order among themselves: the depth test sorts them.
void Renderer::DrawMeshes(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp) {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  DrawPass(frame, camera, vp, lean_, Pass::Lean);
  DrawPass(frame, camera, vp, leanCoarse_, Pass::LeanCoarse);
  if (phases_) phases_->Mark(FramePhases::Lean);
  // The ground before the leaves: the cover and the low crowns' cards behind a rise are not
  // shaded (drawn the other way round the frame cost more).
  DrawPass(frame, camera, vp, costs_.shadows == ShadowKind::Map ? terrain_ : terrainPlain_,
           Pass::Terrain);
  if (phases_) phases_->Mark(FramePhases::Ground);
  glDisable(GL_CULL_FACE);
  DrawPass(frame, camera, vp, leanCutout_, Pass::LeanCutout);
  DrawPass(frame, camera, vp, leanCutoutClear_, Pass::LeanCutoutClear);
  glEnable(GL_CULL_FACE);
  if (phases_) phases_->Mark(FramePhases::Cutout);
  if (costs_.sky) DrawSky(frame.environment, camera, vp);
  shadows_.DrawContact(vp);
  if (phases_) phases_->Mark(FramePhases::Sky);
  DrawPass(frame, camera, vp, mesh_, Pass::Full);
  if (phases_) phases_->Mark(FramePhases::Full);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawSky(const Environment& env, const CameraView& camera, const glm::mat4& vp) {
  if (!env.sky) return;
  skyUniforms_.Set(env, camera.position, vp, shadowUniforms_);
  glUniform1f(Loc(skyProgram_, "u_reach"), std::max(camera.farClip * 0.5f, camera.nearClip * 4.0f));
  glUniform1f(Loc(skyProgram_, "u_hasClouds"), env.clouds ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, env.clouds ? cache_.GetTexture(*env.clouds) : cache_.WhiteTexture());
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  stats_.drawCalls++;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void Renderer::DrawPass(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp,
                        LitProgram& first, Pass pass) {
  const Environment& env = frame.environment;
  first.frame.Set(env, camera.position, vp, shadowUniforms_);
  if (pass == Pass::Full) {
    water_.frame.Set(env, camera.position, vp, shadowUniforms_);
    glUseProgram(first.id);
  }
  LitProgram* current = &first;
  GLuint boundMain = 0;
  auto begin = std::lower_bound(order_.begin(), order_.end(), pass,
                                [](const Ordered& o, Pass p) { return o.pass < p; });
  for (auto it = begin; it != order_.end() && it->pass == pass; ++it) {
    const DrawItem& item = frame.items[it->item];
    const MaterialParams& m = item.material;
    LitProgram* p = m.water ? &water_ : &first;
    if (p != current) {
      glUseProgram(p->id);
      current = p;
    }
    const GpuCache::Mesh& mesh = cache_.GetMesh(*item.mesh);
    GLuint main = m.mainTexture ? cache_.GetTexture(*m.mainTexture) : cache_.WhiteTexture();
    if (main != boundMain) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, main);
      boundMain = main;
    }
    if (pass == Pass::LeanCutout || pass == Pass::LeanCutoutClear) glUniform1f(p->cutout, m.cutout);
    if (pass == Pass::LeanCutoutClear) {
      glUniform4fv(p->clearFrom, 1, glm::value_ptr(m.clearFrom));
      glUniform4fv(p->clearTo, 1, glm::value_ptr(m.clearTo));
    }
    if (pass == Pass::Full) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D,
                    m.decalTexture ? cache_.GetTexture(*m.decalTexture) : cache_.WhiteTexture());
      glActiveTexture(GL_TEXTURE0);
      // Cut-out surfaces (leaves, crowns) are thin: both of their sides show.
      if (m.cutout > 0.0f)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      // Items come in the render model's queue order, so see-through ones follow the solid ones.
      if (m.transparent || m.water) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      glUniform1f(p->cutout, m.cutout);
      glUniform1f(p->hasDecal, m.decalTexture ? 1.0f : 0.0f);
      glUniform1f(p->ripples, costs_.waterRipples ? 1.0f : 0.0f);
    }
    glm::mat3 nm = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    glUniform4f(p->tiling, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    glUniform4fv(p->color, 1, glm::value_ptr(m.color));
    glUniform1f(p->lit, m.lit ? 1.0f : 0.0f);
    glUniform1f(p->sway, m.sway);
    const void* indices = nullptr;
    if (pass == Pass::LeanCutout || pass == Pass::LeanCutoutClear) {
      glm::vec3 centre = glm::vec3(item.model * glm::vec4(mesh.bounds.center, 1.0f));
      glm::vec3 ray = centre - camera.position;
      // From inside the bounds the view itself is the way the leaves lie from the eye.
      if (glm::length(ray) < mesh.bounds.radius * glm::length(glm::vec3(item.model[0])))
        ray = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
      indices = cache_.NearestFirst(*item.mesh, glm::transpose(glm::mat3(item.model)) * ray);
    }
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, indices);
    stats_.triangles += mesh.indexCount / 3;
    stats_.drawCalls++;
    stats_.itemsDrawn++;
    CountDrawn(item.name);
  }
}

void Renderer::CountDrawn(const std::string* name) {
  if (!name) return;
  // A frame names a few dozen meshes; the same name usually comes from the same mesh object.
  for (DrawnCount& d : drawn_) {
    // The quick pointer test comes first, then the text, so different string objects with the same
    // text share one count. The list keeps the first pointer, whose string must outlive any
    // reading of the counts.
    if (d.name == name || *d.name == *name) {
      d.count++;
      return;
    }
  }
  drawn_.push_back({name, 1});
}

void Renderer::DrawSprites(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& proj,
                           const CameraView& camera) {
  if (frame.sprites.empty() && frame.halos.empty()) return;
  GLuint p = spriteProgram_;
  spriteUniforms_.Set(frame.environment, camera.position, proj * view, shadowUniforms_);
  glUniformMatrix4fv(Loc(p, "u_view"), 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(Loc(p, "u_proj"), 1, GL_FALSE, glm::value_ptr(proj));
  glDisable(GL_CULL_FACE);
  glBindVertexArray(spriteVao_);
  for (const SpriteBatch& batch : frame.sprites) {
    if (!batch.positions || batch.count == 0) continue;
    instances_.resize(batch.count);
    for (size_t i = 0; i < batch.count; ++i) {
      instances_[i] = {batch.positions[i], batch.sizes ? batch.sizes[i] : glm::vec2(1.0f),
                       batch.colors ? batch.colors[i] : glm::vec4(1.0f)};
    }
    DrawInstances(batch.texture, batch.blend, batch.cutout, batch.texture == nullptr);
  }
  if (!frame.halos.empty()) {
    instances_.resize(frame.halos.size());
    for (size_t i = 0; i < frame.halos.size(); ++i) {
      const HaloGlow& h = frame.halos[i];
      instances_[i] = {h.position, glm::vec2(h.radius * 2.0f), h.color};
    }
    DrawInstances(nullptr, SpriteBlend::Additive, 0.0f, true);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws what stands in instances_ with one call. The caller must have filled it, put the sprite
// program in use and bound the sprite vertex array.
void Renderer::DrawInstances(const Image* texture, SpriteBlend blend, float cutout, bool softSpot) {
  GLuint p = spriteProgram_;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = instances_.size() * sizeof(Instance);
  // The buffer at least doubles when it is too small and never shrinks: with room for 4000 bytes,
  // a need of 5000 makes it 8000, and a need of 9000 makes it 9000.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? cache_.GetTexture(*texture) : cache_.WhiteTexture());
  glUniform1f(Loc(p, "u_softSpot"), softSpot ? 1.0f : 0.0f);
  glUniform1f(Loc(p, "u_additive"), blend == SpriteBlend::Additive ? 1.0f : 0.0f);
  // Blended sprites still drop their fully clear texels so they hide nothing behind them.
  glUniform1f(Loc(p, "u_cutout"), blend == SpriteBlend::Cutout ? cutout : 0.004f);
  // Each case sets both blending and depth writing, because the batch before may have used another
  // mode.
  switch (blend) {
    case SpriteBlend::Cutout:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case SpriteBlend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case SpriteBlend::Additive:
      glEnable(GL_BLEND);
      // The shader has already multiplied the colour by alpha, so it is added in full.
      glBlendFunc(GL_ONE, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  GLsizei count = static_cast<GLsizei>(instances_.size());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  // Each instance is two triangles. Sprites count towards triangles and draw calls, but not
  // towards itemsDrawn.
  stats_.triangles += 2 * static_cast<int64_t>(count);
  stats_.drawCalls++;
}

}  // namespace platform
