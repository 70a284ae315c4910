/*
 * Joins the GLSL text shared by the lit programs into stage sources and feeds its uniforms.
 * Compose puts the defines first, then kCommon, kVertex for a vertex stage, and the program's own
 * body, which can so call the shared functions. Once a program is linked, Find looks up its
 * locations and Set uploads the environment, camera and shadow values. Find has to come before
 * Set, and both leave the program in use.
 */
#include "platform/backends/sdl_gl/ShaderLibrary.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace platform {

namespace shaders {

// SkyColour squares the sun's dot product three times, an eighth power: 0.9 falls to about 0.43,
// so the glow stays close to the sun. FogAmount is linear from start to end: with 10 and 30, a
// point 20 away gets 0.5.
const char* const kCommon = R"(
uniform vec3 u_eye;
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, end, on
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec4 u_point;  // the lamp's place and range (0: none)
uniform vec3 u_pointColor;
uniform vec3 u_skyColor;
uniform float u_time;
uniform vec2 u_wind;

// Textures and colours are painted as seen: light adds up in linear space and is shown back.
vec3 Linear(vec3 c) { return c * c; }
vec3 Display(vec3 c) { return sqrt(max(c, vec3(0.0))); }

float FogAmount(vec3 world) {
  if (u_fog.z < 0.5) return 0.0;
  float d = length(world - u_eye);
  return clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);
}

// The sky's light from above, the ground's from below, blended by the way a surface faces.
vec3 Ambient(vec3 n) {
  return mix(u_groundAmbient, u_skyAmbient, clamp(n.y * 0.5 + 0.5, 0.0, 1.0));
}

vec3 Lamp(vec3 n, vec3 world) {
  if (u_point.w <= 0.0) return vec3(0.0);
  vec3 d = u_point.xyz - world;
  float r = length(d);
  float near = r / u_point.w;
  float fall = clamp(1.0 - near * near, 0.0, 1.0);
  return u_pointColor * fall * (0.35 + 0.65 * max(dot(n, d / max(r, 0.001)), 0.0));
}

// The sky seen along a unit direction, without its clouds: the fog's colour at the horizon, the
// sky's overhead, a glow round the sun. The sky and the water's reflection both use it.
vec3 SkyColour(vec3 dir) {
  float up = sqrt(clamp(dir.y, 0.0, 1.0));
  vec3 c = mix(u_fogColor, u_skyColor, up);
  float s = max(dot(dir, u_toSun), 0.0);
  s *= s;
  s *= s;
  return c + u_sunColor * (s * s * 0.22);
}

uniform highp sampler2DShadow u_shadowMap;
uniform float u_shadowOn;

// The sun's share that reaches a point, 0 to 1 (read per pixel, or per vertex where the
// triangles are small): the shadow map compares depths, four texels blended.
// The shadows fade out before the edge of the area the map covers.
float Shadow(vec4 s) {
  if (u_shadowOn < 0.5) return 1.0;
  vec2 edge = min(s.xy, 1.0 - s.xy);
  float fade = clamp(min(edge.x, edge.y) * 8.0, 0.0, 1.0);
  // Beyond the map's area (most of the far ground) there is nothing to read.
  if (fade <= 0.0) return 1.0;
  return mix(1.0, texture(u_shadowMap, s.xyz), fade);
}
)";

// The gust lies between -1 and 1 and the flutter adds up to 0.2 either way, so a vertex is pushed
// sideways by at most 1.2 times u_wind * u_sway * weight.
const char* const kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_jointWeights;
layout(location = 6) in vec4 a_extra;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_tilingOffset;
uniform vec4 u_color;
uniform float u_lit;
uniform float u_sway;
uniform mat4 u_shadowMatrix;
uniform vec4 u_shadowArea;  // centre x and z, radius, on

// Where a point lies in the shadows' map (w: 1 when there are shadows). Linear in the world,
// so it may be passed on per vertex and read per pixel whatever the size of the triangles.
vec4 ShadowCoord(vec3 world) {
  return vec4((u_shadowMatrix * vec4(world, 1.0)).xyz, u_shadowArea.w);
}

// The wind moves a vertex by its weight (0 at the root): a slow sway of the whole plant, each
// plant in its own phase by where it stands, and a quicker flutter of its tips.
vec3 Sway(vec3 world, float weight) {
  if (u_sway <= 0.0 || weight <= 0.0) return world;
  vec3 root = u_model[3].xyz;
  float phase = dot(root.xz, vec2(0.37, 0.61)) + u_time * 1.3;
  float gust = sin(phase) * 0.75 + sin(phase * 2.3 + 1.3) * 0.25;
  float flutter = sin(u_time * 4.7 + dot(world.xz, vec2(3.1, 2.3))) * 0.2;
  vec2 push = u_wind * (u_sway * weight * (gust + flutter));
  return world + vec3(push.x, -abs(push.x + push.y) * 0.15 * weight, push.y);
}
)";

// Splits the defines at spaces: "SKINNED CUTOUT" gives two #define lines, null gives none. They
// must precede the body, whose #ifdef tests read them. No #version line is written here, so one
// has to go in front of the result.
std::string Compose(const char* defines, bool vertexStage, const char* body) {
  std::string out;
  std::string list = defines ? defines : "";
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(' ', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) out += "#define " + list.substr(at, end - at) + " 1\n";
    at = end + 1;
  }
  out += kCommon;
  if (vertexStage) out += kVertex;
  out += body;
  return out;
}

}  // namespace shaders

// A uniform the linker dropped as unused gets location -1, which glUniform calls ignore, so Set
// can upload the full list to any program.
void FrameUniforms::Find(GLuint p) {
  program_ = p;
  auto loc = [p](const char* name) { return glGetUniformLocation(p, name); };
  viewProj_ = loc("u_viewProj");
  eye_ = loc("u_eye");
  fogColor_ = loc("u_fogColor");
  fog_ = loc("u_fog");
  toSun_ = loc("u_toSun");
  sunColor_ = loc("u_sunColor");
  skyAmbient_ = loc("u_skyAmbient");
  groundAmbient_ = loc("u_groundAmbient");
  point_ = loc("u_point");
  pointColor_ = loc("u_pointColor");
  skyColor_ = loc("u_skyColor");
  time_ = loc("u_time");
  wind_ = loc("u_wind");
  shadowMatrix_ = loc("u_shadowMatrix");
  shadowArea_ = loc("u_shadowArea");
  shadowOn_ = loc("u_shadowOn");
  // A sampler's unit is stored in the program in use and stays there. Left at its default of 0,
  // the shadow sampler would share the main texture's unit, and GL rejects a draw in which two
  // sampler types use one unit.
  glUseProgram(p);
  glUniform1i(loc("u_shadowMap"), kShadowMapUnit);
}

void FrameUniforms::Set(const Environment& env, const glm::vec3& eye, const glm::mat4& viewProj,
                        const ShadowUniforms& shadows) const {
  glUseProgram(program_);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glUniform3fv(fogColor_, 1, glm::value_ptr(env.fogColor));
  glUniform3f(fog_, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
  // sunDirection is the way the light travels; the shaders want the way back to the sun. It must
  // not be zero, as normalizing would then give NaN.
  glm::vec3 toSun = -glm::normalize(env.sunDirection);
  glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
  glUniform3fv(sunColor_, 1, glm::value_ptr(env.sunColor));
  glUniform3fv(skyAmbient_, 1, glm::value_ptr(env.ambientColor));
  // A negative red marks the ground's colour as not given; the sky's ambient then serves both, and
  // Ambient gives the same light whichever way a surface faces.
  glm::vec3 ground = env.groundAmbient.r < 0.0f ? env.ambientColor : env.groundAmbient;
  glUniform3fv(groundAmbient_, 1, glm::value_ptr(ground));
  const PointLightParams& lamp = env.pointLight;
  // A black lamp or one without range is sent with range 0, on which Lamp returns before dividing
  // by it.
  bool lit = lamp.color != glm::vec3(0.0f) && lamp.range > 0.0f;
  glUniform4f(point_, lamp.position.x, lamp.position.y, lamp.position.z, lit ? lamp.range : 0.0f);
  glUniform3fv(pointColor_, 1, glm::value_ptr(lamp.color));
  glUniform3fv(skyColor_, 1, glm::value_ptr(env.skyColor));
  glUniform1f(time_, env.time);
  glUniform2fv(wind_, 1, glm::value_ptr(env.wind));
  glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(shadows.matrix));
  glUniform4fv(shadowArea_, 1, glm::value_ptr(shadows.area));
  // Only a map turns the lookup on; otherwise Shadow returns 1.0 without reading the texture.
  glUniform1f(shadowOn_, shadows.kind == ShadowKind::Map ? 1.0f : 0.0f);
}

}  // namespace platform
