/*
 * Implements the checked reads of stored values and the insertion-ordered map that holds them. A
 * read that finds the wrong kind, a null pointer or an unknown field throws StoreKindError,
 * whereas a missed map lookup returns nullptr. The map keeps its entries in a vector and each
 * key's position in a hash index, so both must change together.
 */
#include "core/store/store_value.h"

namespace tessarel {

const char* StoreValue::KindNameOf(const Variant& value) {
  // Listed in the order of Variant's alternatives, because index() picks the name. The assertion
  // checks only the count, so reorder both together.
  static constexpr const char* kNames[] = {"Null",   "Boolean",  "Int32",    "Int64", "UInt64", "Single", "Double",
                                           "String", "DateTime", "TimeSpan", "Enum",  "Record", "List"};
  static_assert(std::size(kNames) == std::variant_size_v<Variant>);
  return kNames[value.index()];
}

const StoreRecord& StoreValue::AsRecord() const {
  const auto& record = As<std::shared_ptr<const StoreRecord>>();
  if (!record) throw StoreKindError("a missing record was read");
  return *record;
}

const StoreList& StoreValue::AsList() const {
  const auto& list = As<std::shared_ptr<const StoreList>>();
  if (!list) throw StoreKindError("a missing list was read");
  return *list;
}

const StoreValue& StoreRecord::Field(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) return value;
  }
  throw StoreKindError("the record " + type + " has no field " + std::string(name));
}

StoreValue MakeStoreRecord(std::string type, std::vector<std::pair<std::string, StoreValue>> fields) {
  auto record = std::make_shared<StoreRecord>();
  record->type = std::move(type);
  record->fields = std::move(fields);
  return StoreValue(std::shared_ptr<const StoreRecord>(std::move(record)));
}

const StoreValue* StoreMap::Find(std::string_view key) const {
  const auto it = index_.find(std::string(key));
  // Points into the vector: adding a key or clearing the map can invalidate it.
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void StoreMap::Set(std::string_view key, StoreValue value) {
  std::string name(key);
  if (const auto it = index_.find(name); it != index_.end()) {
    entries_[it->second].second = std::move(value);
    return;
  }
  // The size before the append is the new entry's position: the third key gets 2.
  index_.emplace(name, entries_.size());
  entries_.emplace_back(std::move(name), std::move(value));
}

void StoreMap::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace tessarel
