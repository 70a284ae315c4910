/*
 * Checks how text is cut into lines and placed as glyphs, how glyph bitmaps agree with their
 * metrics, how the font file is found and how UTF-8 is decoded. Layout cases go through a helper
 * that decodes a string to code points and lays them out with a font opened once for the suite.
 * Several widths come from the font's own advances or from a first, unwrapped layout, so those
 * expectations follow the real font instead of fixed pixel counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

// Layouts, advances and line metrics are all asked for at this one size; mixing sizes would break
// widths given in ems.
constexpr uint16_t kPx = 24;

// "Collect acorns and berries in the forest, carry them home before winter comes, ..."
constexpr const char* kLongChinese =
    "在森林里收集橡果、浆果和蘑菇，在冬天到来之前把它们带回家。小松鼠要爬上高高的树干，"
    "张开翅膀滑翔，躲开饥饿的狼和獾，还要照顾它的孩子，直到它长大离开家。";
constexpr const char* kLongRussian =
    "Собирайте жёлуди, ягоды и грибы в летнем лесу и относите их домой до прихода зимы. "
    "Белка умеет взбираться по стволам, планировать на раскрытых крыльях и убегать от волка "
    "и барсука, а ещё ей нужно растить бельчонка, пока он не вырастет.";

class TextLayoutTest : public ::testing::Test {
 protected:
  // The raw pointer takes over ownership from the smart pointer, and the suite's teardown deletes
  // it.
  static void SetUpTestSuite() { font = Font::OpenGameFont().release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can
    // dereference the font without checking it.
    ASSERT_NE(font, nullptr) << "the game font (fonts-wqy-microhei) is missing";
  }

  // The default height is far more than these texts need, so a test about wrapping alone can leave
  // it out.
  TextLayout Lay(const std::string& text, float width, float height = 10000, bool wrap = true,
                 HAlign h = HAlign::Left) {
    DecodeUtf8(text, cps);
    TextStyle style;
    style.pixelSize = kPx;
    style.wrap = wrap;
    style.hAlign = h;
    TextLayout out;
    LayoutText(*font, cps, style, width, height, out);
    return out;
  }
  float Advance(uint32_t cp) { return font->Glyph(kPx, cp).advance; }
  static std::u32string LineText(const TextLayout& l, size_t line) {
    std::u32string s;
    const TextLine& tl = l.lines[line];
    // The glyphs of a layout sit in one array, and a line is a range of it: first glyph 5 and
    // count 3 means glyphs 5, 6 and 7.
    for (uint32_t g = tl.firstGlyph; g < tl.firstGlyph + tl.glyphCount; ++g)
      s += l.glyphs[g].codepoint;
    return s;
  }

  static Font* font;
  std::vector<uint32_t> cps;
};
Font* TextLayoutTest::font = nullptr;

TEST_F(TextLayoutTest, IdeographsBreakAnywhereButNeverBeforeClosingPunctuation) {
  const float em = Advance(0x68EE);  // 森
  ASSERT_GT(em, 0);
  struct Case {
    const char* text;
    std::vector<size_t> lineLengths;
  };
  // With room for five ideographs, ten fill two lines and an eleventh opens a third. In the last
  // case the comma is the fifth character, so it still fits at the end of line one and nothing has
  // to move.
  const Case cases[] = {
      {"森林森林森林森林森林", {5, 5}},
      {"森林森林森林森林森林森", {5, 5, 1}},
      // "。" would open line two: the ideograph before it moves down with it.
      {"森林森林森。", {4, 2}},
      {"森林森林，森林森林森", {5, 5}},
  };
  for (const Case& c : cases) {
    TextLayout l = Lay(c.text, em * 5);
    // This must stop the test on a mismatch, because the loop below indexes the expected lengths
    // by line number.
    ASSERT_EQ(l.lines.size(), c.lineLengths.size()) << c.text;
    for (size_t i = 0; i < l.lines.size(); ++i)
      EXPECT_EQ(l.lines[i].glyphCount, c.lineLengths[i]) << c.text;
  }
}

TEST_F(TextLayoutTest, LongLinesWrapInsideTheWidth) {
  struct Case {
    const char* name;
    const char* text;
    float width;
  };
  const Case cases[] = {{"Chinese", kLongChinese, 300}, {"Russian", kLongRussian, 420}};
  for (const Case& c : cases) {
    // Laid out with ample width, the text stays on one line, whose width then tells how many
    // narrow lines are needed at least.
    TextLayout wide = Lay(c.text, 100000);
    ASSERT_EQ(wide.lines.size(), 1u) << c.name;
    TextLayout l = Lay(c.text, c.width);
    // Greedy filling wastes less than one word (or ideograph pair) per line.
    size_t lowerBound = static_cast<size_t>(std::ceil(wide.width / c.width));
    // If the single line were 1000 wide and the limit 300, the bound would be 4, and 4 to 4 + 2 +
    // 1 = 7 lines would pass.
    EXPECT_GE(l.lines.size(), lowerBound) << c.name;
    EXPECT_LE(l.lines.size(), lowerBound + lowerBound / 2 + 1) << c.name;
    EXPECT_EQ(l.glyphs.size(), wide.glyphs.size()) << c.name << ": every glyph is placed once";
    for (size_t i = 0; i < l.lines.size(); ++i) {
      EXPECT_LE(l.lines[i].width, c.width) << c.name << " line " << i;
      EXPECT_GT(l.lines[i].glyphCount, 0u) << c.name << " line " << i;
      // The first line is exempt, since there is no line before it from which a character could
      // move down.
      if (i > 0) {
        EXPECT_FALSE(IsClosingPunctuation(LineText(l, i)[0])) << c.name << " line " << i;
      }
    }
    EXPECT_GT(l.height, wide.height);
  }
}

TEST_F(TextLayoutTest, CyrillicBreaksOnlyBetweenWords) {
  std::string first = "Белка бежит";
  TextLayout probe = Lay(first, 100000);
  // One pixel of slack keeps rounding from pushing out the second word, yet is far too little for
  // the third.
  TextLayout l = Lay(first + " по лесу", probe.width + 1);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(LineText(l, 0), U"Белкабежит");  // spaces are not placed
  EXPECT_EQ(LineText(l, 1), U"полесу");
  EXPECT_FLOAT_EQ(l.lines[0].width, probe.width);  // the space at the break does not count

  // Words wrap whole, so every line ends where a word of the original ended.
  TextLayout longer = Lay(kLongRussian, 420);
  std::u32string joined;
  std::vector<uint32_t> words;
  DecodeUtf8(kLongRussian, words);
  std::u32string expected;
  for (uint32_t cp : words) {
    // Spaces get no glyph, so they are dropped from the expected text before it is compared with
    // the joined lines.
    if (cp != ' ') expected += cp;
  }
  for (size_t i = 0; i < longer.lines.size(); ++i) {
    std::u32string line = LineText(longer, i);
    joined += line;
    size_t end = joined.size();
    // The last line ends with the text and not at a break, so there is no following space to look
    // for.
    if (i + 1 < longer.lines.size()) {
      // in the source, the character after this line's last one is a space
      size_t seen = 0, k = 0;
      // Walks the source until as many non-space characters have passed as the lines so far hold.
      // For "ab cd" with a first line "ab", end is 2 and k stops at 2, the index of the space.
      for (; k < words.size() && seen < end; ++k)
        seen += words[k] != ' ';
      ASSERT_LT(k, words.size());
      EXPECT_EQ(words[k], static_cast<uint32_t>(' ')) << "line " << i << " split a word";
    }
  }
  EXPECT_EQ(joined, expected);
}

TEST_F(TextLayoutTest, OverWideWordBreaksSoNoLineExceedsTheWidth) {
  // The word has 21 letters and no space, so at this width it can only be broken inside.
  TextLayout l = Lay("Достопримечательности", 100);
  EXPECT_GT(l.lines.size(), 2u);
  for (const TextLine& line : l.lines)
    EXPECT_LE(line.width, 100);
}

TEST_F(TextLayoutTest, OverflowIsDetected) {
  const float lineHeight = font->Lines(kPx).lineHeight;
  struct Case {
    const char* name;
    const char* text;
    float width, height;
    bool wrap;
    bool fits;
  };
  // Heights are multiples of the real line height, so one and a half lines cannot hold two. With
  // wrapping off, the long text fails on its width although 1000 of height is plenty. Empty text
  // fits even a box 1 high.
  const Case cases[] = {
      {"one short line", "Лес", 200, lineHeight, true, true},
      {"wraps into more lines than the height holds", kLongRussian, 420, lineHeight * 3, true,
       false},
      {"tall enough for all its lines", kLongRussian, 420, lineHeight * 12, true, true},
      {"no wrapping: runs out of the side", kLongChinese, 300, 1000, false, false},
      {"forced line break needs two lines", "森林\n森林", 200, lineHeight * 1.5f, true, false},
      {"empty text always fits", "", 10, 1, true, true},
  };
  for (const Case& c : cases) {
    TextLayout l = Lay(c.text, c.width, c.height, c.wrap);
    EXPECT_EQ(l.fits, c.fits) << c.name;
  }
}

TEST_F(TextLayoutTest, AlignmentShiftsEachLine) {
  const float em = Advance(0x68EE);
  TextLayout centred = Lay("森林森\n森", em * 5, 1000, true, HAlign::Center);
  ASSERT_EQ(centred.lines.size(), 2u);
  EXPECT_FLOAT_EQ(centred.glyphs[0].penX, em);      // (5 - 3) / 2 ems in
  // The line feed places no glyph, so index 3 is the first glyph of the second line.
  EXPECT_FLOAT_EQ(centred.glyphs[3].penX, em * 2);  // (5 - 1) / 2
  TextLayout right = Lay("森", em * 5, 1000, true, HAlign::Right);
  EXPECT_FLOAT_EQ(right.glyphs[0].penX, em * 4);
  // Baselines grow downwards: the second line has the larger y.
  EXPECT_GT(centred.glyphs[3].baselineY, centred.glyphs[0].baselineY);
}

TEST_F(TextLayoutTest, LineSpacingSpreadsBaselines) {
  DecodeUtf8("森\n林\n木", cps);
  TextStyle style;
  style.pixelSize = kPx;
  style.lineSpacing = 1.5f;
  TextLayout l;
  LayoutText(*font, cps, style, 500, 500, l);
  ASSERT_EQ(l.glyphs.size(), 3u);
  const float lineHeight = font->Lines(kPx).lineHeight;
  EXPECT_FLOAT_EQ(l.glyphs[1].baselineY - l.glyphs[0].baselineY, lineHeight * 1.5f);
  // Spacing applies between baselines and not after the last line: two gaps of 1.5 plus one plain
  // line make 4 line heights.
  EXPECT_FLOAT_EQ(l.height, lineHeight * 1.5f * 2 + lineHeight);
}

TEST_F(TextLayoutTest, RasterisedGlyphsMatchTheQuadsOfTheLayout) {
  // The picks differ in shape: a full ideograph, a small full stop, a Cyrillic capital and a
  // letter that reaches below the baseline.
  for (uint32_t cp : {0x68EEu, 0x3002u, 0x0416u, static_cast<uint32_t>('g')}) {
    const GlyphMetrics m = font->Glyph(kPx, cp);
    GlyphBitmap b = font->RasterizeGlyph(kPx, cp);
    EXPECT_EQ(b.metrics.width, m.width) << cp;
    EXPECT_EQ(b.metrics.height, m.height) << cp;
    EXPECT_EQ(b.metrics.bearingX, m.bearingX) << cp;
    EXPECT_EQ(b.metrics.bearingY, m.bearingY) << cp;
    // Coverage holds one byte per pixel. Widening the first factor makes the product a size_t.
    ASSERT_EQ(b.coverage.size(), size_t{m.width} * m.height) << cp;
    int inked = 0;
    // A bitmap of the right size could still be blank, so at least one pixel must have ink.
    for (uint8_t v : b.coverage)
      inked += v > 0;
    EXPECT_GT(inked, 0) << cp;
  }
  EXPECT_TRUE(font->HasGlyph(0x6797));  // 林
  EXPECT_TRUE(font->HasGlyph(0x0449));  // щ
}

TEST(GameFont, IsFoundThroughFontconfigAsAWenQuanYiFile) {
  std::string path = FindGameFontPath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find("wqy"), std::string::npos) << path;
  EXPECT_EQ(Font::Open(path + ".missing"), nullptr);
}

TEST(Utf8, DecodesTextAndMarksBrokenBytes) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> expected;
  };
  // Each byte that cannot be decoded yields its own U+FFFD, so the three-byte surrogate gives
  // three, and decoding goes on with the next byte. The literal after \xFF is split because the
  // compiler would otherwise read the b as another hex digit.
  const Case cases[] = {
      {"Aж森", {'A', 0x0436, 0x68EE}},
      {"\xF0\x9F\x8C\xB0", {0x1F330}},  // a four-byte chestnut
      {"a\xFF"
       "b",
       {'a', 0xFFFD, 'b'}},
      {"\xE6\xA3", {0xFFFD, 0xFFFD}},              // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
  };
  std::vector<uint32_t> out;
  for (const Case& c : cases) {
    // The same vector serves each case, so decoding has to replace its contents and not append to
    // them.
    DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.bytes;
  }
}

}  // namespace
}  // namespace platform::ui
