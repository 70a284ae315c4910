#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Texture.h"

namespace platform {

// Which program the renderer draws a material with.
enum class ShaderKind {
  Lit,          // lit by the sun and ambient, fogged
  LitCutout,    // lit; pixels whose alpha is below the "_Cutout" value are dropped
  LitDecal,     // lit; "_DecalTex" drawn over the main texture by its alpha
  Unlit,        // colour times texture, fogged
  Transparent,  // alpha blended, fogged
  Particle,     // additive-free alpha blended, not lit
  Sprite,       // screen-space widgets
  Terrain,      // lit ground: four patterns of the main texture blended by the mesh's extras
  Water,        // a pond: ripples, the sky's reflection, colour by depth (blended)
};

// Surface settings: a main texture with tiling and offset, a colour, named texture slots
// (e.g. "_DecalTex") and named floats (e.g. "_Cutout"). "_MainTex" and "_Color" name the main
// texture and the colour.
class Material {
 public:
  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kCutout = "_Cutout";
  static constexpr std::string_view kDecalTex = "_DecalTex";
  // Metres the vertices sway in the wind at the mesh's full sway weight (extras.x).
  static constexpr std::string_view kSway = "_Sway";
  // A see-through capsule through cut-out leaves (a camera's view in a crown): the colours hold
  // its two ends (xyz) and the radius at each (w) inside which no leaf is drawn; a soft dithered
  // edge lies outside it. A radius of 0: none.
  static constexpr std::string_view kClearFrom = "_ClearFrom";
  static constexpr std::string_view kClearTo = "_ClearTo";

  Material() = default;
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit)
      : name(std::move(name)), shader(shader) {}

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  TextureRef mainTexture;
  glm::vec4 color{1.0f};
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};
  // Drop pixels below the "_Cutout" value (alpha test) whatever the shader kind.
  bool alphaTest = false;
  int renderQueue = 2000;  // draw order: 2000 opaque, 2450 cut-out, 3000 transparent

  // named slots
  void SetTexture(std::string_view slot, TextureRef texture);
  TextureRef GetTexture(std::string_view slot) const;
  bool HasTexture(std::string_view slot) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  bool HasFloat(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;

  // Read by the renderer, in slot order (the main texture and colour are not in these lists).
  struct TextureSlot {
    std::string name;
    TextureRef texture;
  };
  struct FloatSlot {
    std::string name;
    float value;
  };
  struct ColorSlot {
    std::string name;
    glm::vec4 value;
  };
  const std::vector<TextureSlot>& textures() const { return textures_; }
  const std::vector<FloatSlot>& floats() const { return floats_; }
  const std::vector<ColorSlot>& colors() const { return colors_; }

 private:
  std::vector<TextureSlot> textures_;
  std::vector<FloatSlot> floats_;
  std::vector<ColorSlot> colors_;
};
using MaterialRef = std::shared_ptr<Material>;

}  // namespace platform
