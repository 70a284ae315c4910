/*
 * Turns characters into 8-bit coverage bitmaps with FreeType and finds the font file to do it
 * with. Opening yields either a ready object or null, and rasterising then works on the one open
 * face, whose current pixel size is shared state remembered between calls. The file search runs
 * fontconfig's command in a child process and reads its answer through a pipe.
 */
#include "platform/backends/sdl_gl/FreeTypeGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace platform {

struct FreeTypeGlyphs::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int size = 0;
};

std::unique_ptr<FreeTypeGlyphs> FreeTypeGlyphs::Open(const std::string& fontFile,
                                                     std::string* error) {
  // On a failed step below this half-built object is dropped, and its destructor releases just the
  // handles that were obtained.
  std::unique_ptr<FreeTypeGlyphs> g(new FreeTypeGlyphs());
  g->impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&g->impl_->library) != 0) {
    if (error) *error = "FreeType did not start";
    return nullptr;
  }
  // The font is a collection; its first face is the regular one.
  if (fontFile.empty() || FT_New_Face(g->impl_->library, fontFile.c_str(), 0, &g->impl_->face)) {
    if (error) *error = "cannot open the font " + fontFile;
    return nullptr;
  }
  return g;
}

FreeTypeGlyphs::~FreeTypeGlyphs() {
  if (!impl_) return;
  // The face goes first: closing the library frees its faces too, which would leave this pointer
  // dangling.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool FreeTypeGlyphs::Rasterize(int size, char32_t codepoint, GlyphBitmap& out) {
  FT_Face face = impl_->face;
  if (size <= 0 || size > 512) return false;
  if (size != impl_->size) {
    if (FT_Set_Pixel_Sizes(face, 0, size) != 0) return false;
    // Recorded only after success, so a refused size is tried again next time.
    impl_->size = size;
  }
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  // Index 0 is the font's missing-glyph shape. Refusing it lets the caller see that the character
  // is absent, while a space needs no shape.
  if (index == 0 && codepoint != U' ') return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.rows > 0) return false;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.bearingX = slot->bitmap_left;
  out.bearingY = slot->bitmap_top;
  // FreeType gives the advance in 64ths of a pixel: 640 becomes 10.0.
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // Source rows lie `pitch` bytes apart, which can be more than the width, so they are packed one
  // by one.
  for (int row = 0; row < out.height; ++row)
    std::memcpy(&out.coverage[static_cast<size_t>(row) * out.width],
                bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, out.width);
  return true;
}

std::string FindGameFontFile() {
#ifdef __EMSCRIPTEN__
  // No processes in a browser: the page preloads the font where Debian keeps it.
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  char arg0[] = "fc-match", arg1[] = "-f", arg2[] = "%{file}", arg3[] = "WenQuanYi Micro Hei";
  char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading, or the loop below would never see the
  // end of the output.
  close(pipeFds[1]);
  std::string path;
  if (spawned == 0) {
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 && path.size() < 4096)
      path.append(buffer, static_cast<size_t>(n));
    int status = 0;
    // Reaps the child, which would otherwise stay a zombie, and gets the exit status that decides
    // whether its output counts.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) path.clear();
  }
  close(pipeFds[0]);
  // fontconfig answers with its nearest match; only the font we asked for will do.
  if (path.find("wqy-microhei") == std::string::npos) return "";
  return path;
}

}  // namespace platform
