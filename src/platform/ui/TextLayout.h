#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"

namespace platform::ui {

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
  uint16_t pixelSize = 16;
  float lineSpacing = 1.0f;  // multiplies the font's baseline-to-baseline distance
  bool wrap = true;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

// One placed glyph: its pen position on the baseline, relative to the top-left of the text box.
struct PlacedGlyph {
  uint32_t codepoint = 0;
  float penX = 0;
  float baselineY = 0;
};

struct TextLine {
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
  float width = 0;  // advance width without trailing spaces
};

// Result of laying a text out in a box; vectors keep their storage between layouts.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not placed
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // from the top of the first line to the bottom of the last
  bool fits = true;  // the laid-out text stays inside the box
};

// Lays out `codepoints` in a box of `boxWidth` x `boxHeight` pixels. Latin and Cyrillic break at
// spaces, CJK between any two ideographs; no line starts with closing punctuation (unless
// a single unbreakable run is wider than the box, which then breaks anywhere so no line ever
// exceeds the width). '\n' forces a break.
void LayoutText(Font& font, const std::vector<uint32_t>& codepoints, const TextStyle& style,
                float boxWidth, float boxHeight, TextLayout& out);

// Helpers the layout uses, exposed for the tests of line breaking.
bool IsCjk(uint32_t cp);
bool IsClosingPunctuation(uint32_t cp);
bool IsOpeningPunctuation(uint32_t cp);

}  // namespace platform::ui
