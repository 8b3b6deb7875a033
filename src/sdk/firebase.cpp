/*
 * Converts a remote value's stored text at each read, so a malformed text raises its error at the
 * reader and not where the value is made.
 */
#include "sdk/firebase.h"

#include <charconv>

namespace tessarel::sdk {

namespace {

template <class N>
N ReadNumber(const std::string& text) {
  N value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12abc" yields 12 without an error, and
  // only the end check rejects it.
  if (error != std::errc() || end != text.data() + text.size())
    throw SdkError("the remote value \"" + text + "\" is not a number");
  return value;
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
  if (!present_) return false;
  if (text_ == "true" || text_ == "1") return true;
  // A present but empty text is false here, while the number reads throw on it.
  if (text_ == "false" || text_ == "0" || text_.empty()) return false;
  throw SdkError("the remote value \"" + text_ + "\" is not a flag");
}

std::int64_t RemoteConfigValue::LongValue() const { return present_ ? ReadNumber<std::int64_t>(text_) : 0; }

double RemoteConfigValue::DoubleValue() const { return present_ ? ReadNumber<double>(text_) : 0; }

}  // namespace tessarel::sdk
