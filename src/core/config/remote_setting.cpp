/*
 * Keeps the marked fields under their type's name and gathers them along the chain of base types,
 * and holds the text helpers that the header's templates call. RemoteField fills the registry
 * while a type is being described, so a type's marks are found only after that.
 */
#include "core/config/remote_setting.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

namespace tessarel {

namespace {

std::map<std::string, std::vector<std::unique_ptr<RemoteFieldInfo>>, std::less<>>& Marked() {
  static std::map<std::string, std::vector<std::unique_ptr<RemoteFieldInfo>>, std::less<>> marked;
  return marked;
}

}  // namespace

namespace detail {

void AddRemoteField(const std::string& typeName, RemoteFieldInfo info) {
  // Each entry has its own allocation, so pointers given out by RemoteFieldsOf stay valid when the
  // vector grows.
  Marked()[typeName].push_back(std::make_unique<RemoteFieldInfo>(std::move(info)));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

std::string ShortestDouble(double value) { return fmt::format("{}", value); }

std::string JsonQuote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative and get escaped, but are copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20)
          quoted += fmt::format("\\u{:04x}", static_cast<int>(c));
        else
          quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace detail

std::vector<const RemoteFieldInfo*> RemoteFieldsOf(const TypeInfo& type) {
  std::vector<const RemoteFieldInfo*> fields;
  if (type.base) fields = RemoteFieldsOf(*type.base);
  if (const auto it = Marked().find(type.name); it != Marked().end())
    for (const auto& info : it->second) fields.push_back(info.get());
  return fields;
}

}  // namespace tessarel
