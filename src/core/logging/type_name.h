// The simple name of a type at run time, as loggers and lookup tables key on it.
#pragma once

#include <string>
#include <typeinfo>

namespace tessarel {

/// The type's own name without namespaces, enclosing classes or template arguments: `tessarel::Pellory` gives
/// "Pellory", `a::Box<int>` gives "Box". Pass `typeid(object)` to get the most-derived type of a polymorphic object.
std::string SimpleTypeName(const std::type_info& type);

}  // namespace tessarel
