#include "core/singletons/singleton_behaviour.h"

#include "engine/platform/log.h"

namespace tessarel::detail {

void WarnDestroyedSingleton(std::string_view typeName) {
  Log(LogSeverity::Warning, std::string(typeName) + " has already destroyed, returning null.");
}

}  // namespace tessarel::detail
