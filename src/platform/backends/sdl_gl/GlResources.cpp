/*
 * Builds shader programs, keeps the GPU copies of meshes and images, and moves finished pixels
 * from a framebuffer to an image or a PNG file. A lookup in the cache compares the entry with its
 * source data and uploads when they differ, so drawing code can ask again every frame. Scratch
 * arrays are shared by the uploads to save allocations. All GL work here needs the context
 * current, including the destructors.
 */
#include "platform/backends/sdl_gl/GlResources.h"

#include <algorithm>
#include <cstring>

#include <stb_image_write.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/animation/Skeleton.h"

namespace platform {

namespace {

GLuint Compile(GLenum kind, GlApi api, const char* body, std::string* error) {
  const char* header = api == GlApi::Es30
                           ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           : "#version 330 core\n";
  // GLSL wants the version line first, so the header is a separate leading string and the body
  // must not carry a version of its own.
  const char* parts[2] = {header, body};
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  // The log is copied before the shader is deleted, since it goes with it.
  if (error)
    *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  glDeleteShader(shader);
  return 0;
}

// The directions the depth orders are sorted along: the axes and the cube's diagonals, so a
// view is never more than about 35 degrees from one of them.
const glm::vec3 kOrderDirections[] = {
    {1, 0, 0},  {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}, {0, 0, 1},   {0, 0, -1},  {1, 1, 1},
    {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
constexpr size_t kOrderCount = sizeof kOrderDirections / sizeof kOrderDirections[0];

}  // namespace

GLuint BuildProgram(GlApi api, const char* vertex, const char* fragment, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, api, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, api, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only flagged for deletion and lives until its program is deleted, so
  // this is right whether or not the link succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char log[2048] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  if (error) *error = std::string("link: ") + log;
  glDeleteProgram(program);
  return 0;
}

// ---------------------------------------------------------------- cache

GpuCache::~GpuCache() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [key, t] : textures_)
    glDeleteTextures(1, &t.id);
  for (auto& [key, t] : interfaceTextures_)
    glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
}

// Data edited in place, with the same address and counts, is not noticed: call Forget first to
// have it uploaded again. The returned reference survives the insertion of other meshes but not
// Forget on this one. An entry last uploaded with a skin is rebuilt here in the plain layout.
const GpuCache::Mesh& GpuCache::GetMesh(const MeshData& mesh) {
  Mesh& entry = meshes_[&mesh];
  if (entry.vao == 0 || entry.skin || entry.source != mesh.positions.data() ||
      entry.vertexCount != mesh.positions.size() ||
      entry.indexCount != static_cast<GLsizei>(mesh.indices.size()))
    Upload(entry, mesh, nullptr);
  return entry;
}

// Shares its entry with GetMesh, so a mesh drawn both posed and plain is uploaded again at each
// switch. Skins are compared by address, not by content.
const GpuCache::Mesh& GpuCache::GetSkinnedMesh(const MeshData& mesh, const SkinWeights& skin) {
  Mesh& entry = meshes_[&mesh];
  if (entry.vao == 0 || entry.skin != &skin || entry.source != mesh.positions.data() ||
      entry.vertexCount != mesh.positions.size() ||
      entry.indexCount != static_cast<GLsizei>(mesh.indices.size()))
    Upload(entry, mesh, &skin);
  return entry;
}

void GpuCache::Upload(Mesh& entry, const MeshData& mesh, const SkinWeights* skin) {
  if (entry.vao == 0) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vbo);
    glGenBuffers(1, &entry.ibo);
  }
  // Interleaved: position 3, normal 3, uv 2, colour 4, then joints 4 and weights 4 when skinned,
  // then the extras 4 when the mesh has them.
  const bool extras = !mesh.extras.empty();
  // Counted in floats: a skinned mesh with extras takes 12 + 8 + 4 = 24, or 96 bytes a vertex.
  const int stride = 12 + (skin ? 8 : 0) + (extras ? 4 : 0);
  size_t n = mesh.positions.size();
  vertexScratch_.resize(n * static_cast<size_t>(stride));
  glm::vec3 lo(0.0f), hi(0.0f);
  // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it. An
  // empty mesh gets a zero box.
  if (n > 0) lo = hi = mesh.positions[0];
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertexScratch_[i * static_cast<size_t>(stride)];
    glm::vec3 p = mesh.positions[i];
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    // Attribute arrays may be shorter than the positions. The gaps get an upward normal, a zero
    // texture coordinate and white, which keeps every vertex the same size.
    glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    float row[12] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::memcpy(v, row, sizeof row);
    v += 12;
    if (skin) {
      glm::vec4 j = i < skin->joints.size() ? glm::vec4(skin->joints[i]) : glm::vec4(0);
      // Without weights the vertex follows its first joint alone.
      glm::vec4 w = i < skin->weights.size() ? skin->weights[i] : glm::vec4(1, 0, 0, 0);
      // An index the palette does not hold would read outside the uniform array.
      j = glm::min(j, glm::vec4(kMaxSkinJoints - 1));
      float joints[8] = {j.x, j.y, j.z, j.w, w.x, w.y, w.z, w.w};
      std::memcpy(v, joints, sizeof joints);
      v += 8;
    }
    if (extras) {
      glm::vec4 e = i < mesh.extras.size() ? mesh.extras[i] : glm::vec4(0);
      std::memcpy(v, &e[0], sizeof(float) * 4);
    }
  }
  // The vertex array records the element buffer and the attribute pointers set below, so it has to
  // be bound before them.
  glBindVertexArray(entry.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
  glBufferData(GL_ARRAY_BUFFER, vertexScratch_.size() * sizeof(float), vertexScratch_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei bytes = stride * static_cast<GLsizei>(sizeof(float));
  struct Attribute {
    GLuint location;
    int size;
    bool present;
  };
  const Attribute attributes[] = {{0, 3, true},   {1, 3, true},   {2, 2, true},  {3, 4, true},
                                  {4, 4, !!skin}, {5, 4, !!skin}, {6, 4, extras}};
  // Absent attributes do not advance the offset, matching how the rows were packed: extras start
  // at float 12 in a plain mesh and at float 20 in a skinned one.
  size_t offset = 0;
  for (const Attribute& a : attributes) {
    if (!a.present) {
      // A reused entry may have had it: the program then reads the default (0, 0, 0, 1).
      glDisableVertexAttribArray(a.location);
      continue;
    }
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, bytes,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(a.size);
  }
  // Unbound so that a later element buffer binding cannot replace the one recorded in this vertex
  // array.
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(mesh.indices.size());
  entry.bounds = BoundingSphere(mesh);
  // A pose reaches beyond the bind pose's bounds (legs stretch, the tail swings): cull with room.
  if (skin) entry.bounds.radius *= 1.5f;
  entry.foot = glm::vec3((lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f);
  entry.footprint = std::max(hi.x - lo.x, hi.z - lo.z) * 0.5f;
  double area = 0.0;
  // The bound skips an incomplete last triangle. Areas of 0.5 and 1.5 give a mean of 1.0.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
              c = mesh.positions[mesh.indices[i + 2]];
    area += 0.5 * glm::length(glm::cross(b - a, c - a));
  }
  entry.triangleArea =
      mesh.indices.empty() ? 0.0f : static_cast<float>(area / (mesh.indices.size() / 3));
  // These fields are what the next lookup compares against, so they must describe the data just
  // sent.
  entry.source = mesh.positions.data();
  entry.skin = skin;
  entry.vertexCount = n;
  // The index buffer now holds only the mesh's own order. The sorted copies are gone and have to
  // be made again before an offset into them is used.
  entry.depthOrders = false;
}

// The result is a byte offset for an indexed draw, not memory to read. Null is offset 0, the
// mesh's own order, which is returned when there are fewer than two triangles to sort or the index
// count is not a multiple of three. The lookup goes through GetMesh, so the entry ends up in the
// plain layout.
const void* GpuCache::NearestFirst(const MeshData& mesh, const glm::vec3& localView) {
  const Mesh& found = GetMesh(mesh);
  Mesh& entry = meshes_[&mesh];
  if (found.indexCount < 6 || found.indexCount % 3 != 0) return nullptr;
  if (!entry.depthOrders) UploadDepthOrders(entry, mesh);
  size_t best = 0;
  float bestDot = -1e30f;
  for (size_t k = 0; k < kOrderCount; ++k) {
    // Dividing by the direction's length keeps the longer diagonals from winning unfairly. A view
    // along (0, 0, 1) scores 1.0 on its axis but about 0.58 on a diagonal, where the raw product
    // would tie. The length of `localView` itself does not affect the choice.
    float d = glm::dot(localView, kOrderDirections[k]) / glm::length(kOrderDirections[k]);
    if (d > bestDot) {
      bestDot = d;
      best = k;
    }
  }
  // Block 0 is the unsorted order, hence the + 1. With 6 indices and direction 2 the offset is 3 *
  // 6 * 4 = 72 bytes.
  size_t offset = (best + 1) * static_cast<size_t>(entry.indexCount) * sizeof(uint32_t);
  return reinterpret_cast<const void*>(offset);
}

void GpuCache::UploadDepthOrders(Mesh& entry, const MeshData& mesh) {
  const size_t count = mesh.indices.size(), triangles = count / 3;
  std::vector<glm::vec3> centres(triangles);
  for (size_t t = 0; t < triangles; ++t) {
    // The sum of the corners is three times the centre. Skipping the division scales all depths
    // alike and leaves the sorting unchanged.
    centres[t] = mesh.positions[mesh.indices[3 * t]] + mesh.positions[mesh.indices[3 * t + 1]] +
                 mesh.positions[mesh.indices[3 * t + 2]];
  }
  indexScratch_.resize(count * (kOrderCount + 1));
  // The mesh's own order stays in front, so draws that start at offset 0 work as before.
  std::copy(mesh.indices.begin(), mesh.indices.end(), indexScratch_.begin());
  std::vector<uint32_t> order(triangles);
  std::vector<float> depth(triangles);
  for (size_t k = 0; k < kOrderCount; ++k) {
    for (size_t t = 0; t < triangles; ++t) {
      order[t] = static_cast<uint32_t>(t);
      depth[t] = glm::dot(centres[t], kOrderDirections[k]);
    }
    // A smaller product lies nearer to an eye looking along the direction, so ascending order is
    // nearest first. The stable sort keeps triangles of equal depth in the mesh's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return depth[a] < depth[b]; });
    uint32_t* out = &indexScratch_[(k + 1) * count];
    // Whole triangles are moved with their three indices in the original sequence, which preserves
    // the winding and with it face culling.
    for (size_t t = 0; t < triangles; ++t)
      std::memcpy(out + 3 * t, &mesh.indices[3 * order[t]], 3 * sizeof(uint32_t));
  }
  // The element buffer is part of the vertex array's state: bound through it.
  glBindVertexArray(entry.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
               indexScratch_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.depthOrders = true;
}

GLuint GpuCache::GetTexture(const Image& image) {
  return Find(textures_, image, qualityLimit_);
}

GLuint GpuCache::GetInterfaceTexture(const Image& image) {
  return Find(interfaceTextures_, image, 0);
}

// Serves both texture maps. An image that is empty, or has fewer bytes than its size calls for,
// gets the white texture instead, so the upload never reads past its pixels. As with meshes,
// pixels changed in place go unnoticed until Forget. A hit binds nothing, while an upload leaves
// its texture bound to the active unit, so callers have to bind the result themselves.
GLuint GpuCache::Find(std::unordered_map<const Image*, Texture>& map, const Image& image,
                      int limit) {
  if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return WhiteTexture();
  Texture& entry = map[&image];
  if (entry.id == 0 || entry.source != image.rgba.data() || entry.width != image.width ||
      entry.height != image.height) {
    Upload(entry, image);
    ApplyLimit(entry, limit);
  }
  return entry.id;
}

void GpuCache::Upload(Texture& entry, const Image& image) {
  if (entry.id == 0) glGenTextures(1, &entry.id);
  size_t row = static_cast<size_t>(image.width) * 4;
  pixelScratch_.resize(row * image.height);
  // GL takes the first row as the bottom one, while images are stored from the top.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&pixelScratch_[row * (image.height - 1 - y)], &image.rgba[row * y], row);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // Rows are packed without padding, so the alignment is set here and not inherited from earlier
  // GL calls.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixelScratch_.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mip level per pixel, not a blend of two: on a software rasteriser the second level was an
  // eighth of the frame, and the game's soft painted textures show no seam between levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Counts the halvings down to one pixel: 64 by 16 gives 64, 32, 16, 8, 4, 2, 1, which is 7
  // levels.
  int levels = 1;
  for (int s = std::max(image.width, image.height); s > 1; s /= 2)
    ++levels;
  entry.levels = levels;
  entry.source = image.rgba.data();
  entry.width = image.width;
  entry.height = image.height;
}

void GpuCache::ApplyLimit(const Texture& entry, int limit) const {
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // A base level past the last one would make the texture incomplete, so small images stop at
  // their single-pixel level: with 7 levels a limit of 8 becomes 6.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(limit, entry.levels - 1));
}

void GpuCache::SetTextureQualityLimit(int limit) {
  limit = std::clamp(limit, 0, 8);
  if (limit == qualityLimit_) return;
  qualityLimit_ = limit;
  // Textures already uploaded change at once without a new upload, because their mip levels are
  // all still there. Later ones get the limit in Find.
  for (auto& [key, t] : textures_)
    ApplyLimit(t, qualityLimit_);
}

GLuint GpuCache::WhiteTexture() {
  if (white_) return white_;
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // There are no mip levels here, and GL's default minifying filter needs them, so the texture
  // would be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return white_;
}

// To be called before a mesh is freed or its address reused, since entries are found by address
// and a newcomer with matching data pointer and counts would get the old buffers. An unknown mesh
// is ignored.
void GpuCache::Forget(const MeshData* mesh) {
  auto it = meshes_.find(mesh);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

void GpuCache::Forget(const Image* image) {
  // An image may have been uploaded for the world, the interface or both, so neither map may end
  // the search early.
  for (auto* map : {&textures_, &interfaceTextures_}) {
    auto it = map->find(image);
    if (it == map->end()) continue;
    glDeleteTextures(1, &it->second.id);
    map->erase(it);
  }
}

// ---------------------------------------------------------------- offscreen

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
  // Drawing goes back to the default framebuffer, whichever one was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteFramebuffers(1, &fbo_);
}

// The viewport is left alone, so the caller sets it to this target's size.
void OffscreenTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

Image ReadPixels(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  std::vector<uint8_t> raw(image.rgba.size());
  // Keeps GL from padding the rows, which the buffer has no room for.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  size_t row = static_cast<size_t>(width) * 4;
  // GL returns the bottom row first. With a height of 3, picture row 0 comes from raw row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[row * y], &raw[row * (height - 1 - y)], row);
  return image;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  if (image.Empty()) {
    if (error) *error = "empty picture";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4))
    return true;
  if (error) *error = "cannot write " + path;
  return false;
}

}  // namespace platform
