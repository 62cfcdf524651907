// Reference counting. A Ref keeps its object alive; a Weak turns null when the object dies.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

// An object starts with one reference, its creator's, so that a constructor may hand out and take
// back references to it. MakeRef and AdoptRef take that reference over.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void AddRef() const { ++references_; }
  void Release() const;

 protected:
  RefCounted() = default;
  virtual ~RefCounted();

 private:
  template <typename T>
  friend class Weak;

  // Outlives the object for as long as a Weak points at it.
  struct Anchor {
    uint32_t holders = 1;
    bool alive = true;
  };

  Anchor* HoldAnchor() const;
  static void DropAnchor(Anchor* anchor);

  mutable uint32_t references_ = 1;
  mutable bool dying_ = false;
  mutable Anchor* anchor_ = nullptr;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  ~Ref() {
    if (object_) object_->Release();
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, const T* b) { return a.object_ == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  template <typename U>
  friend Ref<U> AdoptRef(U* object);

  T* object_ = nullptr;
};

template <typename T>
Ref<T> AdoptRef(T* object) {
  Ref<T> ref;
  ref.object_ = object;
  return ref;
}

template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return AdoptRef(new T(std::forward<Arguments>(arguments)...));
}

// It is already null while the object's destructor runs.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* object) : object_(object), anchor_(object ? object->HoldAnchor() : nullptr) {}
  template <typename U>
    requires std::convertible_to<U*, T*>
  Weak(const Ref<U>& ref) : Weak(ref.Get()) {}
  Weak(const Weak& other) : object_(other.object_), anchor_(other.anchor_) {
    if (anchor_) ++anchor_->holders;
  }
  ~Weak() { RefCounted::DropAnchor(anchor_); }

  Weak& operator=(Weak other) noexcept {
    std::swap(object_, other.object_);
    std::swap(anchor_, other.anchor_);
    return *this;
  }

  T* Get() const { return anchor_ && anchor_->alive ? object_ : nullptr; }
  // For a call that may drop the last other reference.
  Ref<T> Lock() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Weak& a, std::nullptr_t) { return !a; }

 private:
  T* object_ = nullptr;
  RefCounted::Anchor* anchor_ = nullptr;
};
