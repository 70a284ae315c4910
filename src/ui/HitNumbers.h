#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace acorn {

class AIScript;
class WindowManager;

// The damage of each bite, over the animal bitten: "-12" rising from it and fading in under a
// second, so a fight shows every hit it lands. It watches the health of the animals (their list
// refreshed once a second), so it needs no hook in the fight and a hit by the child shows too.
class HitNumbers : public platform::Component {
 public:
  static constexpr int kSlots = 4;         // figures in the air at once
  static constexpr float kLife = 0.8f;     // seconds a figure shows
  static constexpr float kRise = 0.6f;     // metres it rises meanwhile
  static constexpr float kAbove = 0.35f;   // metres over the animal's origin where it starts
  static constexpr float kRefresh = 1.0f;  // seconds between two looks for the animals

  platform::Ref<WindowManager> windows;
  // Each slot: a group holding the figure's label (named "Text") and its shadow ("Shadow").
  std::array<platform::ui::WidgetId, kSlots> slots{};

  void LateUpdate() override;
  // The figure a hit of `damage` shows.
  static std::string Figure(int damage);

 private:
  struct Flying {
    glm::vec3 from{0.0f};
    float age = kLife;  // kLife and beyond: not shown
  };
  void Launch(platform::ui::Canvas& canvas, const glm::vec3& from, int damage);
  void Fly(platform::ui::Canvas& canvas, bool hud);

  struct Watched {
    platform::Ref<AIScript> animal;
    int health = 0;
  };
  void Refresh();

  std::vector<Watched> watched_;
  float sinceRefresh_ = kRefresh;
  std::array<Flying, kSlots> flying_{};
  int next_ = 0;
};

}  // namespace acorn
