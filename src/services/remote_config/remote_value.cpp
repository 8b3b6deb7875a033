/*
 * Converts configuration fields to tagged store values and back to text. ExtractValue picks the
 * value's type from the field's kind, and ValueText turns any scalar back into the text a field
 * accepts. DescribeValue reuses that text for logs, so values without a text form all appear as
 * "null".
 */
#include "services/remote_config/remote_value.h"

#include <charconv>

namespace tessarel {

namespace {

template <class N>
N Parse(const std::string& text) {
  // Zero comes back when no number leads the text or an integer overflows N. Trailing characters
  // are ignored: "12ab" gives 12.
  N value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

StoreValue ExtractValue(const Object& asset, const RemoteFieldInfo& field) {
  const std::string text = field.text(asset);
  // Tested before the kind, so a JSON field keeps its whole text whatever kind it has.
  if (field.setting.ParserType == RemoteParser::JSON) return text;
  switch (field.kind) {
    case RemoteKind::Bool:
      return text == "true";
    case RemoteKind::Int32:
    case RemoteKind::Enum:
      return Parse<std::int32_t>(text);
    case RemoteKind::Int64:
      return Parse<std::int64_t>(text);
    case RemoteKind::UInt32:
    case RemoteKind::UInt64:
      return Parse<std::uint64_t>(text);
    case RemoteKind::Float:
      return Parse<float>(text);
    case RemoteKind::Double:
      return Parse<double>(text);
    case RemoteKind::Text:
    case RemoteKind::Other:
      break;
  }
  return text;
}

std::optional<std::string> ValueText(const StoreValue& value) {
  return std::visit(
      [](const auto& v) -> std::optional<std::string> {
        using V = std::decay_t<decltype(v)>;
        // Must come before the integral branch: bool is an integral type too, and true would
        // otherwise become "1".
        if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_integral_v<V>) {
          return std::to_string(v);
        } else if constexpr (std::is_floating_point_v<V>) {
          return detail::ShortestDouble(static_cast<double>(v));
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, StoreEnum>) {
          return std::to_string(v.value);
        } else {
          return std::nullopt;  // no value, a time, a record or a list
        }
      },
      value.variant());
}

std::string DescribeValue(const StoreValue& value) { return ValueText(value).value_or("null"); }

bool IsIntegerKind(const StoreValue& value) {
  return std::visit(
      [](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        return (std::is_integral_v<V> && !std::is_same_v<V, bool>) || std::is_same_v<V, StoreEnum>;
      },
      value.variant());
}

}  // namespace tessarel
