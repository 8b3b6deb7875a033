// Maps from texts to values, as configuration files write them: `{English: true, Spanish: false}`.
#pragma once

#include <map>
#include <string>

#include "engine/scene/fields.h"

namespace tessarel {

template <class T>
struct FieldReader<std::map<std::string, T, std::less<>>> {
  static void Read(const Data& data, std::map<std::string, T, std::less<>>& out, BuildContext* context) {
    if (!data.IsMap()) throw DataError(data.place(), "expected a map");
    out.clear();
    for (const auto& [key, value] : data.Entries()) FieldReader<T>::Read(value, out[key], context);
  }
};

}  // namespace tessarel
