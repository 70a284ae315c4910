/*
 * Turns codepoints into placed glyphs in two stages. The first fills one line at a time, remembers
 * the last place where a break is allowed, and when a glyph would cross the right edge drops what
 * was placed after that break and resumes there. Alignment needs the finished widths and the
 * number of lines, so the second stage shifts the glyphs and sets their baselines once the lines
 * are complete. Until then pen positions count from the start of their line.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
// Slack in pixels, so rounding in summed advances does not wrap or reject a text that exactly
// fills its box.
constexpr float kEpsilon = 0.01f;

bool IsSpace(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}

// A line may begin before `cps[j]` (j > 0 and not the start of the current line).
bool CanBreakBefore(const std::vector<uint32_t>& cps, size_t j) {
  uint32_t prev = cps[j - 1];
  uint32_t cur = cps[j];
  // Spaces stay at the end of the line they follow, where they add nothing to its width.
  if (IsSpace(cur)) return false;
  // Tested before the space rule, so closing punctuation is held back even when a space precedes
  // it.
  if (IsClosingPunctuation(cur)) return false;
  if (IsSpace(prev)) return true;
  if (IsOpeningPunctuation(prev)) return false;
  return IsCjk(cur) || IsCjk(prev);
}

// The share of the free space that goes before the text: a 60 pixel line centred in 100 starts at
// 40 * 0.5 = 20.
float AlignFactor(HAlign a) {
  return a == HAlign::Left ? 0.0f : a == HAlign::Center ? 0.5f : 1.0f;
}
float AlignFactor(VAlign a) {
  return a == VAlign::Top ? 0.0f : a == VAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace

// Besides ideographs the ranges take in kana, Hangul syllables, CJK punctuation and fullwidth
// forms, so the punctuation rules must be asked first.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool IsClosingPunctuation(uint32_t cp) {
  switch (cp) {
    case ',':
    case '.':
    case ';':
    case ':':
    case '?':
    case '!':
    case ')':
    case ']':
    case '}':
    case '%':
    case 0x00BB:  // »
    case 0x2019:
    case 0x201D:
    case 0x2026:  // ’ ” …
    case 0x3001:
    case 0x3002:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3017:
    case 0x30FB:
    case 0x00B7:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF3D:
    case 0xFF5D:
    case 0xFF05:
      return true;
    default:
      return false;
  }
}

// No break is allowed right after one of these: in " (中" the line may break before the bracket but
// not behind it.
bool IsOpeningPunctuation(uint32_t cp) {
  switch (cp) {
    case '(':
    case '[':
    case '{':
    case 0x00AB:  // «
    case 0x2018:
    case 0x201C:  // ‘ “
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
      return true;
    default:
      return false;
  }
}

void LayoutText(Font& font, const std::vector<uint32_t>& cps, const TextStyle& style,
                float boxWidth, float boxHeight, TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.width = 0;
  out.height = 0;
  out.fits = true;
  const uint16_t size = style.pixelSize;
  const size_t n = cps.size();
  size_t i = 0;
  bool continuation = false;  // the line continues a wrapped one: its leading spaces vanish
  while (i < n) {
    if (continuation) {
      while (i < n && IsSpace(cps[i]))
        ++i;
    }
    TextLine line;
    line.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
    const size_t lineBegin = i;
    float penX = 0;
    uint32_t prev = 0;
    // The state to return to when the line overflows: where the next line starts, how many glyphs
    // to keep, and the width up to there.
    size_t breakAt = kNone;
    size_t breakGlyphs = 0;
    float breakWidth = 0;
    size_t next = n;
    continuation = false;
    for (size_t j = i; j < n; ++j) {
      uint32_t cp = cps[j];
      if (cp == '\n') {
        next = j + 1;
        break;
      }
      if (cp == '\r') continue;
      if (j > lineBegin && CanBreakBefore(cps, j)) {
        breakAt = j;
        breakGlyphs = out.glyphs.size();
        breakWidth = line.width;
      }
      const GlyphMetrics& gm = font.Glyph(size, IsSpace(cp) ? ' ' : cp);
      float kern = prev ? font.Kerning(size, prev, cp) : 0.0f;
      // Spaces may hang over the edge. Requiring `j > lineBegin` gives each line at least one
      // codepoint, so the outer loop advances even in a box narrower than a glyph. With 10 pixel
      // advances, no kerning and a 50 pixel box, "aaa bbb" overflows at the second b and goes back
      // to index 4, leaving three glyphs and width 30.
      if (style.wrap && !IsSpace(cp) && j > lineBegin &&
          penX + kern + gm.advance > boxWidth + kEpsilon) {
        if (breakAt == kNone) {  // one run wider than the box: break right here
          breakAt = j;
          breakGlyphs = out.glyphs.size();
          breakWidth = line.width;
        }
        out.glyphs.resize(breakGlyphs);
        line.width = breakWidth;
        next = breakAt;
        continuation = true;
        break;
      }
      penX += kern;
      if (!IsSpace(cp)) {
        out.glyphs.push_back({cp, penX, 0});
        line.width = penX + gm.advance;
      }
      penX += gm.advance;
      prev = cp;
    }
    line.glyphCount = static_cast<uint32_t>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
    out.width = std::max(out.width, line.width);
    i = next;
    // A final '\n' leaves nothing to scan, so its empty line is added here: "a\\n" has two lines.
    if (i == n && !continuation && n > 0 && cps[n - 1] == '\n') {
      out.lines.push_back({static_cast<uint32_t>(out.glyphs.size()), 0, 0});  // trailing empty line
      break;
    }
  }
  if (out.lines.empty()) return;

  const LineMetrics& lm = font.Lines(size);
  const float step = lm.lineHeight * style.lineSpacing;
  // Spacing applies between lines only: three lines of 20 pixels at spacing 1.5 take 30 * 2 + 20 =
  // 80.
  out.height = step * static_cast<float>(out.lines.size() - 1) + lm.lineHeight;
  out.fits = out.height <= boxHeight + kEpsilon && out.width <= boxWidth + kEpsilon;
  // Negative when the text is too tall and not top-aligned: 80 pixels centred in 60 start at -10.
  const float top = (boxHeight - out.height) * AlignFactor(style.vAlign);
  const float hFactor = AlignFactor(style.hAlign);
  for (size_t l = 0; l < out.lines.size(); ++l) {
    const TextLine& line = out.lines[l];
    const float dx = (boxWidth - line.width) * hFactor;
    const float baseline = top + lm.ascender + step * static_cast<float>(l);
    for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      out.glyphs[g].penX += dx;
      out.glyphs[g].baselineY = baseline;
    }
  }
}

}  // namespace platform::ui
