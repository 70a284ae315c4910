#pragma once

#include <epoxy/gl.h>

namespace platform {

// The world is drawn into several samples a pixel and resolved into the window before the HUD
// goes on top: edges of trunks, grass and fur come out smooth. The window's own framebuffer is
// not asked for samples, since many drivers (and a virtual display) offer none.
// Samples a pixel at a graphics level (0 the fullest): four where the level pays for its
// looks, none at the lowest, which is for the weakest phones. A software rasterizer (a virtual
// display, a browser without a GPU) pays twice the frame for them, so it draws one.
inline int MultisampleSamplesAt(int level, bool softwareRasterizer) {
  return level >= 2 || softwareRasterizer ? 0 : 4;
}

// True for the drivers that draw on the CPU, by the renderer string GL reports.
bool IsSoftwareRasterizer(const char* glRenderer);

class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the target for a frame of this size with this many samples (made again when either
  // changes); false (the bound framebuffer left as it was) for 0 samples or where none can be had.
  bool Begin(int width, int height, int samples);
  // Resolves the samples into the framebuffer that was bound at Begin and leaves that bound.
  void Resolve();
  // Forgets the GL objects without deleting them: their context is gone.
  void Abandon();
  int samples() const { return samples_; }

 private:
  void Release();
  bool Make(int width, int height, int samples);

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveInto_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool failed_ = false;  // a size the driver refused: not asked again every frame
};

}  // namespace platform
