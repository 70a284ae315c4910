/*
 * Builds one GL program for skinned meshes and draws a frame's skinned items with it, one indexed
 * draw call each. Init has to succeed first, since it links the program and stores the uniform
 * locations that Draw writes to. Draw sets the frame-wide uniforms once, then for each item
 * fetches the mesh from the shared cache, tests its bounds against the view, binds textures,
 * joints and material, and submits it. Counts go into the caller's FrameStats, and the submitted
 * names stay in drawn_ until the next Draw.
 */
#include "platform/backends/sdl_gl/SkinnedPass.h"

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/Skeleton.h"

namespace platform {

namespace {

// The palette is at most kMaxSkinJoints matrices: 48 mat4 take 192 of the 256 vertex uniform
// vectors GLES 3.0 promises, which leaves room for the rest.
const char* kSkinnedVertex = R"(
uniform mat4 u_joints[48];
out vec2 v_uv;
out vec2 v_decalUv;
out vec4 v_color;
out vec3 v_world;
out vec3 v_normal;
out float v_fog;
out vec4 v_shadow;
void main() {
  mat4 skin = u_joints[int(a_joints.x)] * a_jointWeights.x +
              u_joints[int(a_joints.y)] * a_jointWeights.y +
              u_joints[int(a_joints.z)] * a_jointWeights.z +
              u_joints[int(a_joints.w)] * a_jointWeights.w;
  vec4 world = u_model * (skin * vec4(a_position, 1.0));
  v_normal = mat3(u_model) * (mat3(skin) * a_normal);
  v_world = world.xyz;
  v_fog = FogAmount(world.xyz);
  v_shadow = ShadowCoord(world.xyz);
  v_uv = a_uv * u_tilingOffset.xy + u_tilingOffset.zw;
  v_decalUv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * world;
}
)";

// The cut-out test uses texture, tint and vertex alpha before the decal is mixed in, so a decal
// cannot open or close holes. For the wrap, a surface edge-on to the sun (ndl 0) gets 0.333 *
// (0.333 * 0.6 + 0.4) = 0.2, one facing it gets 1, and from ndl -0.5 downwards it is 0. Output
// alpha is fixed at 1, which suits the disabled blending in Draw.
const char* kSkinnedFragment = R"(
uniform sampler2D u_main;
uniform sampler2D u_decal;
uniform vec4 u_color;
uniform float u_cutout;
uniform float u_hasDecal;
uniform float u_lit;
in vec2 v_uv;
in vec2 v_decalUv;
in vec4 v_color;
in vec3 v_world;
in vec3 v_normal;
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
  vec3 light = vec3(1.0);
  if (u_lit > 0.5) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(u_eye - v_world);
    // Fur scatters light past the terminator: a soft wrap keeps the shaded side from going
    // flat. The rim is the light caught by the hairs at the silhouette, brightest with the sun
    // behind the animal, so it stands out against the ground.
    float ndl = dot(n, u_toSun);
    float wrap = max((ndl + 0.5) / 1.5, 0.0);
    wrap *= wrap * 0.6 + 0.4;
    float facing = max(dot(n, toEye), 0.0);
    float rim = pow(1.0 - facing, 2.5);
    float behind = max(dot(-toEye, u_toSun), 0.0);
    float sun = Shadow(v_shadow);
    // Hairs seen side-on look a little denser and darker than those facing the eye.
    float sheen = mix(0.88, 1.0, facing);
    light = (Ambient(n) + Lamp(n, v_world) + u_sunColor * (wrap * sun)) * sheen +
            (u_skyAmbient * 0.8 + u_sunColor * (sun * (0.35 + 0.9 * behind))) * (rim * 0.9);
  }
  o_color = vec4(mix(Display(Linear(c.rgb) * light), u_fogColor, v_fog), 1.0);
}
)";

}  // namespace

// program_ is 0 until Init links one, so an object that never got that far makes no GL call here.
SkinnedPass::~SkinnedPass() {
  if (program_) glDeleteProgram(program_);
}

// The shader bodies use a_position, u_viewProj, Shadow and others without declaring them, so they
// compile only with the text that Compose adds.
bool SkinnedPass::Init(GlApi api, std::string* error) {
  std::string vs = shaders::Compose(nullptr, true, kSkinnedVertex);
  std::string fs = shaders::Compose(nullptr, false, kSkinnedFragment);
  program_ = BuildProgram(api, vs.c_str(), fs.c_str(), error);
  if (!program_) return false;
  frameUniforms_.Find(program_);
  auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
  model_ = loc("u_model");
  joints_ = loc("u_joints");
  tiling_ = loc("u_tilingOffset");
  color_ = loc("u_color");
  cutout_ = loc("u_cutout");
  hasDecal_ = loc("u_hasDecal");
  lit_ = loc("u_lit");
  glUseProgram(program_);
  // Sampler units are stored in the program, so setting them once is enough; 0 and 1 must match
  // the glActiveTexture calls in Draw. glUniform1i writes to the current program, hence the
  // glUseProgram before it.
  glUniform1i(loc("u_main"), 0);
  glUniform1i(loc("u_decal"), 1);
  glUseProgram(0);
  return true;
}

void SkinnedPass::Draw(const std::vector<SkinnedDrawItem>& items, const Environment& env,
                       const CameraView& camera, const glm::mat4& viewProjection,
                       const ShadowUniforms& shadows, GpuCache& cache, FrameStats& stats) {
  // Cleared ahead of the early return, so a frame without items does not report the previous
  // frame's names.
  drawn_.clear();
  if (items.empty()) return;
  // The glUniform calls below write to the current program and Draw binds none itself, so program_
  // must be current once Set returns.
  frameUniforms_.Set(env, camera.position, viewProjection, shadows);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // Identity matrices for items without a pose: with weights that sum to 1 the blend leaves each
  // vertex where the mesh has it.
  static const std::array<glm::mat4, kMaxSkinJoints> kBindPose = [] {
    std::array<glm::mat4, kMaxSkinJoints> a;
    a.fill(glm::mat4(1.0f));
    return a;
  }();
  for (const SkinnedDrawItem& item : items) {
    if (!item.mesh || item.mesh->Empty() || !item.skin) continue;
    // Fetched before the visibility test because the bounds come from the cache entry.
    const GpuCache::Mesh& mesh = cache.GetSkinnedMesh(*item.mesh, *item.skin);
    float reach = EffectiveCullDistance(camera, item.cullDistance, false);
    if (!SphereVisible(viewProjection, camera.position, TransformSphere(mesh.bounds, item.model),
                       reach)) {
      stats.itemsCulled++;
      continue;
    }
    const MaterialParams& m = item.material;
    glActiveTexture(GL_TEXTURE0);
    // White stands in for a missing picture: multiplying by it leaves tint and vertex colour
    // unchanged, and no texture of the previous item stays bound.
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
    // A palette of 60 is cut to the 48 slots of the shader array. One of 20 overwrites only the
    // first 20 slots and the rest keep older matrices, so the mesh's joint indices must stay below
    // jointCount.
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
    // Only the pointer is kept, so the name must outlive the reading of drawn().
    drawn_.push_back(item.name);
  }
  // A cut-out item drawn last leaves culling off, so it is switched on again here.
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

}  // namespace platform
