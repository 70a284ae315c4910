/*
 * Tests the glyph atlas and two helpers of the UI renderer without opening a window. BlockFont
 * stands in for a rasteriser: GlyphAtlas calls it for glyphs it does not hold yet, and Intact then
 * compares the atlas pixels with the value that glyph was filled with. The last two tests feed
 * tables of cases to NextCodepoint and ApplyFill.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/backends/sdl_gl/GlyphAtlas.h"
#include "platform/backends/sdl_gl/UiRenderer.h"

using namespace platform;

namespace {

// Every glyph is a solid block whose value is its codepoint's low byte, so any overlap or lost
// pixel shows.
struct BlockFont {
  int calls = 0;
  bool operator()(int size, char32_t cp, GlyphBitmap& out) {
    calls++;
    // The one character this font lacks, used to test how a failed lookup is remembered.
    if (cp == U'?') return false;
    out.width = size / 2 + static_cast<int>(cp % 5);
    out.height = size;
    out.bearingX = 1;
    out.bearingY = size - 2;
    out.advance = static_cast<float>(out.width + 2);
    // Values run from 1 to 250, so a glyph never looks like zeroed pixels, and codepoints less
    // than 250 apart always differ. For 0x4e00 (19968) the value is 1 + 218 = 219.
    out.coverage.assign(static_cast<size_t>(out.width) * out.height,
                        static_cast<uint8_t>(1 + cp % 250));
    return true;
  }
};

bool Intact(const GlyphAtlas& atlas, const GlyphAtlas::Entry& e, char32_t cp) {
  for (int y = e.y; y < e.y + e.height; ++y) {
    for (int x = e.x; x < e.x + e.width; ++x) {
      if (atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x] != 1 + cp % 250) return false;
    }
  }
  return true;
}

}  // namespace

TEST(GlyphAtlas, PacksWithoutOverlapAndGrowsKeepingEarlierGlyphs) {
  BlockFont font;
  // The font is captured by reference so that its call count can be read here; a copy inside the
  // atlas would keep its own count.
  GlyphAtlas atlas([&font](int s, char32_t cp, GlyphBitmap& out) { return font(s, cp, out); }, 64,
                   1024);
  std::map<char32_t, GlyphAtlas::Entry> placed;
  for (char32_t cp = 0x4e00; cp < 0x4e00 + 200; ++cp) {
    // Odd codepoints are 24 high and even ones 16, so the packer has to mix heights. Together the
    // 200 glyphs cover 49600 pixels, far beyond the 4096 of a 64x64 start.
    const GlyphAtlas::Entry* e = atlas.Find(cp % 2 ? 24 : 16, cp);
    ASSERT_TRUE(e);
    // Copied so that the place first handed out can be compared with the one found after the atlas
    // has grown.
    placed[cp] = *e;
  }
  EXPECT_GT(atlas.height(), 64) << "never grew";
  for (const auto& [cp, e] : placed) {
    EXPECT_LE(e.x + e.width, atlas.width());
    EXPECT_LE(e.y + e.height, atlas.height());
    EXPECT_TRUE(Intact(atlas, e, cp)) << "glyph " << uint32_t(cp) << " was overwritten";
    // Found again without asking the font.
    EXPECT_EQ(atlas.Find(cp % 2 ? 24 : 16, cp)->x, e.x);
  }
  EXPECT_EQ(font.calls, 200);
}

TEST(GlyphAtlas, MissingGlyphsAreAskedOnceAndFullAtlasStartsAgain) {
  BlockFont font;
  GlyphAtlas atlas([&font](int s, char32_t cp, GlyphBitmap& out) { return font(s, cp, out); }, 32,
                   64);
  EXPECT_EQ(atlas.Find(16, U'?'), nullptr);
  EXPECT_EQ(atlas.Find(16, U'?'), nullptr);
  EXPECT_EQ(font.calls, 1);
  // BlockFont makes this glyph 50 wide and 100 high, above the limit of 64.
  EXPECT_EQ(atlas.Find(100, U'A'), nullptr) << "a glyph larger than the atlas can ever be";

  // Many more glyphs than fit in 64x64: the atlas empties and carries on.
  for (char32_t cp = 'a'; cp < 'a' + 60; ++cp) {
    // These glyphs are 10 to 14 wide and 20 high, so at most three rows of six fit at once. Each
    // is checked straight away, since a later Find may empty the atlas.
    const GlyphAtlas::Entry* e = atlas.Find(20, cp);
    ASSERT_TRUE(e);
    EXPECT_TRUE(Intact(atlas, *e, cp));
  }
  EXPECT_LT(atlas.glyphCount(), 60u);
}

TEST(Utf8, DecodesCharactersAndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // A sequence cut short gives one replacement character for the whole of it, and a stray
  // continuation byte does not swallow the x after it.
  for (const Case& c : {Case{"Ab", U"Ab"}, Case{"\xd0\x91\xd0\xb5", U"\u0411\u0435"},
                        Case{"\xe6\x9d\xbe", U"\u677e"}, Case{"\xf0\x9f\x8c\xb0", U"\U0001f330"},
                        Case{"\xe6\x9d", U"\ufffd"}, Case{"\x80x", U"\ufffdx"}}) {
    std::u32string got;
    size_t i = 0;
    while (i < c.text.size())
      got += NextCodepoint(c.text, i);
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(UiFillAmount, CutsTheRectangleAndItsTextureCoordinates) {
  struct Case {
    UiFill fill;
    int origin;
    float amount;
    glm::vec4 rect, uv;
  };
  const glm::vec4 r(10, 20, 100, 40);
  for (const Case& c : {
           // The last two uv numbers are the far corner, not a size. Horizontal from origin 1 at
           // 0.25 keeps the right 25 of 100, so x = 10 + 75 = 85 and u runs from 0.75 to 1.
           // Vertical origin 0 keeps the bottom, y = 20 + 30 = 50, with v counted upwards. Amounts
           // outside 0 to 1 act as the nearer end.
           Case{UiFill::None, 0, 0.3f, r, {0, 0, 1, 1}},
           Case{UiFill::Horizontal, 0, 0.25f, {10, 20, 25, 40}, {0, 0, 0.25f, 1}},
           Case{UiFill::Horizontal, 1, 0.25f, {85, 20, 25, 40}, {0.75f, 0, 1, 1}},
           Case{UiFill::Vertical, 0, 0.25f, {10, 50, 100, 10}, {0, 0, 1, 0.25f}},
           Case{UiFill::Vertical, 1, 0.25f, {10, 20, 100, 10}, {0, 0.75f, 1, 1}},
           Case{UiFill::Horizontal, 0, 1.7f, r, {0, 0, 1, 1}},
           Case{UiFill::Horizontal, 0, -1.0f, {10, 20, 0, 40}, {0, 0, 0, 1}},
       }) {
    UiQuad q{r, {0, 0, 1, 1}, glm::vec4(1), nullptr, c.fill, c.origin, c.amount};
    UiQuad out = ApplyFill(q);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(out.rect[k], c.rect[k]) << int(c.fill) << "/" << c.origin << " rect " << k;
      EXPECT_FLOAT_EQ(out.uv[k], c.uv[k]) << int(c.fill) << "/" << c.origin << " uv " << k;
    }
  }
}
