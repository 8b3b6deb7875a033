/*
 * Filters, decorates and writes log lines, and keeps the table of loggers by prefix. Plain
 * messages are checked and written in WritePlain; formatted ones arrive at WriteFormattedLine
 * already checked by the header's template. The table is guarded by a mutex and the global mask is
 * atomic, while a logger's own fields have no lock.
 */
#include "core/logging/logger.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

// std::less<> lets a string_view be looked up without building a string. Entries are never
// removed, which keeps handed-out references valid.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
};

Registry& Loggers() {
  static Registry registry;
  return registry;
}

std::atomic<LogFlags>& Global() {
  static std::atomic<LogFlags> flags{LogFlags::All};
  return flags;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

// "Audio" gives "[AUDIO] "; an empty or all-whitespace prefix gives no brackets at all.
std::string PrefixPart(std::string_view prefix) {
  if (IsBlank(prefix)) return {};
  std::string text = "[";
  // Prefixes are type names; upper-casing ASCII only keeps the result the same on every device.
  for (char c : prefix) text.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  text.append("] ");
  return text;
}

// The application identifier is fixed when the game is built.
std::string_view Suffix() {
  static const std::string suffix = [] {
    std::string text = "\n[";
    text.append(TESSAREL_APP_ID).push_back(']');
    return text;
  }();
  return suffix;
}

// Debug lines share the Info severity, as does any combination of flags, since only exact matches
// are tested.
LogSeverity SeverityOf(LogFlags level) {
  if (level == LogFlags::Warning) return LogSeverity::Warning;
  if (level == LogFlags::Error) return LogSeverity::Error;
  return LogSeverity::Info;
}

}  // namespace

bool Logger::Enabled(LogFlags level) {
  if (FlagsGetter) Flags = FlagsGetter();
  // A level must be in both masks: with Flags at Info|Error (10) and global All (15), Warning (4)
  // gives 10 & 15 & 4 = 0 and is dropped.
  return (Flags & Logging::GlobalFlags() & level) != LogFlags::None;
}

void Logger::WritePlain(LogFlags level, std::string_view message) {
  if (!Enabled(level)) return;
  Log(SeverityOf(level), GetLogString(message));
}

// Does not call Enabled: WriteFormatted did so before building the arguments, and a second call
// would query the getter twice.
void Logger::WriteFormattedLine(LogFlags level, std::string_view format, std::span<const FormatArg> values) {
  Log(SeverityOf(level), GetLogStringFormatted(format, values));
}

std::string Logger::GetLogString(std::string_view message) const {
  std::string line = PrefixPart(Prefix);
  line.append(message).append(Suffix());
  return line;
}

std::string Logger::GetLogStringFormatted(std::string_view format, std::span<const FormatArg> values) const {
  std::string message;
  try {
    message = FormatComposite(format, values);
  } catch (const FormatError& error) {
    // A broken format text is the caller's bug; the line still says what it was meant to say.
    message = std::string(format) + " (format error: " + error.what() + ")";
  }
  std::string line = PrefixPart(Prefix);
  line.append(message).append(Suffix()).push_back(' ');
  return line;
}

Logger& Logging::GetLogger(std::string_view prefix, LogFlagsGetter flagsGetter) {
  auto& registry = Loggers();
  // Held over both lookup and insertion, so two threads asking for the same new prefix get one
  // logger.
  std::lock_guard lock(registry.mutex);
  if (const auto it = registry.loggers.find(prefix); it != registry.loggers.end()) return *it->second;
  auto logger = std::make_unique<Logger>();
  logger->Prefix = std::string(prefix);
  logger->FlagsGetter = std::move(flagsGetter);
  logger->Flags = LogFlags::All;
  // Taken before the move below empties the unique_ptr; the Logger itself stays where it is on the
  // heap.
  Logger& result = *logger;
  registry.loggers.emplace(std::string(prefix), std::move(logger));
  return result;
}

// Relaxed order is enough because no other data is published through the flags.
LogFlags Logging::GlobalFlags() { return Global().load(std::memory_order_relaxed); }

void Logging::SetGlobalFlags(LogFlags flags) { Global().store(flags, std::memory_order_relaxed); }

}  // namespace tessarel
