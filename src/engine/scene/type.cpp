/*
 * Answers lookups by name over described types: member searches climb the `base` chain from the
 * type asked, while the registry maps each name to one description. The registry stores only
 * addresses, so a registered `TypeInfo` must stay alive and in place as long as lookups are made.
 */
#include "engine/scene/type.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace tessarel {

// The most derived match wins: a field redeclared under the same name hides the base's.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& field : t->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& op : t->operations)
      if (op.name == operationName) return &op;
  return nullptr;
}

// Own names come first, then each base's; a name declared at two levels appears twice.
std::vector<std::string> TypeInfo::FieldNames() const {
  std::vector<std::string> names;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& field : t->fields) names.push_back(field.name);
  return names;
}

std::vector<std::string> TypeInfo::OperationNames() const {
  std::vector<std::string> names;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& op : t->operations) names.push_back(op.name);
  return names;
}

// Compares addresses, not names; a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so static initialisers elsewhere can already register types.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const TypeInfo& type) {
  const auto [slot, added] = byName_.emplace(type.name, &type);
  // The first holder of a name keeps it; adding the same object again is silently ignored.
  if (!added) {
    if (slot->second != &type) Log(LogSeverity::Error, "two types are registered as '" + type.name + "'");
    return;
  }
  types_.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto* type : types_) names.push_back(type->name);
  return names;
}

}  // namespace tessarel
