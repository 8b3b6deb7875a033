// One plain instance per type, made on first use.
#pragma once

#include "core/singletons/lazy_instance.h"

namespace tessarel {

/// Base of a plain single instance: `T` derives from Singleton<T> and has a default constructor.
template <class T>
class Singleton {
 public:
  static T& Instance() { return LazyInstance<T>::Get(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};

}  // namespace tessarel
