/*
 * Advances a timed fill each frame, held back by the real load progress, and lets the scene
 * activate once the fill reaches 1.
 */
#include "core/GoodLoading.h"

#include "platform/core/World.h"

namespace acorn {

void GoodLoading::OnEnable() {
  ShowFill(0.0f);
  m_fakeProgress = 0.0f;
  StartRoutine(Loading());
}

platform::Routine GoodLoading::Loading() {
  co_await platform::Wait::NextFrame();
  auto op = world().LoadSceneAsync(static_cast<int>(m_sceneIndex));
  if (!op) co_return;
  op->allowSceneActivation = false;
  while (!op->isDone) {
    m_realProgress = op->progress;
    float step = 0.4f * world().clock().deltaTime;
    if (m_realProgress < 0.89f) {
      // Below 0.89 the bar leads the load by at most one step: at real 0.5 it stops just past 0.5.
      if (m_fakeProgress <= m_realProgress) m_fakeProgress += step;
    } else {
      m_fakeProgress += step;
    }
    ShowFill(m_fakeProgress);
    if (m_fakeProgress >= 1.0f) {
      ShowFill(1.0f);
      op->allowSceneActivation = true;
    }
    co_await platform::Wait::NextFrame();
  }
}

}  // namespace acorn
