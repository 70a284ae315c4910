#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace platform {

// One rasterised character: 8-bit coverage, rows top to bottom, and where it sits against the
// pen on the baseline (bearingY is the height above the baseline of the bitmap's top row).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int bearingX = 0;
  int bearingY = 0;
  float advance = 0.0f;
  std::vector<uint8_t> coverage;
};

// Makes the bitmap of a codepoint at a pixel size; false when the font has no such character.
using GlyphSource = std::function<bool(int size, char32_t codepoint, GlyphBitmap& out)>;

// Packs glyph bitmaps into one coverage picture that grows (doubling) as new characters come,
// so Chinese texts need no atlas prepared in advance. Rows of equal height are filled left to
// right ("shelves").
class GlyphAtlas {
 public:
  struct Entry {
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas
    int bearingX = 0, bearingY = 0;
    float advance = 0.0f;
  };

  explicit GlyphAtlas(GlyphSource source, int initialSize = 256, int maxSize = 4096);

  // The glyph, rasterised and packed on first use; nullptr when the font lacks it.
  const Entry* Find(int size, char32_t codepoint);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Counts every change of the picture, so a texture copy knows when to upload again.
  uint64_t revision() const { return revision_; }
  size_t glyphCount() const { return entries_.size(); }

 private:
  struct Shelf {
    int y, height, used;
  };
  static uint64_t Key(int size, char32_t cp) { return (uint64_t(uint32_t(size)) << 32) | cp; }
  bool Place(int w, int h, int& x, int& y);
  bool Grow();
  void Clear();

  GlyphSource source_;
  int width_, height_, maxSize_;
  std::vector<uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<uint64_t, bool> missing_;
  GlyphBitmap scratch_;
  uint64_t revision_ = 1;
};

}  // namespace platform
