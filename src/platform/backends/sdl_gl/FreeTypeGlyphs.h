#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl_gl/GlyphAtlas.h"

namespace platform {

// Rasterises characters of one font face with FreeType. A stand-in glyph source for the text
// pass until the widget layer hands its own.
class FreeTypeGlyphs {
 public:
  static std::unique_ptr<FreeTypeGlyphs> Open(const std::string& fontFile, std::string* error);
  ~FreeTypeGlyphs();
  FreeTypeGlyphs(const FreeTypeGlyphs&) = delete;
  FreeTypeGlyphs& operator=(const FreeTypeGlyphs&) = delete;

  bool Rasterize(int size, char32_t codepoint, GlyphBitmap& out);
  // A source that borrows this object; it must outlive the atlas.
  GlyphSource Source() {
    return [this](int size, char32_t cp, GlyphBitmap& out) { return Rasterize(size, cp, out); };
  }

 private:
  FreeTypeGlyphs() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The file of the game's font (WenQuanYi Micro Hei: Latin, Cyrillic and Chinese), asked of
// fontconfig with a fixed argument list; "" when it is not installed.
std::string FindGameFontFile();

}  // namespace platform
