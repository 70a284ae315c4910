#pragma once

#include <cstdint>
#include <utility>

namespace platform {

// Shared liveness flag of a scene object or component. The object holds one count, every Ref
// holds one; the flag turns false when the object is destroyed and the block is freed when the
// last holder lets go, so a Ref never points at freed memory.
struct LifeToken {
  bool alive = true;
  uint32_t holders = 1;
};

// Drops one hold and frees the block with the last one. Out of line on purpose: inlined into
// two neighbouring Ref destructors, GCC 12 misreads the count and warns of a use after free.
void ReleaseLifeToken(LifeToken* token);

class Object {
 public:
  Object() : token_(new LifeToken) {}
  Object(const Object&) : token_(new LifeToken) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { Kill(); }

  bool Alive() const { return token_ && token_->alive; }
  LifeToken* Token() const { return token_; }

 protected:
  void Kill() {
    if (!token_) return;
    token_->alive = false;
    ReleaseLifeToken(token_);
    token_ = nullptr;
  }

 private:
  LifeToken* token_;
};

// A checked handle to a scene object or component: reads as null once its target is destroyed,
// so a destroyed house, mate or heap is a test ("if (!house)"), never a dangling pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_) { Hold(); }
  Ref(Ref&& other) noexcept : ptr_(other.ptr_), token_(other.token_) {
    other.ptr_ = nullptr;
    other.token_ = nullptr;
  }
  template <class U>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }
  ~Ref() { Release(); }

  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Release();
      ptr_ = other.ptr_;
      token_ = other.token_;
      Hold();
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Release();
      ptr_ = std::exchange(other.ptr_, nullptr);
      token_ = std::exchange(other.token_, nullptr);
    }
    return *this;
  }
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  void Reset(T* target) {
    // Take the new hold before letting go of the old one: both may be the same block.
    LifeToken* next = target && target->Alive() ? static_cast<const Object*>(target)->Token()
                                                : nullptr;
    if (next) ++next->holders;
    Release();
    token_ = next;
    ptr_ = next ? target : nullptr;
  }

 private:
  void Hold() {
    if (token_) ++token_->holders;
  }
  void Release() {
    if (token_) ReleaseLifeToken(token_);
    token_ = nullptr;
    ptr_ = nullptr;
  }

  T* ptr_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace platform
