// The logger every module, service and bridge writes through.
//
// A line reads "[PREFIX] message", a line break and "[app id]", so that the game's lines can be picked out of a shared
// device log; the formatting variants add one blank after the last bracket. A level is written only when both the
// logger's flags and the global flags hold it; a suppressed line costs one flags query and one mask test.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/format.h"

namespace tessarel {

enum class LogFlags : std::uint32_t { None = 0, Debug = 1, Info = 2, Warning = 4, Error = 8, All = 15 };

constexpr LogFlags operator|(LogFlags a, LogFlags b) {
  return static_cast<LogFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr LogFlags operator&(LogFlags a, LogFlags b) {
  return static_cast<LogFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

/// Asked for the enabled levels at every log call.
using LogFlagsGetter = std::function<LogFlags()>;

/// Writes the lines of one owner. Its creators set the fields; a plain logger has no getter, no levels and no prefix.
class Logger {
 public:
  /// When set, asked at every call; its answer is also kept in `Flags`.
  LogFlagsGetter FlagsGetter;
  /// The enabled levels when there is no getter.
  LogFlags Flags = LogFlags::None;
  /// The owner's name, shown in capitals; a blank prefix shows nothing.
  std::string Prefix;

  void Debug(std::string_view message) { WritePlain(LogFlags::Debug, message); }
  void Info(std::string_view message) { WritePlain(LogFlags::Info, message); }
  void Warning(std::string_view message) { WritePlain(LogFlags::Warning, message); }
  void Error(std::string_view message) { WritePlain(LogFlags::Error, message); }

  /// The same with `format`'s "{0}", "{1}"... filled with the values. There is no formatting variant of Warning.
  template <class... Args>
  requires(sizeof...(Args) > 0) void Debug(std::string_view format, const Args&... values) {
    WriteFormatted(LogFlags::Debug, format, values...);
  }
  template <class... Args>
  requires(sizeof...(Args) > 0) void Info(std::string_view format, const Args&... values) {
    WriteFormatted(LogFlags::Info, format, values...);
  }
  template <class... Args>
  requires(sizeof...(Args) > 0) void Error(std::string_view format, const Args&... values) {
    WriteFormatted(LogFlags::Error, format, values...);
  }

 private:
  bool Enabled(LogFlags level);
  void WritePlain(LogFlags level, std::string_view message);
  void WriteFormattedLine(LogFlags level, std::string_view format, std::span<const FormatArg> values);

  template <class... Args>
  void WriteFormatted(LogFlags level, std::string_view format, const Args&... values) {
    if (!Enabled(level)) return;
    const std::array<FormatArg, sizeof...(Args)> args{FormatArg(values)...};
    WriteFormattedLine(level, format, args);
  }

  std::string GetLogString(std::string_view message) const;
  std::string GetLogStringFormatted(std::string_view format, std::span<const FormatArg> values) const;
};

/// The process-wide table of loggers, one per prefix, kept for the life of the process.
class Logging {
 public:
  /// The logger registered under `prefix`; made with all levels and `flagsGetter` when there is none yet. An existing
  /// logger is returned unchanged: a getter passed later is ignored. The reference stays valid for the whole run.
  static Logger& GetLogger(std::string_view prefix, LogFlagsGetter flagsGetter = {});

  /// Masks every logger. All levels at start; nothing in the game changes it.
  static LogFlags GlobalFlags();
  static void SetGlobalFlags(LogFlags flags);
};

}  // namespace tessarel
