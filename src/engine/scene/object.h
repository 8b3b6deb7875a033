// Objects that live in a scene, and the checked handles that refer to them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tessarel {

class TypeInfo;

/// The shared record behind every handle to one object. It outlives the object, so a handle can tell that its target is
/// gone.
struct ObjectSlot {
  class Object* object = nullptr;
};

/// Base of nodes and components: something with an identity that can be destroyed while others still refer to it.
///
/// Destruction is requested with Destroy() and carried out by the scene at the end of the frame; until then the object
/// is still alive and handles still reach it. Requesting it twice is harmless.
class Object {
 public:
  Object() : slot_(std::make_shared<ObjectSlot>(ObjectSlot{this})), life_(std::make_shared<char>(0)) {}
  virtual ~Object() { slot_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The most-derived registered type, for names in logs, templates and debug pages. Null for unregistered types.
  virtual const TypeInfo* RuntimeType() const { return nullptr; }
  /// The simple run-time type name (no namespace), or "Object".
  std::string_view TypeName() const;

  /// True once destruction has been requested (the object still exists until the end of the frame).
  bool IsDestroying() const { return destroying_; }

  /// A token that expires when this object is destroyed, so that tweens, events and timers end silently with it.
  /// (Handles keep the slot alive to read it as absent; the token must not, so it watches a separate life.)
  std::weak_ptr<const void> LifeToken() const { return life_; }

  const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }

 protected:
  void MarkDestroying() { destroying_ = true; }

 private:
  std::shared_ptr<ObjectSlot> slot_;
  std::shared_ptr<const void> life_;
  bool destroying_ = false;
};

/// A checked handle: reads as absent once its target has been destroyed. Never owns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : slot_(target ? target->Slot() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : slot_(other.Get() ? other.Get()->Slot() : nullptr) {}

  /// The target, or null when there is none or it has been destroyed.
  T* Get() const {
    if (!slot_ || !slot_->object) return nullptr;
    return static_cast<T*>(slot_->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<ObjectSlot> slot_;
};

}  // namespace tessarel
