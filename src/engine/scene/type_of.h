// How a type's description is built. Included by node.h, once nodes and components are complete.
#pragma once

#include "engine/scene/node.h"

namespace tessarel {

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.name = std::string(detail::SimpleTypeName<T>());
    Type<T> builder(built);
    if constexpr (detail::DescribesItself<T>) {
      T::Describe(builder);
    } else if constexpr (detail::InheritsDescription<T>) {
      // No description of its own: it is what its nearest described ancestor is.
      using Described = decltype(detail::DescribedBase(&T::Describe));
      if constexpr (!std::is_same_v<Described, T>) builder.template Base<Described>();
    }
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      built.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    return built;
  }();
  return info;
}

template <class T>
template <class C, class... A>
void Type<T>::Invoke(C& self, void (C::*method)(A...), const Argument& argument) {
  if constexpr (sizeof...(A) == 0) {
    (self.*method)();
  } else {
    using P = typename detail::FirstArgument<A...>::type;
    if constexpr (std::is_same_v<P, bool>) {
      (self.*method)(std::holds_alternative<bool>(argument) && std::get<bool>(argument));
    } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
      (self.*method)(static_cast<P>(std::holds_alternative<int>(argument) ? std::get<int>(argument) : 0));
    } else if constexpr (std::is_floating_point_v<P>) {
      (self.*method)(static_cast<P>(std::holds_alternative<float>(argument) ? std::get<float>(argument) : 0.0f));
    } else if constexpr (std::is_same_v<P, std::string>) {
      static const std::string empty;
      (self.*method)(std::holds_alternative<std::string>(argument) ? std::get<std::string>(argument) : empty);
    } else {
      static_assert(std::is_pointer_v<P>, "an object argument is passed as a pointer");
      using Target = std::remove_pointer_t<P>;
      Node* node = std::holds_alternative<Ref<Node>>(argument) ? std::get<Ref<Node>>(argument).Get() : nullptr;
      if constexpr (std::is_same_v<std::remove_cv_t<Target>, Node>) {
        (self.*method)(node);
      } else {
        (self.*method)(node ? node->template Get<std::remove_cv_t<Target>>() : nullptr);
      }
    }
  }
}

}  // namespace tessarel
