/*
 * Lets a frame be drawn into an off-screen multisampled framebuffer and then resolved into
 * whichever framebuffer was bound before. Begin notes that framebuffer and reuses or rebuilds the
 * target; Resolve belongs after a Begin that returned true, as it relies on both framebuffers
 * Begin settled. All calls need the GL context current, except Abandon.
 */
#include "platform/backends/sdl_gl/MultisampleTarget.h"

#include <algorithm>
#include <cstring>

namespace platform {

bool IsSoftwareRasterizer(const char* glRenderer) {
  if (!glRenderer) return true;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (std::strstr(glRenderer, name)) return true;
  return false;
}

MultisampleTarget::~MultisampleTarget() {
  Release();
}

bool MultisampleTarget::Begin(int width, int height, int samples) {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  resolveInto_ = static_cast<GLuint>(bound);
  if (samples > 0 && (width != width_ || height != height_ || samples != samples_ || !fbo_)) {
    // A refused build leaves fbo_ at 0, so the outer test passes again each frame; failed_ with
    // unchanged numbers stops the retry here.
    if (failed_ && width == width_ && height == height_ && samples == samples_)
      samples = 0;
    else if (!Make(width, height, samples))
      samples = 0;
  }
  if (samples <= 0 || !fbo_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void MultisampleTarget::Resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveInto_);
  // Only colour is copied, so later drawing cannot test against this target's depth.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveInto_);
}

// Zeroed names leave the destructor nothing to delete, and the next Begin with samples builds
// afresh.
void MultisampleTarget::Abandon() {
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
  failed_ = false;
}

// Size, sample count and failed_ stay, because Make calls this after a refusal that Begin must
// still recognise.
void MultisampleTarget::Release() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = color_ = depth_ = 0;
}

bool MultisampleTarget::Make(int width, int height, int samples) {
  Release();
  width_ = width;
  height_ = height;
  // Stores the count asked for, before clamping: with 8 asked and 4 offered, next frame's 8 still
  // matches and nothing is rebuilt.
  samples_ = samples;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, static_cast<int>(most));
  failed_ = samples <= 1 || width <= 0 || height <= 0;
  if (failed_) return false;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (failed_) Release();
  return !failed_;
}

}  // namespace platform
