/*
 * Locates the game's font through a fontconfig child process or a fixed path, opens it with
 * FreeType and serves metrics, kerning and coverage bitmaps from it. Size() hands out one cache
 * per pixel size, and the metric and kerning lookups fill that cache on first use. The FreeType
 * face is shared state with a single active size, so a glyph load or kerning query first activates
 * the size it means. Glyph indices flow from Glyph() into both Kerning() and RasterizeGlyph().
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace platform::ui {

namespace {

constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr uint16_t kMaxPixelSize = 512;

// FreeType reports these lengths in 26.6 fixed point, 64 units to a pixel: 832 becomes 13.0 and
// 100 becomes 1.5625.
float FromFixed(FT_Pos v) {
  return static_cast<float>(v) / 64.0f;
}

// Runs fc-match with a fixed argument vector and returns what it printed.
std::string AskFontconfig() {
#ifdef __EMSCRIPTEN__
  return {};  // no processes in a browser: the page preloads the font at the fallback path
#endif
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order added: the child's stdout must become the pipe before its two
  // original pipe descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  const char* argv[] = {"fc-match", "-f", "%{file}", kFontFamily, nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the read loop, or read() would never see
  // end of file.
  close(pipeFds[1]);
  std::string out;
  if (rc == 0) {
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
      out.append(buf, static_cast<size_t>(n));
    // Waiting comes after the pipe is drained, so a child with much to print cannot block on a
    // full pipe while the parent waits for it. The loop retries when a signal interrupts the wait.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(pipeFds[0]);
  return out;
}

bool IsFontFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FindGameFontPath() {
  std::string found = AskFontconfig();
  // fontconfig names its best substitute when the family is missing; only take a WenQuanYi file.
  if (IsFontFile(found) && found.find("wqy") != std::string::npos) return found;
  if (IsFontFile(kFallbackFontPath)) return kFallbackFontPath;
  return {};
}

struct Font::SizeCache {
  FT_Size size = nullptr;
  LineMetrics lines;
  std::unordered_map<uint32_t, GlyphMetrics> glyphs;
  std::unordered_map<uint64_t, float> kerning;
};

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The caches sit behind unique_ptr, so lastSize and references into a cache stay valid when this
  // map rehashes.
  std::unordered_map<uint16_t, std::unique_ptr<SizeCache>> sizes;
  SizeCache* lastSize = nullptr;
  uint16_t lastSizeKey = 0;

  ~Impl() {
    if (face) FT_Done_Face(face);  // also frees every FT_Size of the face
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  hasKerning_ = FT_HAS_KERNING(impl_->face);
}

Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) return nullptr;
  if (FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE) != 0) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::unique_ptr<Font> Font::OpenGameFont() {
  std::string path = FindGameFontPath();
  if (path.empty()) return nullptr;
  return Open(path, 0);
}

Font::SizeCache& Font::Size(uint16_t pixelSize) {
  // Sizes out of range share the cache of the nearest limit: 0 is served as 1 and 600 as 512.
  pixelSize = std::clamp<uint16_t>(pixelSize, 1, kMaxPixelSize);
  Impl& im = *impl_;
  if (im.lastSize && im.lastSizeKey == pixelSize) return *im.lastSize;
  auto& slot = im.sizes[pixelSize];
  if (!slot) {
    slot = std::make_unique<SizeCache>();
    FT_New_Size(im.face, &slot->size);
    FT_Activate_Size(slot->size);
    // This changes whichever size is active on the face, hence the activation just before it. A
    // width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(im.face, 0, pixelSize);
    const FT_Size_Metrics& m = slot->size->metrics;
    slot->lines.ascender = FromFixed(m.ascender);
    // FreeType's descender is negative below the baseline while LineMetrics wants it positive:
    // -192 becomes 3.0.
    slot->lines.descender = -FromFixed(m.descender);
    slot->lines.lineHeight = FromFixed(m.height);
  }
  im.lastSize = slot.get();
  im.lastSizeKey = pixelSize;
  return *slot;
}

const LineMetrics& Font::Lines(uint16_t pixelSize) {
  return Size(pixelSize).lines;
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

const GlyphMetrics& Font::Glyph(uint16_t pixelSize, uint32_t codepoint) {
  SizeCache& sc = Size(pixelSize);
  auto it = sc.glyphs.find(codepoint);
  if (it != sc.glyphs.end()) return it->second;
  Impl& im = *impl_;
  // A cache hit in Size() activates nothing, and the face may still be set to another size used
  // since.
  FT_Activate_Size(sc.size);
  GlyphMetrics gm;
  gm.glyphIndex = FT_Get_Char_Index(im.face, codepoint);
  // Loading without rendering still presets the bitmap box FreeType will render into, so the
  // layout knows each glyph's exact quad without paying for rasterisation.
  if (FT_Load_Glyph(im.face, gm.glyphIndex, FT_LOAD_DEFAULT) == 0) {
    FT_GlyphSlot slot = im.face->glyph;
    gm.advance = FromFixed(slot->advance.x);
    gm.bearingX = static_cast<int16_t>(slot->bitmap_left);
    gm.bearingY = static_cast<int16_t>(slot->bitmap_top);
    gm.width = static_cast<uint16_t>(slot->bitmap.width);
    gm.height = static_cast<uint16_t>(slot->bitmap.rows);
  }
  // unordered_map keeps its elements in place, so the returned reference survives later
  // insertions.
  return sc.glyphs.emplace(codepoint, gm).first->second;
}

float Font::Kerning(uint16_t pixelSize, uint32_t left, uint32_t right) {
  if (!hasKerning_) return 0.0f;
  SizeCache& sc = Size(pixelSize);
  // The order of the pair matters: 'A' then 'V' gives 0x0000004100000056, a different entry from
  // 'V' then 'A'.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = sc.kerning.find(key);
  if (it != sc.kerning.end()) return it->second;
  uint32_t a = Glyph(pixelSize, left).glyphIndex;
  uint32_t b = Glyph(pixelSize, right).glyphIndex;
  FT_Activate_Size(sc.size);
  FT_Vector delta{0, 0};
  FT_Get_Kerning(impl_->face, a, b, FT_KERNING_DEFAULT, &delta);
  float k = FromFixed(delta.x);
  sc.kerning.emplace(key, k);
  return k;
}

GlyphBitmap Font::RasterizeGlyph(uint16_t pixelSize, uint32_t codepoint) {
  GlyphBitmap out;
  out.metrics = Glyph(pixelSize, codepoint);
  SizeCache& sc = Size(pixelSize);
  FT_Activate_Size(sc.size);
  FT_Face face = impl_->face;
  if (FT_Load_Glyph(face, out.metrics.glyphIndex, FT_LOAD_RENDER) != 0) return out;
  const FT_Bitmap& bm = face->glyph->bitmap;
  // The box is taken again from the rendered bitmap, so the metrics agree with the size of
  // `coverage`; the advance stays the cached one.
  out.metrics.width = static_cast<uint16_t>(bm.width);
  out.metrics.height = static_cast<uint16_t>(bm.rows);
  out.metrics.bearingX = static_cast<int16_t>(face->glyph->bitmap_left);
  out.metrics.bearingY = static_cast<int16_t>(face->glyph->bitmap_top);
  out.coverage.resize(static_cast<size_t>(bm.width) * bm.rows);
  for (unsigned row = 0; row < bm.rows; ++row) {
    // FreeType's rows lie `pitch` bytes apart, which may include padding or be negative, so the
    // offset is signed and rows are packed one at a time.
    const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(row) * bm.width, src, bm.width);
  }
  return out;
}

}  // namespace platform::ui
