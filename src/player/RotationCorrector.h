#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace acorn {

// Tilts the squirrel so that its up axis follows the surface under it: the ground, or the bark
// of a trunk it runs up. Probe rays from the body's middle toward points around it gather the
// surface normals; each step turns the body a little toward their sum and rests on level ground.
class RotationCorrector : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> steps;  // probe points around the body
  std::vector<float> magnitudes;                           // distance from center to each probe
  platform::Ref<platform::GameObject> center;
  glm::vec3 calcNormal{0.0f};
  float rotateLimit = 360.0f;
  bool correctionPause = false;

  void Start() override;
  // Measures the probe distances (also done when the component starts).
  void MeasureProbes();
  void Correction();

 private:
  bool HasSupport(const glm::vec3& origin, const glm::vec3& down) const;
  void GatherNormals(const glm::vec3& origin);
  // Turns by +s, then -s, about a local axis; keeps a turn that brings the body closer to the
  // surface normal. Returns the angle left after the step.
  float TryTurn(const glm::vec3& localAxis, float s, float angle);
};

}  // namespace acorn
