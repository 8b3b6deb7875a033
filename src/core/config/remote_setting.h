// Marking configuration fields whose values the remote-configuration service may replace.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/fields.h"

namespace tessarel {

/// How remote text becomes a field's value.
enum class RemoteParser : std::int32_t {
  /// As it comes: a number, a flag or a text; an enumeration takes the member with that number.
  None = 0,
  /// JSON text read into the field's type; the field's default is sent as JSON.
  JSON = 1,
};

/// The mark of a remote-configurable field: its remote key (empty: the asset's type name, "_" and the field name),
/// whether its authored value is the key's default even when one is already known, and its parser.
struct RemoteSetting {
  std::string Name;
  bool UseAsDefault = false;
  RemoteParser ParserType = RemoteParser::None;
};

/// The kind of a marked field's value, so that remote values and cached ones keep their exact kind.
enum class RemoteKind : std::int32_t { Bool, Int32, Int64, UInt32, UInt64, Float, Double, Text, Enum, Other };

template <class F>
constexpr RemoteKind RemoteKindOf() {
  if constexpr (std::is_same_v<F, bool>)
    return RemoteKind::Bool;
  else if constexpr (std::is_enum_v<F>)
    return RemoteKind::Enum;
  else if constexpr (std::is_integral_v<F> && std::is_signed_v<F> && sizeof(F) <= 4)
    return RemoteKind::Int32;
  else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>)
    return RemoteKind::Int64;
  else if constexpr (std::is_integral_v<F> && sizeof(F) <= 4)
    return RemoteKind::UInt32;
  else if constexpr (std::is_integral_v<F>)
    return RemoteKind::UInt64;
  else if constexpr (std::is_same_v<F, float>)
    return RemoteKind::Float;
  else if constexpr (std::is_floating_point_v<F>)
    return RemoteKind::Double;
  else if constexpr (std::is_same_v<F, std::string>)
    return RemoteKind::Text;
  else
    return RemoteKind::Other;
}

/// One marked field of a configuration type, as the remote-configuration module sees it.
struct RemoteFieldInfo {
  std::string field;
  RemoteSetting setting;
  RemoteKind kind = RemoteKind::Other;
  /// The key under which its value is cached and asked for.
  std::string cacheId;
  /// The field's current value in text form: an enumeration as its number, a JSON field as JSON, empty text as "".
  std::function<std::string(const Object& asset)> text;
  /// Writes remote text into the field. On text that does not parse the field keeps its value and the reason is given.
  std::function<std::optional<std::string>(Object& asset, std::string_view text)> apply;
};

/// The marked fields of a type and of its bases, bases first.
std::vector<const RemoteFieldInfo*> RemoteFieldsOf(const TypeInfo& type);

namespace detail {

void AddRemoteField(const std::string& typeName, RemoteFieldInfo info);
std::string JsonQuote(std::string_view text);
std::string ShortestDouble(double value);
bool IsBlank(std::string_view text);

}  // namespace detail

/// How a field kind is written as text, plainly or as JSON. Specialise beside a new kind that a remote field uses.
template <class F, class = void>
struct RemoteText;

template <>
struct RemoteText<bool> {
  static std::string Plain(bool value) { return value ? "true" : "false"; }
  static std::string Json(bool value) { return Plain(value); }
};

template <class F>
struct RemoteText<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
  static std::string Plain(F value) { return std::to_string(value); }
  static std::string Json(F value) { return Plain(value); }
};

template <class F>
struct RemoteText<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string Plain(F value) { return detail::ShortestDouble(static_cast<double>(value)); }
  static std::string Json(F value) { return Plain(value); }
};

template <class F>
struct RemoteText<F, std::enable_if_t<std::is_enum_v<F>>> {
  static std::string Plain(F value) { return std::to_string(static_cast<long long>(value)); }
  static std::string Json(F value) { return Plain(value); }
};

template <>
struct RemoteText<std::string> {
  static std::string Plain(const std::string& value) { return value; }
  static std::string Json(const std::string& value) { return detail::JsonQuote(value); }
};

template <class T>
struct RemoteText<std::vector<T>> {
  static std::string Json(const std::vector<T>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + RemoteText<T>::Json(values[i]);
    return text + "]";
  }
  static std::string Plain(const std::vector<T>& values) { return Json(values); }
};

/// An absent value travels as JSON "null".
template <class T>
struct RemoteText<std::optional<T>> {
  static std::string Json(const std::optional<T>& value) { return value ? RemoteText<T>::Json(*value) : "null"; }
  static std::string Plain(const std::optional<T>& value) { return value ? RemoteText<T>::Plain(*value) : ""; }
};

namespace detail {

/// Reads remote text into a copy of the field, so that text that does not parse leaves the field as it was.
template <class F>
std::optional<std::string> ApplyRemoteText(F& field, std::string_view text, RemoteParser parser,
                                           const std::string& key) {
  F value = field;
  try {
    if (parser == RemoteParser::JSON && IsBlank(text)) return "empty text";
    const Data data = parser == RemoteParser::JSON ? ParseYaml(text, key) : Data::Scalar(std::string(text));
    if constexpr (std::is_enum_v<F>) {
      // Remote values name an enumeration member by its number.
      value = static_cast<F>(data.AsInt());
    } else {
      FieldReader<F>::Read(data, value, nullptr);
    }
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  field = std::move(value);
  return std::nullopt;
}

}  // namespace detail

/// Describes a field as Type<T>::Field does and marks it as remote-configurable:
///
///   static void Describe(Type<GameConfig>& type) {
///     RemoteField(type, "AutoSave", &GameConfig::AutoSave, {"Profile_Save_Enabled"});
///   }
///
/// The engine's description carries the resolved key in FieldOptions::remoteKey.
template <class T, class C, class F>
Type<T>& RemoteField(Type<T>& type, std::string name, F C::*member, RemoteSetting setting,
                     std::string description = {}) {
  const std::string& typeName = type.info().name;
  std::string cacheId = detail::IsBlank(setting.Name) ? typeName + "_" + name : setting.Name;
  type.Field(name, member, FieldOptions{cacheId, std::move(description)});

  const RemoteParser parser = setting.ParserType;
  RemoteFieldInfo info{name, std::move(setting), RemoteKindOf<F>(), cacheId, {}, {}};
  info.text = [member, parser](const Object& asset) {
    const F& value = static_cast<const C&>(asset).*member;
    return parser == RemoteParser::JSON ? RemoteText<F>::Json(value) : RemoteText<F>::Plain(value);
  };
  info.apply = [member, parser, cacheId](Object& asset, std::string_view text) {
    return detail::ApplyRemoteText(static_cast<C&>(asset).*member, text, parser, cacheId);
  };
  detail::AddRemoteField(typeName, std::move(info));
  return type;
}

}  // namespace tessarel
