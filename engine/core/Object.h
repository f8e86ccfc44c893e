#pragma once
// Base of everything that lives in a scene (objects and components) and the
// weak handle that game code keeps across frames.
#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

// Shared by an object and every handle to it; cleared when the object is
// destroyed (frame step 10), after which every handle reads empty.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with its own id
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // A number unique to each object for the life of the process.
  std::int64_t GetInstanceID() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool alive() const { return life_->alive; }

 private:
  friend class Engine;
  std::shared_ptr<LifeToken> life_;
  std::int64_t id_;
};

// Weak handle to an object or component. Reads empty (nullptr, false) once the
// target is destroyed; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p), life_(p ? static_cast<const Object*>(p)->lifeToken() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : p_(o.p_), life_(o.life_) {}

  T* get() const { return (life_ && life_->alive) ? p_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty handle");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  void reset() {
    p_ = nullptr;
    life_.reset();
  }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* p_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace eng
