#pragma once

#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/MeshData.h"

namespace platform {

// A picture as the renderer samples it. Shared by every material that shows it.
struct Texture {
  enum class Wrap { Repeat, Clamp };
  std::string name;
  std::shared_ptr<const Image> image;
  Wrap wrap = Wrap::Repeat;
  bool linearFilter = true;
  bool mipmaps = true;

  static std::shared_ptr<Texture> From(Image image, Wrap wrap = Wrap::Repeat);
  int width() const { return image ? image->width : 0; }
  int height() const { return image ? image->height : 0; }
};
using TextureRef = std::shared_ptr<const Texture>;

// A triangle mesh with its local bounds, shared by every renderer that draws it.
struct Mesh {
  std::string name;
  std::shared_ptr<const MeshData> data;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};

  static std::shared_ptr<Mesh> From(MeshData data, std::string name = {});
};
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace platform
