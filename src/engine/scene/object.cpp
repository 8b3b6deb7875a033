/*
 * Names an object by its registered run-time type, or "Object" when it has none.
 */
#include "engine/scene/object.h"

#include "engine/scene/type.h"

namespace tessarel {

std::string_view Object::TypeName() const {
  const TypeInfo* type = RuntimeType();
  return type ? std::string_view(type->name) : std::string_view("Object");
}

}  // namespace tessarel
