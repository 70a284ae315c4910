#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace acorn {

// The start-up loading bar: loads the scene of m_sceneIndex in the background and lets it
// activate only once the bar has filled, which takes at least 2.5 s at 0.4 per second.
class GoodLoading : public platform::Component {
 public:
  // The bar's fill (horizontal, from the left); the scene binds it to its image.
  std::function<void(float)> c_loadingImg;
  uint8_t m_sceneIndex = 1;
  float m_fakeProgress = 0.0f;
  float m_realProgress = 0.0f;
  float m_speed = 0.4f;

  void OnEnable() override;

 private:
  platform::Routine Loading();
  void ShowFill(float amount) {
    if (c_loadingImg) c_loadingImg(amount);
  }
};

}  // namespace acorn
