#include "platform/backends/sdl_gl/SkinnedPass.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/Skeleton.h"

namespace platform {

namespace {

// The palette is at most kMaxSkinJoints matrices: 48 mat4 take 192 of the 256 vertex uniform
// vectors GLES 3.0 promises, which leaves room for the rest.
const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_joints[48];
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform vec4 u_tilingOffset;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform float u_lit;
uniform vec3 u_eye;
uniform vec3 u_fog;  // start, end, on
out vec2 v_uv;
out vec2 v_decalUv;
out vec4 v_color;
out vec3 v_light;
out float v_fog;
void main() {
  mat4 skin = u_joints[int(a_joints.x)] * a_weights.x + u_joints[int(a_joints.y)] * a_weights.y +
              u_joints[int(a_joints.z)] * a_weights.z + u_joints[int(a_joints.w)] * a_weights.w;
  vec4 world = u_model * (skin * vec4(a_position, 1.0));
  vec3 n = normalize(mat3(u_model) * (mat3(skin) * a_normal));
  v_light = vec3(1.0);
  if (u_lit > 0.5) {
    // A little wrap-around keeps the shaded side of the fur from going flat.
    float wrap = max((dot(n, u_toSun) + 0.25) / 1.25, 0.0);
    v_light = u_ambient + u_sunColor * wrap;
  }
  v_fog = 0.0;
  if (u_fog.z > 0.5) {
    float d = length(world.xyz - u_eye);
    v_fog = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);
  }
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  v_decalUv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * world;
}
)";

const char* kSkinnedFragment = R"(
uniform sampler2D u_main;
uniform sampler2D u_decal;
uniform vec4 u_color;
uniform float u_cutout;
uniform float u_hasDecal;
uniform vec3 u_fogColor;
in vec2 v_uv;
in vec2 v_decalUv;
in vec4 v_color;
in vec3 v_light;
in float v_fog;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = texture(u_main, v_uv) * u_color * v_color;
  if (c.a < u_cutout) discard;
  if (u_hasDecal > 0.5) {
    vec4 d = texture(u_decal, v_decalUv);
    c.rgb = mix(c.rgb, d.rgb, d.a);
  }
  o_color = vec4(mix(c.rgb * v_light, u_fogColor, v_fog), 1.0);
}
)";

// Interleaved: position 3, normal 3, uv 2, colour 4, joints 4, weights 4.
constexpr int kStride = 20;

}  // namespace

SkinnedPass::~SkinnedPass() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (program_) glDeleteProgram(program_);
}

bool SkinnedPass::Init(GlApi api, std::string* error) {
  program_ = BuildProgram(api, kSkinnedVertex, kSkinnedFragment, error);
  if (!program_) return false;
  auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
  model_ = loc("u_model");
  viewProj_ = loc("u_viewProj");
  joints_ = loc("u_joints");
  tiling_ = loc("u_tilingOffset");
  color_ = loc("u_color");
  cutout_ = loc("u_cutout");
  hasDecal_ = loc("u_hasDecal");
  lit_ = loc("u_lit");
  toSun_ = loc("u_toSun");
  sunColor_ = loc("u_sunColor");
  ambient_ = loc("u_ambient");
  eye_ = loc("u_eye");
  fogColor_ = loc("u_fogColor");
  fog_ = loc("u_fog");
  glUseProgram(program_);
  glUniform1i(loc("u_main"), 0);
  glUniform1i(loc("u_decal"), 1);
  glUseProgram(0);
  return true;
}

void SkinnedPass::Forget(const MeshData* mesh) {
  auto it = meshes_.find(mesh);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

const SkinnedPass::Buffers& SkinnedPass::Get(const MeshData& mesh, const SkinWeights& skin) {
  Buffers& entry = meshes_[&mesh];
  if (entry.vao == 0 || entry.source != mesh.positions.data() ||
      entry.vertexCount != mesh.positions.size())
    Upload(entry, mesh, skin);
  return entry;
}

void SkinnedPass::Upload(Buffers& entry, const MeshData& mesh, const SkinWeights& skin) {
  if (entry.vao == 0) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vbo);
    glGenBuffers(1, &entry.ibo);
  }
  size_t n = mesh.positions.size();
  scratch_.resize(n * kStride);
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 p = mesh.positions[i];
    glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    glm::vec4 j = i < skin.joints.size() ? glm::vec4(skin.joints[i]) : glm::vec4(0);
    glm::vec4 w = i < skin.weights.size() ? skin.weights[i] : glm::vec4(1, 0, 0, 0);
    // An index the palette does not hold would read outside the uniform array.
    j = glm::min(j, glm::vec4(kMaxSkinJoints - 1));
    float row[kStride] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g,
                          c.b, c.a, j.x, j.y,   j.z,   j.w,   w.x,  w.y,  w.z, w.w};
    std::memcpy(&scratch_[i * kStride], row, sizeof row);
  }
  glBindVertexArray(entry.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
  glBufferData(GL_ARRAY_BUFFER, scratch_.size() * sizeof(float), scratch_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kStride * sizeof(float);
  const int sizes[6] = {3, 3, 2, 4, 4, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(mesh.indices.size());
  // A pose reaches beyond the bind pose's bounds (legs stretch, the tail swings): cull with room.
  entry.bounds = BoundingSphere(mesh);
  entry.bounds.radius *= 1.5f;
  entry.source = mesh.positions.data();
  entry.vertexCount = n;
}

void SkinnedPass::Draw(const std::vector<SkinnedDrawItem>& items, const Environment& env,
                       const CameraView& camera, const glm::mat4& viewProjection, GpuCache& cache,
                       FrameStats& stats) {
  drawn_.clear();
  if (items.empty()) return;
  glUseProgram(program_);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glm::vec3 toSun = -glm::normalize(env.sunDirection);
  glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
  glUniform3fv(sunColor_, 1, glm::value_ptr(env.sunColor));
  glUniform3fv(ambient_, 1, glm::value_ptr(env.ambientColor));
  glUniform3fv(eye_, 1, glm::value_ptr(camera.position));
  glUniform3fv(fogColor_, 1, glm::value_ptr(env.fogColor));
  glUniform3f(fog_, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
  static const std::array<glm::mat4, kMaxSkinJoints> kBindPose = [] {
    std::array<glm::mat4, kMaxSkinJoints> a;
    a.fill(glm::mat4(1.0f));
    return a;
  }();
  for (const SkinnedDrawItem& item : items) {
    if (!item.mesh || item.mesh->Empty() || !item.skin) continue;
    const Buffers& mesh = Get(*item.mesh, *item.skin);
    float reach = EffectiveCullDistance(camera, item.cullDistance, false);
    if (!SphereVisible(viewProjection, camera.position, TransformSphere(mesh.bounds, item.model),
                       reach)) {
      stats.itemsCulled++;
      continue;
    }
    const MaterialParams& m = item.material;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D,
                  m.mainTexture ? cache.GetTexture(*m.mainTexture) : cache.WhiteTexture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D,
                  m.decalTexture ? cache.GetTexture(*m.decalTexture) : cache.WhiteTexture());
    // Thin membranes (the wings) are cut-out and show both faces.
    if (m.cutout > 0.0f)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    bool posed = item.palette && item.jointCount > 0;
    GLsizei joints = posed ? std::min(item.jointCount, kMaxSkinJoints) : kMaxSkinJoints;
    glUniformMatrix4fv(joints_, joints, GL_FALSE,
                       glm::value_ptr(posed ? item.palette[0] : kBindPose[0]));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4f(tiling_, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    glUniform4fv(color_, 1, glm::value_ptr(m.color));
    glUniform1f(cutout_, m.cutout);
    glUniform1f(hasDecal_, m.decalTexture ? 1.0f : 0.0f);
    glUniform1f(lit_, m.lit ? 1.0f : 0.0f);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += mesh.indexCount / 3;
    stats.drawCalls++;
    stats.itemsDrawn++;
    drawn_.push_back(item.name);
  }
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

}  // namespace platform
