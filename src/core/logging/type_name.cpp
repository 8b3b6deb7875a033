#include "core/logging/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tessarel {
namespace {

// The demangler's buffer comes from malloc; this deleter is the one owner it has.
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }  // NOLINT(cppcoreguidelines-owning-memory)
};

std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, FreeDeleter> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string SimpleTypeName(const std::type_info& type) {
  const std::string full = Demangled(type);
  // Drop template arguments, then keep what follows the last scope separator.
  std::string outer;
  int depth = 0;
  for (char c : full) {
    if (c == '<') ++depth;
    if (depth == 0) outer.push_back(c);
    if (c == '>' && depth > 0) --depth;
  }
  const auto scope = outer.rfind("::");
  return scope == std::string::npos ? outer : outer.substr(scope + 2);
}

}  // namespace tessarel
