/*
 * Wraps loaded pictures and mesh data in shared, read-only storage, working out mesh bounds on the
 * way.
 */
#include "platform/render/Texture.h"

#include <glm/common.hpp>

namespace platform {

std::shared_ptr<Texture> Texture::From(Image image, Wrap wrap) {
  auto t = std::make_shared<Texture>();
  // Copied before the image is moved away on the next line.
  t->name = image.name;
  t->image = std::make_shared<const Image>(std::move(image));
  t->wrap = wrap;
  return t;
}

std::shared_ptr<Mesh> Mesh::From(MeshData data, std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  // Without vertices the bounds stay zero, since front() needs an element.
  if (!data.positions.empty()) {
    m->boundsMin = m->boundsMax = data.positions.front();
    for (const glm::vec3& p : data.positions) {
      m->boundsMin = glm::min(m->boundsMin, p);
      m->boundsMax = glm::max(m->boundsMax, p);
    }
  }
  m->data = std::make_shared<const MeshData>(std::move(data));
  return m;
}

}  // namespace platform
