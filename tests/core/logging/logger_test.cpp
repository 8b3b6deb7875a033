/*
 * Checks how a Logger filters, decorates and formats its lines, how Logging hands out shared
 * loggers, and how Extensions picks a logger from an object's type. A LogCapture in the tests
 * collects what reaches the log, so they compare severities and complete texts. A line passes only
 * if both the logger's own flags and the global flags allow its level. The global flags are shared
 * by all loggers, so a test that changes them has to put them back.
 */
#include "core/logging/logger.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/log_capture.h"
#include "core/logging/extensions.h"

namespace tessarel {
namespace {

using testing::LogCapture;

const std::string kSuffix = std::string("\n[") + TESSAREL_APP_ID + "]";

// Sets no FlagsGetter, so the flags given here stay in force until a test changes them.
Logger MakeLogger(LogFlags flags, std::string prefix = "Pellory") {
  Logger logger;
  logger.Flags = flags;
  logger.Prefix = std::move(prefix);
  return logger;
}

void LogAllLevels(Logger& logger) {
  logger.Debug("d");
  logger.Info("i");
  logger.Warning("w");
  logger.Error("e");
}

TEST(Logger, WritesTheOwnerInCapitalsAndTheAppId) {
  LogCapture log;
  Logger logger = MakeLogger(LogFlags::All);
  logger.Info("Initializing...");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].second, "[PELLORY] Initializing..." + kSuffix);
}

// Debug and Info both arrive with the severity Info, so only the letter in the text tells them
// apart.
TEST(Logger, WritesOnlyEnabledLevelsWithTheirSeverity) {
  struct Case {
    LogFlags flags;
    std::vector<std::pair<LogSeverity, std::string>> expected;
  };
  const Case cases[] = {
      {LogFlags::Error, {{LogSeverity::Error, "e"}}},
      {LogFlags::None, {}},
      {LogFlags::Debug | LogFlags::Warning, {{LogSeverity::Info, "d"}, {LogSeverity::Warning, "w"}}},
      {LogFlags::All,
       {{LogSeverity::Info, "d"}, {LogSeverity::Info, "i"}, {LogSeverity::Warning, "w"}, {LogSeverity::Error, "e"}}},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Logger logger = MakeLogger(c.flags, "");
    LogAllLevels(logger);
    // Stops here on a wrong count, since the loop below indexes both lists by the expected size.
    ASSERT_EQ(log.entries.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(log.entries[i].first, c.expected[i].first);
      EXPECT_EQ(log.entries[i].second, c.expected[i].second + kSuffix);
    }
  }
}

// The getter is asked at each call and its answer replaces Flags. The logger starts with None, yet
// "one" passes because the answer is Info; "two" is dropped once the answer is Error.
TEST(Logger, FollowsItsGetterAtEveryCallAndKeepsTheLastAnswer) {
  LogCapture log;
  LogFlags answer = LogFlags::Info;
  Logger logger = MakeLogger(LogFlags::None);
  logger.FlagsGetter = [&answer] { return answer; };
  logger.Info("one");
  answer = LogFlags::Error;
  logger.Info("two");
  EXPECT_EQ(logger.Flags, LogFlags::Error);
  EXPECT_EQ(log.entries.size(), 1u);
}

TEST(Logger, GlobalFlagsMaskEveryLogger) {
  LogCapture log;
  Logging::SetGlobalFlags(LogFlags::Warning);
  Logger logger = MakeLogger(LogFlags::All);
  LogAllLevels(logger);
  // Restored before the first ASSERT, which would leave the function on failure and keep the mask
  // on for later tests.
  Logging::SetGlobalFlags(LogFlags::All);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].first, LogSeverity::Warning);
}

// A prefix of blanks alone counts as empty, so no brackets are written.
TEST(Logger, BlankPrefixStartsWithTheMessage) {
  LogCapture log;
  Logger logger = MakeLogger(LogFlags::All, "   ");
  logger.Error("plain");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].second, "plain" + kSuffix);
}

// Calls with values add a blank after the app id, which the plain calls above do not.
TEST(Logger, FormattingVariantsFillValuesAndEndWithOneBlank) {
  LogCapture log;
  Logger logger = MakeLogger(LogFlags::All, "Garvik");
  logger.Info("Revenue {0} after {1} ads, first {2}", 7.0, 3, true);
  logger.Debug("{0:D2}", 4);
  logger.Error("{0}", "x");
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[0].second, "[GARVIK] Revenue 7 after 3 ads, first True" + kSuffix + " ");
  EXPECT_EQ(log.entries[1].second, "[GARVIK] 04" + kSuffix + " ");
  EXPECT_EQ(log.entries[2].first, LogSeverity::Error);
}

TEST(Logger, ABrokenFormatStillWritesTheLine) {
  LogCapture log;
  Logger logger = MakeLogger(LogFlags::All, "");
  logger.Info("value {1}", 5);
  ASSERT_EQ(log.entries.size(), 1u);
  // A result of 0 from rfind with position 0 means that the text starts with the raw format,
  // followed by the error note.
  EXPECT_EQ(log.entries[0].second.rfind("value {1} (format error", 0), 0u);
}

TEST(Logger, SuppressedFormattedLineIsNotBuilt) {
  LogCapture log;
  Logger logger = MakeLogger(LogFlags::Error, "");
  logger.Info("{1}", 1);  // a bad format is never looked at while the level is off
  EXPECT_TRUE(log.entries.empty());
}

// Flags is still All after registration, so the getter is not asked until something is logged. The
// Info line is then dropped because the first getter answers Error; the second one would have let
// it through.
TEST(Logging, RegistersOneLoggerPerPrefixAndKeepsTheFirstGetter) {
  Logger& first = Logging::GetLogger("Sorvane", [] { return LogFlags::Error; });
  Logger& again = Logging::GetLogger("Sorvane", [] { return LogFlags::All; });
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(first.Prefix, "Sorvane");
  EXPECT_EQ(first.Flags, LogFlags::All);
  LogCapture log;
  again.Info("hidden");
  EXPECT_TRUE(log.entries.empty());
}

}  // namespace

namespace one {
// The virtual destructor makes the type polymorphic, so a Fancy held through a Widget pointer is
// still recognised as Fancy.
struct Widget {
  virtual ~Widget() = default;
};
struct Fancy : Widget {};
}  // namespace one
namespace two {
struct Widget {};
}  // namespace two

namespace {

// The namespace is not part of the key, so the two unrelated Widget types share one logger.
TEST(LoggingExtensions, KeyLoggersBySimpleRunTimeTypeName) {
  LogCapture log;
  one::Widget a;
  two::Widget b;
  EXPECT_EQ(&Extensions::GetLogger(a), &Extensions::GetLogger(b));
  EXPECT_EQ(Extensions::GetLogger(a).Prefix, "Widget");
  std::unique_ptr<one::Widget> fancy = std::make_unique<one::Fancy>();
  Extensions::Warning(*fancy, "careful");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].second, "[FANCY] careful" + kSuffix);
}

// The entry is the bare exception text, with neither a prefix nor the app id, under a severity of
// its own.
TEST(LoggingExtensions, LogHandsTheExceptionOverAsItIs) {
  LogCapture log;
  Extensions::Log(std::runtime_error("boom"));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0], std::make_pair(LogSeverity::Exception, std::string("boom")));
}

}  // namespace
}  // namespace tessarel
