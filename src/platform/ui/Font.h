#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::ui {

// A glyph is named by the pixel size it is drawn at and its Unicode codepoint.
struct GlyphKey {
  uint16_t pixelSize = 0;
  uint32_t codepoint = 0;
  bool operator==(const GlyphKey&) const = default;
};

// Placement of a glyph's bitmap relative to the pen on the baseline (y grows down on screen:
// the bitmap's top edge sits `bearingY` pixels above the baseline).
struct GlyphMetrics {
  float advance = 0;  // pen movement in pixels
  int16_t bearingX = 0;
  int16_t bearingY = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t glyphIndex = 0;  // 0: the font has no such glyph (drawn as its "missing" box)
};

// One rasterised glyph: 8-bit coverage, row by row, `width` bytes per row.
struct GlyphBitmap {
  GlyphMetrics metrics;
  std::vector<uint8_t> coverage;
};

// Vertical metrics of the font at one pixel size.
struct LineMetrics {
  float ascender = 0;    // baseline below the top of a line
  float descender = 0;   // below the baseline (positive)
  float lineHeight = 0;  // baseline-to-baseline distance
};

// Finds the game's font file: asks fontconfig (fixed argument list, no shell), then falls back to
// the path Debian installs it under. Returns an empty string when neither exists.
std::string FindGameFontPath();

// A FreeType face with per-size caches of glyph metrics and kerning. Not thread-safe; one per
// thread that lays out text (the UI runs on the main thread).
class Font {
 public:
  // Opens face `faceIndex` of `path` (a .ttc collection holds several faces). Returns null when
  // the file cannot be read as a font.
  static std::unique_ptr<Font> Open(const std::string& path, int faceIndex = 0);
  // The game font found through FindGameFontPath(); null when it is not installed.
  static std::unique_ptr<Font> OpenGameFont();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const GlyphMetrics& Glyph(uint16_t pixelSize, uint32_t codepoint);
  float Kerning(uint16_t pixelSize, uint32_t left, uint32_t right);
  const LineMetrics& Lines(uint16_t pixelSize);
  bool HasGlyph(uint32_t codepoint) const;
  bool HasKerning() const { return hasKerning_; }

  // Coverage bitmap and metrics for the renderer's atlas.
  GlyphBitmap RasterizeGlyph(uint16_t pixelSize, uint32_t codepoint);

 private:
  struct Impl;
  struct SizeCache;
  explicit Font(std::unique_ptr<Impl> impl);
  SizeCache& Size(uint16_t pixelSize);

  std::unique_ptr<Impl> impl_;
  bool hasKerning_ = false;
};

}  // namespace platform::ui
