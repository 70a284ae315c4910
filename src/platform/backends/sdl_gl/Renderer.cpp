#include "platform/backends/sdl_gl/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/sdl_gl/CameraMath.h"

namespace platform {

namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_tilingOffset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_decalUv;
out vec4 v_color;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  v_decalUv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * world;
}
)";

// Shared by both programs: linear fog by distance from the eye.
#define FOG_GLSL                                                                \
  "uniform vec3 u_eye;\n"                                                       \
  "uniform vec3 u_fogColor;\n"                                                  \
  "uniform vec3 u_fog;\n" /* start, end, on */                                  \
  "float FogAmount(vec3 world) {\n"                                             \
  "  if (u_fog.z < 0.5) return 0.0;\n"                                          \
  "  float d = length(world - u_eye);\n"                                        \
  "  return clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);\n" \
  "}\n"

const char* kMeshFragment = FOG_GLSL R"(
uniform sampler2D u_main;
uniform sampler2D u_decal;
uniform vec4 u_color;
uniform float u_cutout;
uniform float u_hasDecal;
uniform float u_lit;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_decalUv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = texture(u_main, v_uv) * u_color * v_color;
  if (c.a < u_cutout) discard;
  if (u_hasDecal > 0.5) {
    vec4 d = texture(u_decal, v_decalUv);
    c.rgb = mix(c.rgb, d.rgb, d.a);
  }
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = vec3(1.0);
  if (u_lit > 0.5) light = u_ambient + u_sunColor * max(dot(n, u_toSun), 0.0);
  o_color = vec4(mix(c.rgb * light, u_fogColor, FogAmount(v_world)), c.a);
}
)";

// The lean path for plain opaque surfaces (ground, bark, rocks, pickups): light is worked out
// per vertex, so a pixel costs one texture read, the fog distance and a mix. The ground covers half
// the screen, and on a software rasteriser the per-pixel path above was most of a frame.
const char* kLeanVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_tilingOffset;
uniform vec4 u_color;
uniform float u_lit;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
out vec2 v_uv;
out vec4 v_tint;
out vec3 v_world;
#ifdef CUTOUT
out vec4 v_tintBack;
uniform vec3 u_plant;  // lean per metre above the foot, seconds, both sides lit alike
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#ifdef CUTOUT
  // The wind: a slow lean of the whole plant, each at its own phase, and a quicker flutter of
  // its parts.
  float lean = u_plant.x * max(a_position.y, 0.0);
  float phase = u_plant.y * 0.8 + dot(u_model[3].xz, vec2(0.13, 0.07));
  float flutter = sin(u_plant.y * 2.7 + dot(world.xyz, vec3(1.3, 0.9, 1.1)));
  world.xz += lean * (vec2(sin(phase), 0.5 * sin(phase * 1.3 + 1.0)) + 0.35 * flutter);
#endif
  vec3 light = vec3(1.0);
  vec3 back = vec3(1.0);
  if (u_lit > 0.5) {
    vec3 n = normalize(u_normalMatrix * a_normal);
    light = u_ambient + u_sunColor * max(dot(n, u_toSun), 0.0);
    back = u_ambient + u_sunColor * max(dot(-n, u_toSun), 0.0);
  }
  v_tint = vec4(light, 1.0) * u_color * a_color;
#ifdef CUTOUT
  // Grass and ferns are lit as the ground they grow on, whichever side of a blade shows.
  if (u_plant.z > 0.5) back = light;
  v_tintBack = vec4(back, 1.0) * u_color * a_color;
#endif
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  v_world = world.xyz;
  gl_Position = u_viewProj * world;
}
)";

// Fog stays per pixel: a large flat quad has its corners far apart, and fog mixed between them
// would be wrong in the middle.
// Built twice: as is for solid surfaces, and with CUTOUT for cut-out ones (leaves, crowns), which
// drop their clear texels and show both sides, each side lit as it faces.
const char* kLeanFragment = FOG_GLSL R"(
uniform sampler2D u_main;
in vec2 v_uv;
in vec4 v_tint;
in vec3 v_world;
#ifdef CUTOUT
uniform float u_cutout;
in vec4 v_tintBack;
#endif
layout(location = 0) out vec4 o_color;
void main() {
#ifdef CUTOUT
  vec4 c = texture(u_main, v_uv) * (gl_FrontFacing ? v_tint : v_tintBack);
  if (c.a < u_cutout) discard;
#else
  vec4 c = texture(u_main, v_uv) * v_tint;
#endif
  o_color = vec4(mix(c.rgb, u_fogColor, FogAmount(v_world)), c.a);
}
)";

const char* kCutoutDefine = "#define CUTOUT 1\n";

const char* kSpriteVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 a_center;
layout(location = 2) in vec2 a_size;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
  vec4 eye = u_view * vec4(a_center, 1.0);
  eye.xy += a_corner * a_size;
  v_uv = a_corner + 0.5;
  v_color = a_color;
  v_world = a_center;
  gl_Position = u_proj * eye;
}
)";

const char* kSpriteFragment = FOG_GLSL R"(
uniform sampler2D u_texture;
uniform float u_softSpot;
uniform float u_cutout;
uniform float u_additive;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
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
  float f = FogAmount(v_world);
  if (u_additive > 0.5) {
    o_color = vec4(c.rgb * c.a * (1.0 - f), 1.0);
  } else {
    o_color = vec4(mix(c.rgb, u_fogColor, f), c.a);
  }
}
)";

GLint Loc(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(GlApi api, GpuCache& cache, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer(cache));
  if (!r->Init(api, error)) return nullptr;
  return r;
}

Renderer::~Renderer() {
  glDeleteProgram(meshProgram_);
  glDeleteProgram(leanProgram_);
  glDeleteProgram(leanCutoutProgram_);
  glDeleteProgram(spriteProgram_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteBuffers(1, &cornerVbo_);
  glDeleteBuffers(1, &instanceVbo_);
}

bool Renderer::Init(GlApi api, std::string* error) {
  meshProgram_ = BuildProgram(api, kMeshVertex, kMeshFragment, error);
  if (!meshProgram_) return false;
  spriteProgram_ = BuildProgram(api, kSpriteVertex, kSpriteFragment, error);
  if (!spriteProgram_) return false;
  leanProgram_ = BuildProgram(api, kLeanVertex, kLeanFragment, error);
  if (!leanProgram_) return false;
  glUseProgram(leanProgram_);
  glUniform1i(Loc(leanProgram_, "u_main"), 0);
  leanCutoutProgram_ = BuildProgram(api, (std::string(kCutoutDefine) + kLeanVertex).c_str(),
                                    (std::string(kCutoutDefine) + kLeanFragment).c_str(), error);
  if (!leanCutoutProgram_) return false;
  glUseProgram(leanCutoutProgram_);
  glUniform1i(Loc(leanCutoutProgram_, "u_main"), 0);
  if (!skinned_.Init(api, error)) return false;
  glUseProgram(meshProgram_);
  glUniform1i(Loc(meshProgram_, "u_main"), 0);
  glUniform1i(Loc(meshProgram_, "u_decal"), 1);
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
  if (phases_) phases_->Mark(FramePhases::Clear);
  // The animals are opaque: drawn first, so see-through meshes blend over them.
  skinned_.Draw(frame.skinned, env, camera, proj * view, cache_, stats_);
  for (const std::string* name : skinned_.drawn())
    CountDrawn(name);
  if (phases_) phases_->Mark(FramePhases::Skinned);
  DrawMeshes(frame, camera, proj * view);
  DrawSprites(frame, view, proj, camera);
  if (phases_) phases_->Mark(FramePhases::Sprites);
  glBindVertexArray(0);
}

void Renderer::SetFog(GLuint program, const Environment& env, const glm::vec3& eye) {
  glUniform3fv(Loc(program, "u_eye"), 1, glm::value_ptr(eye));
  glUniform3fv(Loc(program, "u_fogColor"), 1, glm::value_ptr(env.fogColor));
  glUniform3f(Loc(program, "u_fog"), env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
}

Renderer::Pass Renderer::PassOf(const MaterialParams& m) {
  if (m.transparent || m.decalTexture) return Pass::Full;
  return m.cutout > 0.0f ? Pass::LeanCutout : Pass::Lean;
}

void Renderer::SetFrameUniforms(GLuint p, const Environment& env, const CameraView& camera,
                                const glm::mat4& vp) {
  glUseProgram(p);
  glUniformMatrix4fv(Loc(p, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(vp));
  glm::vec3 toSun = -glm::normalize(env.sunDirection);
  glUniform3fv(Loc(p, "u_toSun"), 1, glm::value_ptr(toSun));
  glUniform3fv(Loc(p, "u_sunColor"), 1, glm::value_ptr(env.sunColor));
  glUniform3fv(Loc(p, "u_ambient"), 1, glm::value_ptr(env.ambientColor));
  SetFog(p, env, camera.position);
}

// The plain opaque items first through the lean program, the cut-out ones through its cut-out
// form, then everything else in the frame's order through the full one (solid with a decal,
// then see-through). Solid and cut-out items need no order among themselves: the depth test
// sorts them.
void Renderer::DrawMeshes(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp) {
  visible_.assign(frame.items.size(), 0);
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (!item.mesh || item.mesh->Empty()) continue;
    const GpuCache::Mesh& mesh = cache_.GetMesh(*item.mesh);
    float reach = EffectiveCullDistance(camera, item.cullDistance, item.scenery);
    if (!SphereVisible(vp, camera.position, TransformSphere(mesh.bounds, item.model), reach)) {
      stats_.itemsCulled++;
      continue;
    }
    visible_[i] = 1;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  DrawPass(frame, camera, vp, leanProgram_, Pass::Lean);
  glDisable(GL_CULL_FACE);
  DrawPass(frame, camera, vp, leanCutoutProgram_, Pass::LeanCutout);
  glEnable(GL_CULL_FACE);
  if (phases_) phases_->Mark(FramePhases::Lean);
  DrawPass(frame, camera, vp, meshProgram_, Pass::Full);
  if (phases_) phases_->Mark(FramePhases::Full);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawPass(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp,
                        GLuint p, Pass pass) {
  SetFrameUniforms(p, frame.environment, camera, vp);
  const GLint model = Loc(p, "u_model"), normalMatrix = Loc(p, "u_normalMatrix"),
              tiling = Loc(p, "u_tilingOffset"), color = Loc(p, "u_color"),
              cutout = Loc(p, "u_cutout"), plant = Loc(p, "u_plant"),
              hasDecal = Loc(p, "u_hasDecal"), lit = Loc(p, "u_lit");
  GLuint boundMain = 0;
  for (size_t i = 0; i < frame.items.size(); ++i) {
    if (!visible_[i]) continue;
    const DrawItem& item = frame.items[i];
    const MaterialParams& m = item.material;
    if (PassOf(m) != pass) continue;
    const GpuCache::Mesh& mesh = cache_.GetMesh(*item.mesh);
    GLuint main = m.mainTexture ? cache_.GetTexture(*m.mainTexture) : cache_.WhiteTexture();
    if (main != boundMain) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, main);
      boundMain = main;
    }
    if (pass == Pass::LeanCutout) {
      glUniform1f(cutout, m.cutout);
      glUniform3f(plant, m.sway, frame.environment.time, m.bothSidesLit ? 1.0f : 0.0f);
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
      if (m.transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      glUniform1f(cutout, m.cutout);
      glUniform1f(hasDecal, m.decalTexture ? 1.0f : 0.0f);
    }
    glm::mat3 nm = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    glUniform4f(tiling, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    glUniform4fv(color, 1, glm::value_ptr(m.color));
    glUniform1f(lit, m.lit ? 1.0f : 0.0f);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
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
  glUseProgram(p);
  glUniformMatrix4fv(Loc(p, "u_view"), 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(Loc(p, "u_proj"), 1, GL_FALSE, glm::value_ptr(proj));
  SetFog(p, frame.environment, camera.position);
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

void Renderer::DrawInstances(const Image* texture, SpriteBlend blend, float cutout, bool softSpot) {
  GLuint p = spriteProgram_;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = instances_.size() * sizeof(Instance);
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
      glBlendFunc(GL_ONE, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  GLsizei count = static_cast<GLsizei>(instances_.size());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  stats_.triangles += 2 * static_cast<int64_t>(count);
  stats_.drawCalls++;
}

}  // namespace platform
