// Logging helpers for any object: its logger is the one registered under its run-time type's simple name.
#pragma once

#include <exception>
#include <string_view>
#include <typeinfo>

#include "core/logging/logger.h"
#include "core/logging/type_name.h"
#include "engine/platform/log.h"

namespace tessarel::Extensions {

/// The logger of `src`'s run-time type; `flagsGetter` is used only when that logger is made now.
template <class T>
Logger& GetLogger(const T& src, LogFlagsGetter flagsGetter = {}) {
  return Logging::GetLogger(SimpleTypeName(typeid(src)), std::move(flagsGetter));
}

template <class T>
void Debug(const T& src, std::string_view message) {
  GetLogger(src).Debug(message);
}
template <class T>
void Info(const T& src, std::string_view message) {
  GetLogger(src).Info(message);
}
template <class T>
void Warning(const T& src, std::string_view message) {
  GetLogger(src).Warning(message);
}
template <class T>
void Error(const T& src, std::string_view message) {
  GetLogger(src).Error(message);
}

/// Hands the exception to the log as it is: no prefix, no suffix, no level check.
inline void Log(const std::exception& exception) { Log(LogSeverity::Exception, exception.what()); }

}  // namespace tessarel::Extensions
