// Description texts of enumeration members, for analytics tags and the like. Declare them beside the enumeration,
// after its names:
//
//   TESSAREL_ENUM_DESCRIPTIONS(BonusCategory, {BonusCategory::Animals, "animal_levels"});
//
// A member without a description is described by its name.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/enum_names.h"

namespace tessarel {

template <class E>
struct EnumDescriptions;  // static const std::vector<std::pair<E, std::string_view>>& List();

template <class E>
concept DescribedEnum = requires {
  EnumDescriptions<E>::List();
};

namespace EnumExtensions {

/// The description declared for `value`, else its name.
template <NamedEnum E>
std::string GetDescription(E value) {
  if constexpr (DescribedEnum<E>) {
    for (const auto& [member, text] : EnumDescriptions<E>::List())
      if (member == value) return std::string(text);
  }
  return EnumName(value);
}

}  // namespace EnumExtensions
}  // namespace tessarel

#define TESSAREL_ENUM_DESCRIPTIONS(E, ...)                                        \
  template <>                                                                     \
  struct tessarel::EnumDescriptions<E> {                                          \
    static const std::vector<std::pair<E, std::string_view>>& List() {            \
      static const std::vector<std::pair<E, std::string_view>> list{__VA_ARGS__}; \
      return list;                                                                \
    }                                                                             \
  }
