/*
 * Turns a UiDrawList into textured triangles blended over the bound framebuffer. Render first
 * looks up the list's glyphs and uploads the atlas, then walks the items in order, adding six
 * vertices for each visible one. Neighbouring items with the same texture and mode share a draw
 * call; a change of either flushes the batch, which keeps the list's order on screen. Pictures and
 * glyphs use one shader, told apart by a coverage switch. AddText lays text out with the same
 * atlas that Render draws from.
 */
#include "platform/backends/sdl_gl/UiRenderer.h"

#include <algorithm>

namespace platform {

namespace {

// Pixels from the top left become clip space with y turned over: on a 1280 x 720 screen the point
// (320, 180) lands at (-0.5, 0.5).
const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                     0.0, 1.0);
}
)";

// The atlas has one channel, so for glyphs red is taken as the alpha of a white texel and the
// colour comes from the vertex: coverage 0.5 with vertex alpha 0.8 gives 0.4.
const char* kUiFragment = R"(
uniform sampler2D u_texture;
uniform float u_coverage;
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_coverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
  o_color = t * v_color;
}
)";

}  // namespace

// The caller must pass i below s.size(). At least one byte is consumed per call, so a loop over
// the text ends even on malformed input.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F, leaving
  // 2; the next bytes add 6 bits each, giving 0x82 and then 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so C3 41 yields U+FFFD and then the
    // letter A.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// Rectangle and texture coordinates shrink by the same share, so the picture is cut off and not
// squeezed. An amount of 0 leaves an empty rectangle, which Render skips.
UiQuad ApplyFill(const UiQuad& q) {
  UiQuad out = q;
  if (q.fill == UiFill::None) return out;
  float a = std::clamp(q.fillAmount, 0.0f, 1.0f);
  if (q.fill == UiFill::Horizontal) {
    float du = (q.uv.z - q.uv.x) * a;
    out.rect.z = q.rect.z * a;
    if (q.fillOrigin == 0) {
      out.uv.z = q.uv.x + du;
    } else {
      // Filling from the right keeps the right edge: x 100, width 200 and amount 0.25 give x 250,
      // width 50, and u from 0.75 to 1.
      out.rect.x = q.rect.x + q.rect.z * (1.0f - a);
      out.uv.x = q.uv.z - du;
    }
  } else {
    // Window y grows downwards but v grows upwards, so moving the top edge goes with uv.w and
    // moving the bottom edge with uv.y.
    float dv = (q.uv.w - q.uv.y) * a;
    out.rect.w = q.rect.w * a;
    if (q.fillOrigin == 0) {  // from the bottom: the top edge comes down
      out.rect.y = q.rect.y + q.rect.w * (1.0f - a);
      out.uv.w = q.uv.y + dv;
    } else {
      out.uv.y = q.uv.w - dv;
    }
  }
  return out;
}

std::unique_ptr<UiRenderer> UiRenderer::Create(GlApi api, GpuCache& cache, GlyphSource glyphs,
                                               std::string* error) {
  std::unique_ptr<UiRenderer> r(new UiRenderer(cache, std::move(glyphs)));
  if (!r->Init(api, error)) return nullptr;
  return r;
}

// GL ignores the name 0 in these calls, so this also works for the half-built object that Create
// drops when Init fails.
UiRenderer::~UiRenderer() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteTextures(1, &atlasTexture_);
}

bool UiRenderer::Init(GlApi api, std::string* error) {
  program_ = BuildProgram(api, kUiVertex, kUiFragment, error);
  if (!program_) return false;
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  coverageLoc_ = glGetUniformLocation(program_, "u_coverage");
  screenLoc_ = glGetUniformLocation(program_, "u_screen");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The offsets follow the field order of Vertex: position at byte 0, uv at 8, colour at 16,
  // stride 32. The vertex array remembers vbo_ itself, so Flush can give that buffer new storage
  // without setting the attributes again.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  glGenTextures(1, &atlasTexture_);
  return true;
}

glm::vec2 UiRenderer::AddText(UiDrawList& list, std::string_view utf8, glm::vec2 pen, int size,
                              const glm::vec4& color) {
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = NextCodepoint(utf8, i);
    const GlyphAtlas::Entry* e = atlas_.Find(size, cp);
    // A character the atlas cannot supply is left out and takes no width.
    if (!e) continue;
    list.AddGlyph({pen, size, cp, color});
    pen.x += e->advance;
  }
  return pen;
}

void UiRenderer::UploadAtlas() {
  if (atlasRevision_ == atlas_.revision()) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Rows are packed one byte per texel; with GL's default alignment of 4, a width that is not a
  // multiple of 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A new atlas size needs new storage, otherwise the pixels are replaced in place. The sizes
  // start at 0, so the first upload with pixels takes this branch and also sets the filter,
  // without which GL would expect mipmaps.
  if (atlasW_ != atlas_.width() || atlasH_ != atlas_.height()) {
    atlasW_ = atlas_.width();
    atlasH_ = atlas_.height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasW_, atlasH_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasW_, atlasH_, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data());
  }
  atlasRevision_ = atlas_.revision();
}

void UiRenderer::Render(const UiDrawList& list, int width, int height) {
  triangles_ = 0;
  if (list.items().empty() || width <= 0 || height <= 0) return;
  // Rasterise every new glyph before drawing so the atlas does not change under a batch.
  for (const UiDrawList::Item& item : list.items()) {
    if (item.glyph) atlas_.Find(item.text.size, item.text.codepoint);
  }
  UploadAtlas();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5 over 1
  // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenLoc_, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  vertices_.clear();
  batchTexture_ = 0;
  for (const UiDrawList::Item& item : list.items()) {
    GLuint texture;
    bool coverage = item.glyph;
    if (item.glyph) {
      texture = atlasTexture_;
    } else {
      texture =
          item.quad.image ? cache_.GetInterfaceTexture(*item.quad.image) : cache_.WhiteTexture();
    }
    // Flush reads the batch fields, so it has to run before they take the new item's values.
    if (texture != batchTexture_ || coverage != batchCoverage_) {
      Flush();
      batchTexture_ = texture;
      batchCoverage_ = coverage;
    }
    if (item.glyph) {
      const UiGlyph& g = item.text;
      const GlyphAtlas::Entry* e = atlas_.Find(g.size, g.codepoint);
      // A glyph without pixels only moves the pen, which AddText has already done.
      if (!e || e->width == 0) continue;
      // bearingY is measured up from the baseline: pen y 100, bearing 12 and height 15 cover rows
      // 88 to 103.
      float x0 = g.pen.x + e->bearingX, y0 = g.pen.y - e->bearingY;
      float x1 = x0 + e->width, y1 = y0 + e->height;
      if (g.rect.z > 0.0f) {
        x0 = g.rect.x, y0 = g.rect.y, x1 = g.rect.x + g.rect.z, y1 = g.rect.y + g.rect.w;
      }
      // Divides by the atlas size, which must not change within a batch, or coordinates already
      // pushed would point at the wrong texels.
      float iw = 1.0f / atlas_.width(), ih = 1.0f / atlas_.height();
      PushQuad(x0, y0, x1, y1, e->x * iw, e->y * ih, (e->x + e->width) * iw,
               (e->y + e->height) * ih, g.color);
    } else {
      UiQuad q = ApplyFill(item.quad);
      if (q.rect.z <= 0.0f || q.rect.w <= 0.0f) continue;
      // Top edge of the rectangle shows the top of the picture (v1).
      PushQuad(q.rect.x, q.rect.y, q.rect.x + q.rect.z, q.rect.y + q.rect.w, q.uv.x, q.uv.w, q.uv.z,
               q.uv.y, q.color);
    }
  }
  Flush();
  // Depth test and face culling stay disabled on return.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void UiRenderer::PushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                          float v1, const glm::vec4& c) {
  // (u0, v0) belongs to the top-left corner, (u1, v1) to the bottom-right one.
  Vertex tl{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, tr{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
  Vertex bl{x0, y1, u0, v1, c.r, c.g, c.b, c.a}, br{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
  // Two triangles sharing the diagonal from top left to bottom right.
  vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glUniform1f(coverageLoc_, batchCoverage_ ? 1.0f : 0.0f);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grows to at least double, so a slowly growing interface seldom reallocates: with 6400 bytes
  // held and 7000 needed it takes 12800.
  if (bytes > vboCapacity_) {
    vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, vboCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  GLsizei count = static_cast<GLsizei>(vertices_.size());
  glDrawArrays(GL_TRIANGLES, 0, count);
  triangles_ += count / 3;
  vertices_.clear();
}

}  // namespace platform
