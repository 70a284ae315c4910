#pragma once

namespace acorn {

// Something the squirrel can bite: the creatures of the forest.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void Damage(int amount) = 0;
};

}  // namespace acorn
