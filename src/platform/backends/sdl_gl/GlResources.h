#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/GlWindow.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"

namespace platform {

struct SkinWeights;

// Compiles a program from sources written to the common subset of GLSL 3.30 and GLSL ES 3.00;
// only the version line (and the ES precision line) is added here.
GLuint BuildProgram(GlApi api, const char* vertex, const char* fragment, std::string* error);

// Meshes and images on the GPU, uploaded on first use and found again by address. An entry is
// uploaded again when the data it came from was reallocated or resized. Every program reads the
// same vertex layout: attributes 0 to 3 always, 4 and 5 (joints and their weights) for a skinned
// mesh, 6 (extras) when the mesh has them.
class GpuCache {
 public:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Sphere bounds;
    // The local box's foot (the middle of its lowest face) and its larger half-width across:
    // where a contact shadow lies and how wide it is.
    glm::vec3 foot{0.0f};
    float footprint = 0.0f;
    float triangleArea = 0.0f;  // the mean, in the mesh's own units
    const void* source = nullptr;
    const SkinWeights* skin = nullptr;
    size_t vertexCount = 0;
    // The index buffer also holds the triangles sorted along each of the depth orders' directions,
    // after the mesh's own order.
    bool depthOrders = false;
  };
  struct Texture {
    GLuint id = 0;
    int levels = 1;
    const void* source = nullptr;
    int width = 0, height = 0;
  };

  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const Mesh& GetMesh(const MeshData& mesh);
  // A mesh posed by a skeleton: its vertices carry their joints and weights as well.
  const Mesh& GetSkinnedMesh(const MeshData& mesh, const SkinWeights& skin);
  // Images go up bottom row first, so texture coordinate (0, 0) is the picture's lower left.
  // Where in a mesh's index buffer its triangles lie nearest first for an eye looking along
  // `localView` (in the mesh's own space): one of a few orders sorted along fixed directions, made
  // on first use. On a software rasteriser a hidden pixel costs little when what hides it was
  // drawn first, which is what a cut-out crown's dozens of overlapping leaf cards need.
  const void* NearestFirst(const MeshData& mesh, const glm::vec3& localView);
  GLuint GetTexture(const Image& image);
  // The same for the interface (HUD and windows): drawn at its own size, always sharp, so the
  // texture quality limit never reaches it. An image used both ways is uploaded for each.
  GLuint GetInterfaceTexture(const Image& image);
  GLuint WhiteTexture();
  void Forget(const MeshData* mesh);
  void Forget(const Image* image);

  // Skips the top mip levels of every world texture (0 full, 1 half, 2 quarter size).
  void SetTextureQualityLimit(int limit);
  int textureQualityLimit() const { return qualityLimit_; }
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size() + interfaceTextures_.size(); }

 private:
  void Upload(Mesh& entry, const MeshData& mesh, const SkinWeights* skin);
  void UploadDepthOrders(Mesh& entry, const MeshData& mesh);
  void Upload(Texture& entry, const Image& image);
  void ApplyLimit(const Texture& entry, int limit) const;
  GLuint Find(std::unordered_map<const Image*, Texture>& map, const Image& image, int limit);

  std::unordered_map<const MeshData*, Mesh> meshes_;
  std::unordered_map<const Image*, Texture> textures_;
  std::unordered_map<const Image*, Texture> interfaceTextures_;
  std::vector<float> vertexScratch_;
  std::vector<uint32_t> indexScratch_;
  std::vector<uint8_t> pixelScratch_;
  GLuint white_ = 0;
  int qualityLimit_ = 0;
};

// A colour and depth framebuffer of its own size, for tests and screenshots off screen.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  bool complete() const { return complete_; }
  void Bind() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_, height_;
  bool complete_ = false;
};

// The bound framebuffer's pixels, rows top to bottom.
Image ReadPixels(int width, int height);
bool WritePng(const std::string& path, const Image& image, std::string* error);

}  // namespace platform
