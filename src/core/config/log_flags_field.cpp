/*
 * Turns configuration text into log flags, taking a single level or joining the levels of a list.
 * Anything that is neither a known name nor a number in range throws, and the output is assigned
 * only after the whole value was read, so a bad list item leaves it unchanged.
 */
#include "core/config/log_flags_field.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace tessarel {

namespace {

constexpr std::array<std::pair<std::string_view, LogFlags>, 6> kNames{{{"None", LogFlags::None},
                                                                       {"Debug", LogFlags::Debug},
                                                                       {"Info", LogFlags::Info},
                                                                       {"Warning", LogFlags::Warning},
                                                                       {"Error", LogFlags::Error},
                                                                       {"All", LogFlags::All}}};

LogFlags ReadOne(const Data& data) {
  const std::string& text = data.Text();
  // The first character alone decides: "4" is read as a number, while "-1" is looked up as a name
  // and refused there.
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
    const long long bits = data.AsInt();
    if (bits < 0 || bits > static_cast<long long>(LogFlags::All))
      throw DataError(data.place(), "log levels are 0 to 15");
    return static_cast<LogFlags>(bits);
  }
  // The match is exact, so "error" is not found and throws with a suggestion from the names.
  for (const auto& [name, flags] : kNames)
    if (name == text) return flags;
  std::vector<std::string> names;
  names.reserve(kNames.size());
  for (const auto& [name, flags] : kNames) names.emplace_back(name);
  throw DataError(data.place(), "'" + text + "' is not a log level", NearestName(text, names));
}

}  // namespace

void FieldReader<LogFlags>::Read(const Data& data, LogFlags& out, BuildContext*) {
  if (!data.IsList()) {
    out = ReadOne(data);
    return;
  }
  // An empty list therefore gives None.
  LogFlags flags = LogFlags::None;
  for (const Data& item : data.Items()) flags = flags | ReadOne(item);
  out = flags;
}

}  // namespace tessarel
