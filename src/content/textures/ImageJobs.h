#pragma once

#include <functional>
#include <vector>

#include "platform/render/Image.h"

namespace acorn {

using ImageJob = std::function<platform::Image()>;

// Runs independent painting jobs on up to `threads` threads (1: on the calling thread only).
// Results keep the order of the jobs, so the outcome does not depend on the thread count.
std::vector<platform::Image> RunImageJobs(const std::vector<ImageJob>& jobs, int threads);

}  // namespace acorn
