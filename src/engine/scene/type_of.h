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

namespace detail {

/// An argument as parameter type P; a missing or mismatched one is P's zero.
template <class P>
P ArgumentAs(const Argument& argument) {
  if constexpr (std::is_same_v<P, bool>) {
    return std::holds_alternative<bool>(argument) && std::get<bool>(argument);
  } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
    return static_cast<P>(std::holds_alternative<int>(argument) ? std::get<int>(argument) : 0);
  } else if constexpr (std::is_floating_point_v<P>) {
    return static_cast<P>(std::holds_alternative<float>(argument) ? std::get<float>(argument) : 0.0f);
  } else if constexpr (std::is_same_v<P, std::string>) {
    return std::holds_alternative<std::string>(argument) ? std::get<std::string>(argument) : std::string();
  } else if constexpr (std::is_same_v<P, glm::vec2> || std::is_same_v<P, glm::vec3>) {
    return P(std::holds_alternative<glm::vec3>(argument) ? std::get<glm::vec3>(argument) : glm::vec3(0.0f));
  } else {
    static_assert(std::is_pointer_v<P>, "an object argument is passed as a pointer");
    using Target = std::remove_cv_t<std::remove_pointer_t<P>>;
    Node* node = std::holds_alternative<Ref<Node>>(argument) ? std::get<Ref<Node>>(argument).Get() : nullptr;
    if constexpr (std::is_same_v<Target, Node>) {
      return node;
    } else {
      return node ? node->template Get<Target>() : nullptr;
    }
  }
}

}  // namespace detail

template <class T>
template <class C, class... A, std::size_t... I>
void Type<T>::Invoke(C& self, void (C::*method)(A...), const std::vector<Argument>& arguments,
                     std::index_sequence<I...>) {
  [[maybe_unused]] static const Argument none;
  (void)arguments;  // an operation without parameters reads none
  (self.*method)(detail::ArgumentAs<std::remove_cvref_t<A>>(I < arguments.size() ? arguments[I] : none)...);
}

}  // namespace tessarel
