#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/GlyphAtlas.h"
#include "platform/backends/sdl_gl/UiDrawList.h"

namespace platform {

// Draws a UiDrawList over the bound framebuffer: quads and glyphs from the growing atlas.
class UiRenderer {
 public:
  static std::unique_ptr<UiRenderer> Create(GlApi api, GpuCache& cache, GlyphSource glyphs,
                                            std::string* error);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Render(const UiDrawList& list, int width, int height);
  // Lays a UTF-8 line out from `pen` with the atlas' advances; returns the pen after it.
  glm::vec2 AddText(UiDrawList& list, std::string_view utf8, glm::vec2 pen, int size,
                    const glm::vec4& color);
  GlyphAtlas& atlas() { return atlas_; }
  int64_t triangles() const { return triangles_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  UiRenderer(GpuCache& cache, GlyphSource glyphs) : cache_(cache), atlas_(std::move(glyphs)) {}
  bool Init(GlApi api, std::string* error);
  void PushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                const glm::vec4& color);
  void Flush();
  void UploadAtlas();

  GpuCache& cache_;
  GlyphAtlas atlas_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  GLint coverageLoc_ = -1, screenLoc_ = -1;
  uint64_t atlasRevision_ = 0;
  int atlasW_ = 0, atlasH_ = 0;
  size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;
  GLuint batchTexture_ = 0;
  bool batchCoverage_ = false;
  int64_t triangles_ = 0;
};

// Decodes one UTF-8 character at `i` and moves past it; malformed bytes come out as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace platform
