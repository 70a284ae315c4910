#pragma once

namespace acorn {

// A widget that needs one set-up call before the first scene load reaches it.
class IInitializableUI {
 public:
  virtual ~IInitializableUI() = default;
  virtual void InitializeUI() = 0;
};

}  // namespace acorn
