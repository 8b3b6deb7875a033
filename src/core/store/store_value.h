// The values an encrypted store holds, and how typed values go in and out of them.
//
// A value has one kind: null, bool, Int32, Int64, UInt64, Single, Double, text, date, time span, enumeration value,
// record (a type name and named fields) or list. Kinds never convert into each other: an Int32 is not an Int64, and an
// enumeration value is not an Int32. Records and lists are shared and immutable once stored.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/logging/type_name.h"
#include "core/time/date_time.h"

namespace tessarel {

/// Reading a value as a kind other than the one it holds: a programming error, reported at the call.
class StoreKindError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A member of an enumeration: its type's name and its number.
struct StoreEnum {
  std::string type;
  std::int32_t value = 0;
  bool operator==(const StoreEnum&) const = default;
};

class StoreValue;
struct StoreRecord;
using StoreList = std::vector<StoreValue>;

class StoreValue {
 public:
  using Variant =
      std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t, float, double, std::string,
                   DateTime, TimeSpan, StoreEnum, std::shared_ptr<const StoreRecord>, std::shared_ptr<const StoreList>>;

  StoreValue() = default;
  // The constraint keeps StoreValue itself out (no alternative is made from one), so copying and moving are
  // untouched; clang-tidy 14 only recognises enable_if as such a guard.
  template <class V>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
  requires std::is_constructible_v<Variant, V&&> StoreValue(V&& value) : value_(std::forward<V>(value)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const Variant& variant() const { return value_; }

  /// The held value of kind `A`; throws StoreKindError naming both kinds otherwise.
  template <class A>
  const A& As() const {
    if (const A* v = std::get_if<A>(&value_)) return *v;
    throw StoreKindError(std::string("a value of kind ") + KindName() + " was read as " + KindNameOf(Variant(A{})));
  }

  const StoreRecord& AsRecord() const;
  const StoreList& AsList() const;
  const char* KindName() const { return KindNameOf(value_); }

 private:
  static const char* KindNameOf(const Variant& value);
  Variant value_;
};

/// An object of another subsystem: its type name and its fields in declaration order.
struct StoreRecord {
  std::string type;
  std::vector<std::pair<std::string, StoreValue>> fields;

  /// The field `name`; throws StoreKindError when the record has none.
  const StoreValue& Field(std::string_view name) const;
};

/// Makes a stored record value.
StoreValue MakeStoreRecord(std::string type, std::vector<std::pair<std::string, StoreValue>> fields);

/// A store's map: text keys in insertion order, each holding one value.
class StoreMap {
 public:
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const StoreValue* Find(std::string_view key) const;
  /// Adds `key` at the end, or replaces its value in place.
  void Set(std::string_view key, StoreValue value);
  void Clear();
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<std::string, StoreValue>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

/// How a type `T` is kept in a store: `Encode(const T&) -> StoreValue` and `Decode(const StoreValue&) -> T`, the latter
/// throwing StoreKindError for a value of another kind. Records of other subsystems specialise it, using
/// MakeStoreRecord and StoreValue::AsRecord().
template <class T>
struct StoreCodec;

template <class T>
concept StorePrimitive =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>;

template <StorePrimitive T>
struct StoreCodec<T> {
  static StoreValue Encode(const T& value) { return StoreValue(value); }
  static T Decode(const StoreValue& value) { return value.As<T>(); }
};

template <>
struct StoreCodec<StoreValue> {
  static StoreValue Encode(const StoreValue& value) { return value; }
  static StoreValue Decode(const StoreValue& value) { return value; }
};

template <class T>
struct StoreCodec<std::optional<T>> {
  static StoreValue Encode(const std::optional<T>& value) {
    return value ? StoreCodec<T>::Encode(*value) : StoreValue();
  }
  static std::optional<T> Decode(const StoreValue& value) {
    if (value.IsNull()) return std::nullopt;
    return StoreCodec<T>::Decode(value);
  }
};

template <class T>
struct StoreCodec<std::vector<T>> {
  static StoreValue Encode(const std::vector<T>& items) {
    auto list = std::make_shared<StoreList>();
    list->reserve(items.size());
    for (const auto& item : items) list->push_back(StoreCodec<T>::Encode(item));
    return StoreValue(std::shared_ptr<const StoreList>(std::move(list)));
  }
  static std::vector<T> Decode(const StoreValue& value) {
    std::vector<T> items;
    for (const auto& item : value.AsList()) items.push_back(StoreCodec<T>::Decode(item));
    return items;
  }
};

/// Kinds whose values can be null, so that a stored null reads as itself.
template <class T>
inline constexpr bool kStoreNullable = std::is_same_v<T, StoreValue>;
template <class T>
inline constexpr bool kStoreNullable<std::optional<T>> = true;

/// Enumerations keep their type's simple name, so that they stay distinct from plain integers.
template <class E>
requires std::is_enum_v<E>
struct StoreCodec<E> {
  static StoreValue Encode(E value) { return StoreEnum{SimpleTypeName(typeid(E)), static_cast<std::int32_t>(value)}; }
  static E Decode(const StoreValue& value) {
    const auto& member = value.As<StoreEnum>();
    if (member.type != SimpleTypeName(typeid(E))) {
      throw StoreKindError("a member of " + member.type + " was read as " + SimpleTypeName(typeid(E)));
    }
    return static_cast<E>(member.value);
  }
};

}  // namespace tessarel
