/*
 * Stores a material's named textures, floats and colours in small lists searched by name. Setters
 * overwrite an existing slot or append a new one, so names stay unique and slots keep the order of
 * first use. "_MainTex" and "_Color" are diverted to their own fields before any search and never
 * enter the lists.
 */
#include "platform/render/Material.h"

namespace platform {

namespace {

template <class Slots>
auto* FindSlot(Slots& slots, std::string_view name) {
  for (auto& s : slots)
    if (s.name == name) return &s;
  // front() is not evaluated here, so an empty list is fine; the cast gives both returns the same
  // pointer type, const or not.
  return static_cast<decltype(&slots.front())>(nullptr);
}

}  // namespace

void Material::SetTexture(std::string_view slot, TextureRef texture) {
  if (slot == kMainTex) {
    mainTexture = std::move(texture);
    return;
  }
  if (auto* s = FindSlot(textures_, slot)) {
    s->texture = std::move(texture);
    return;
  }
  textures_.push_back({std::string(slot), std::move(texture)});
}

TextureRef Material::GetTexture(std::string_view slot) const {
  if (slot == kMainTex) return mainTexture;
  const auto* s = FindSlot(textures_, slot);
  return s ? s->texture : nullptr;
}

// Tells whether the slot exists, not whether it holds a texture: the main slot counts even when
// null.
bool Material::HasTexture(std::string_view slot) const {
  return slot == kMainTex || FindSlot(textures_, slot) != nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
  if (auto* s = FindSlot(floats_, name)) {
    s->value = value;
    return;
  }
  floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const auto* s = FindSlot(floats_, name);
  return s ? s->value : fallback;
}

bool Material::HasFloat(std::string_view name) const {
  return FindSlot(floats_, name) != nullptr;
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
  if (name == kColor) {
    color = value;
    return;
  }
  if (auto* s = FindSlot(colors_, name)) {
    s->value = value;
    return;
  }
  colors_.push_back({std::string(name), value});
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
  if (name == kColor) return color;
  const auto* s = FindSlot(colors_, name);
  return s ? s->value : fallback;
}

}  // namespace platform
