// Template and configuration maps keyed by an enumeration member's name or by a whole number.
#pragma once

#include <map>
#include <string>

#include "engine/scene/fields.h"

namespace tessarel {

/// A map written as `{Movie: a.svg, Logo: b.svg}` (enumeration keys by member name) or `{12: 930}` (number keys).
template <class K, class V>
requires(NamedEnum<K> || (std::is_integral_v<K> && !std::is_same_v<K, bool>)) struct FieldReader<std::map<K, V>> {
  static void Read(const Data& data, std::map<K, V>& out, BuildContext* context) {
    if (!data.IsMap()) throw DataError(data.place(), "expected a map");
    out.clear();
    for (const auto& [name, value] : data.Entries()) {
      K key{};
      FieldReader<K>::Read(Data::Scalar(name, value.place()), key, context);
      FieldReader<V>::Read(value, out[key], context);
    }
  }
};

}  // namespace tessarel
