// The dynamically typed value of a reactive model's key.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/reactive/subject.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// A model value read as a kind it does not hold.
class ModelCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
/// A model value that is null read as a value kind (a number, a flag, a record).
class ModelNullError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
struct IsObjectKind : std::false_type {};
template <class X>
struct IsObjectKind<std::shared_ptr<X>> : std::true_type {};
template <class X>
struct IsObjectKind<Ref<X>> : std::true_type {};
template <class X>
struct IsObjectKind<X*> : std::true_type {};

template <class T>
bool IsNullObject(const T& value) {
  if constexpr (IsObjectKind<T>::value) {
    return !value;
  } else {
    return false;
  }
}

}  // namespace detail

/// Null, or a value of one kind: a number, a flag, an enumeration, a text, a value record, or an object (a shared_ptr,
/// a Ref or a pointer). A null object is stored as null. Two values are equal when they hold the same kind and that
/// kind's equality says so (shared objects as Subject compares them: the same object, or equal by value); a list kept
/// in a shared_ptr compares by identity, so writers build a new list and set it.
class ModelValue {
 public:
  ModelValue() = default;
  ModelValue(std::nullptr_t) {}
  ModelValue(const char* text) : ModelValue(std::string(text)) {}
  ModelValue(std::string_view text) : ModelValue(std::string(text)) {}

  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, ModelValue> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>)
      ModelValue(T value) {
    using V = std::decay_t<T>;
    static_assert(std::equality_comparable<V> || detail::IsObjectKind<V>::value,
                  "a model value needs == to tell a change");
    if (!detail::IsNullObject(value)) holder_ = std::make_shared<Held<V>>(std::move(value));
  }

  bool IsNull() const { return !holder_; }
  /// The held kind; typeid(void) for null.
  const std::type_info& type() const { return holder_ ? holder_->type() : typeid(void); }

  /// The value as T. Null gives an empty object for object kinds and throws ModelNullError for value kinds; another
  /// kind throws ModelCastError. Numbers are not converted: an int is not a long, nor a bool.
  template <class T>
  T As() const {
    if (!holder_) {
      if constexpr (detail::IsObjectKind<T>::value) {
        return T{};
      } else {
        throw ModelNullError("a null model value cannot be read as " + std::string(detail::SimpleTypeName<T>()));
      }
    }
    if (holder_->type() != typeid(T))
      throw ModelCastError("a model value of kind " + std::string(holder_->name()) + " cannot be read as " +
                           std::string(detail::SimpleTypeName<T>()));
    return static_cast<const Held<T>&>(*holder_).value;
  }

  friend bool operator==(const ModelValue& a, const ModelValue& b) {
    if (a.holder_ == b.holder_) return true;
    if (!a.holder_ || !b.holder_) return false;
    return a.holder_->type() == b.holder_->type() && a.holder_->Equals(*b.holder_);
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
    virtual const std::type_info& type() const = 0;
    virtual std::string_view name() const = 0;
    virtual bool Equals(const Holder& other) const = 0;
  };
  template <class V>
  struct Held final : Holder {
    explicit Held(V v) : value(std::move(v)) {}
    const std::type_info& type() const override { return typeid(V); }
    std::string_view name() const override { return detail::SimpleTypeName<V>(); }
    bool Equals(const Holder& other) const override {
      return SubjectEquality<V>::Equal(value, static_cast<const Held&>(other).value);
    }
    V value;
  };

  std::shared_ptr<const Holder> holder_;
};

}  // namespace tessarel
