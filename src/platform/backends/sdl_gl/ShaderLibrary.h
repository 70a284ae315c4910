#pragma once

#include <string>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/backends/sdl_gl/GlWindow.h"
#include "platform/backends/sdl_gl/RenderTypes.h"

namespace platform {

// The light and air every world program shares, written once: the sun, the sky's and the
// ground's ambient light, a lamp, linear light shown gamma-corrected, fog, the wind's sway and
// the shadows (a shadow map or contact shadows). Sources are the common subset of GLSL 3.30 and
// GLSL ES 3.00.
namespace shaders {

// Declarations and functions both stages use: the light, the sky's colour, the fog and the
// shadows' lookup.
extern const char* const kCommon;
// The vertex stage's attributes (0 position, 1 normal, 2 uv, 3 colour, 4 joints, 5 joint
// weights, 6 extras), the per-item uniforms, the wind's sway and the shadow coordinates.
extern const char* const kVertex;

// A program's source: the defines (each "NAME" becomes "#define NAME 1"), then the shared code
// of its stage, then its own body.
std::string Compose(const char* defines, bool vertexStage, const char* body);

}  // namespace shaders

// Texture units the shared code reads: 0 the main texture, 1 the decal; the shadows sit above.
inline constexpr int kShadowMapUnit = 3;

// What the receivers need to know of the frame's shadows.
struct ShadowUniforms {
  ShadowKind kind = ShadowKind::None;
  glm::mat4 matrix{1.0f};  // world to the map's (u, v, depth)
  glm::vec4 area{0.0f};    // the centre's x and z, the radius, 1 when on
};

// The locations of the shared uniforms in one program, found once, set once per frame.
class FrameUniforms {
 public:
  void Find(GLuint program);
  void Set(const Environment& env, const glm::vec3& eye, const glm::mat4& viewProj,
           const ShadowUniforms& shadows) const;

 private:
  GLuint program_ = 0;
  GLint viewProj_ = -1, eye_ = -1, fogColor_ = -1, fog_ = -1, toSun_ = -1, sunColor_ = -1,
        skyAmbient_ = -1, groundAmbient_ = -1, point_ = -1, pointColor_ = -1, skyColor_ = -1,
        time_ = -1, wind_ = -1, shadowMatrix_ = -1, shadowArea_ = -1, shadowOn_ = -1;
};

}  // namespace platform
