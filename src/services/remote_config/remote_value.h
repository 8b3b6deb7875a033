// Remote values in the cache's form: tagged values that keep their exact kind, and their way into and out of fields.
#pragma once

#include <optional>
#include <string>

#include "core/config/remote_setting.h"
#include "core/store/store_value.h"

namespace tessarel {

/// The asset's own value of a marked field in cache form: an enumeration as a 32-bit integer, a JSON field as its
/// JSON text, any other field as a value of its own kind (an unsigned 32-bit field as an unsigned 64-bit value, the
/// widest kind the store keeps for it).
StoreValue ExtractValue(const Object& asset, const RemoteFieldInfo& field);

/// The text form in which a value is written into a field: numbers in decimal, flags as "true"/"false", an
/// enumeration member as its number. Nothing for null.
std::optional<std::string> ValueText(const StoreValue& value);

/// A short form for log lines: "{0} = {1}".
std::string DescribeValue(const StoreValue& value);

/// Whether `value` holds a kind of integer (any width or sign, an enumeration member included).
bool IsIntegerKind(const StoreValue& value);

}  // namespace tessarel
