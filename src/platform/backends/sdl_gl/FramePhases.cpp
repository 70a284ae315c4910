/*
 * Adds up the milliseconds between marks into one slot per phase, moves a frame's slots into the
 * sample lists when the next frame begins, and prints statistics from those lists. A frame is
 * therefore kept or dropped by the BeginFrame call after it, and the report closes the last one
 * itself.
 */
#include "platform/backends/sdl_gl/FramePhases.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

double NowMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Indexed by Phase, so the order must follow the enum.
const char* kNames[FramePhases::kCount] = {"step",    "feed",   "clear",  "shadows", "skinned",
                                           "lean",    "ground", "cutout", "sky",     "full",
                                           "sprites", "ui",     "present"};

double CpuMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

bool FramePhases::Wanted() {
  const char* v = std::getenv("ACORN_FRAME_PHASES");
  return v && *v && *v != '0';
}

FramePhases::FramePhases() {
  const char* v = std::getenv("ACORN_FRAME_PHASES");
  waits_ = !(v && std::string(v) == "cpu");
}

void FramePhases::BeginFrame(bool counted) {
  if (counted) {
    if (cpuStartMs_ < 0.0) {
      cpuStartMs_ = CpuMs();
      mainStartMs_ = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    }
    ++counted_;
  }
  for (size_t i = 0; i < frame_.size(); ++i) {
    // A phase without a mark stays at zero and adds no sample, so its mean covers only the frames
    // that had it.
    if (counted && frame_[i] > 0.0) ms_[i].push_back(frame_[i]);
    frame_[i] = 0.0;
  }
  last_ = NowMs();
}

void FramePhases::Mark(Phase phase) {
  if (!waits_) return;
  glFinish();
  double now = NowMs();
  // Added, not assigned, so several marks of one phase in a frame sum up.
  frame_[phase] += now - last_;
  last_ = now;
}

std::string FramePhases::Report() {
  double cpu = cpuStartMs_ >= 0.0 ? CpuMs() - cpuStartMs_ : 0.0;
  double main = cpuStartMs_ >= 0.0 ? CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStartMs_ : 0.0;
  BeginFrame(true);
  std::string out;
  for (size_t i = 0; i < ms_.size(); ++i) {
    if (ms_[i].empty()) continue;
    std::vector<double> sorted = ms_[i];
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double v : sorted)
      sum += v;
    char line[120];
    std::snprintf(line, sizeof line, "phase %-8s median %6.2f ms mean %6.2f ms\n", kNames[i],
                  sorted[sorted.size() / 2], sum / static_cast<double>(sorted.size()));
    out += line;
  }
  if (counted_ > 1) {
    char line[120];
    // The clocks start at the first counted call, when that frame is already over. With ten
    // counted calls in a row before the report, counted_ is 11 and the clocks span 10 frames.
    double n = static_cast<double>(counted_ - 1);
    std::snprintf(line, sizeof line,
                  "phase cpu      %6.2f ms per frame, all threads; %6.2f ms the main thread\n",
                  cpu / n, main / n);
    out += line;
  }
  return out;
}

}  // namespace platform
