/*
 * Packs glyph bitmaps into a single coverage picture the first time each is asked for. Find looks
 * in the entries, then in the known failures, and only then calls the source. A new glyph goes
 * through Place, which may need Grow or, at the largest size, Clear. Every change to the pixels
 * raises the revision.
 */
#include "platform/backends/sdl_gl/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int kPad = 1;  // empty texels between glyphs so filtering never bleeds
}

GlyphAtlas::GlyphAtlas(GlyphSource source, int initialSize, int maxSize)
    : source_(std::move(source)),
      width_(initialSize),
      height_(initialSize),
      maxSize_(std::max(initialSize, maxSize)),
      pixels_(static_cast<size_t>(initialSize) * initialSize, 0) {}

const GlyphAtlas::Entry* GlyphAtlas::Find(int size, char32_t codepoint) {
  uint64_t key = Key(size, codepoint);
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  // Failures are remembered, so the source is asked once for a character it can't supply. Clear
  // keeps this list.
  if (missing_.count(key) || !source_) return nullptr;
  scratch_ = {};
  if (!source_(size, codepoint, scratch_) ||
      scratch_.coverage.size() < static_cast<size_t>(scratch_.width) * scratch_.height) {
    missing_[key] = true;
    return nullptr;
  }
  Entry e{0,
          0,
          scratch_.width,
          scratch_.height,
          scratch_.bearingX,
          scratch_.bearingY,
          scratch_.advance};
  if (e.width > 0 && e.height > 0) {
    // A glyph that passes this test fits an emptied atlas of the largest size, so the loop below
    // cannot clear forever.
    if (e.width + 2 * kPad > maxSize_ || e.height + 2 * kPad > maxSize_) {
      missing_[key] = true;
      return nullptr;
    }
    while (!Place(e.width, e.height, e.x, e.y)) {
      // Full at the largest size: start again empty; the glyphs of this frame come back.
      if (!Grow()) Clear();
    }
    for (int row = 0; row < e.height; ++row)
      std::memcpy(&pixels_[static_cast<size_t>(e.y + row) * width_ + e.x],
                  &scratch_.coverage[static_cast<size_t>(row) * e.width], e.width);
    revision_++;
  }
  // The pointer stays good while other glyphs are added, but Clear ends it.
  return &(entries_[key] = e);
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  int needW = w + kPad, needH = h + kPad;
  for (Shelf& s : shelves_) {
    // Shelves up to twice the needed height are accepted: a glyph 10 high needs 11 with its pad
    // and takes shelves 11 to 22 high.
    if (needH > s.height || s.height > needH * 2 || s.used + needW > width_) continue;
    x = s.used;
    y = s.y;
    s.used += needW;
    return true;
  }
  int top = shelves_.empty() ? kPad : shelves_.back().y + shelves_.back().height;
  if (top + needH > height_ || kPad + needW > width_) return false;
  shelves_.push_back({top, needH, kPad + needW});
  x = kPad;
  y = top;
  return true;
}

bool GlyphAtlas::Grow() {
  if (width_ >= maxSize_ && height_ >= maxSize_) return false;
  // Taller first keeps every placed glyph where it is; wider copies the rows across.
  int newW = width_, newH = height_;
  // The sides double in turn: 256 x 256, 256 x 512, then 512 x 512.
  if (height_ <= width_)
    newH = std::min(height_ * 2, maxSize_);
  else
    newW = std::min(width_ * 2, maxSize_);
  std::vector<uint8_t> grown(static_cast<size_t>(newW) * newH, 0);
  for (int row = 0; row < height_; ++row)
    std::memcpy(&grown[static_cast<size_t>(row) * newW],
                &pixels_[static_cast<size_t>(row) * width_], width_);
  pixels_.swap(grown);
  width_ = newW;
  height_ = newH;
  revision_++;
  return true;
}

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelves_.clear();
  entries_.clear();
  revision_++;
}

}  // namespace platform
