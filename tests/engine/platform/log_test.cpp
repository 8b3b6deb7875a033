/*
 * Checks that log messages reach the listeners in order and with their severity until a listener
 * is removed, even when listeners throw, log or remove one another during a message. CapturedLog
 * is the bystander that must receive each outside message exactly once.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/captured_log.h"

namespace tessarel {
namespace {

using testing::CapturedLog;

TEST(Log, ListenersReceiveEveryMessageWithItsSeverityUntilRemoved) {
  CapturedLog log;
  std::vector<std::string> seen;
  {
    const ScopedLogListener listener([&](LogSeverity, std::string_view text) { seen.emplace_back(text); });
    Log(LogSeverity::Info, "started");
    Log(LogSeverity::Warning, "slow");
    LogException("Loading the map", std::runtime_error("no such file"));
  }
  Log(LogSeverity::Error, "after");
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "slow", "Loading the map: no such file"}));
  // This listener outlives the inner block, so it holds one line more than seen: index 2 is the
  // exception and index 3 the message logged after the removal.
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[2].severity, LogSeverity::Exception);
  EXPECT_EQ(log.lines()[3].severity, LogSeverity::Error);
}

// Logging is called from catch blocks, so it must not throw, loop or call a listener whose owner is gone.
TEST(Log, AMisbehavingListenerHarmsNeitherTheCallerNorTheOthers) {
  const ScopedLogListener thrower([](LogSeverity, std::string_view) { throw std::runtime_error("listener broke"); });
  int self_removing = 0;
  int calls = 0;
  // The lambda takes self_removing by reference, because the id is known only after this call
  // returns; it is set before the first message arrives.
  self_removing = AddLogListener([&](LogSeverity, std::string_view) {
    ++calls;
    Log(LogSeverity::Info, "logged from inside a listener");  // must not come back here
    RemoveLogListener(self_removing);
  });
  auto removed_early = std::make_unique<int>(0);
  int removed_early_id = 0;
  // Added before its target, so that the removal can happen while the first message is still being
  // handed out; the target must be skipped even then.
  const ScopedLogListener remover([&](LogSeverity, std::string_view) { RemoveLogListener(removed_early_id); });
  removed_early_id = AddLogListener([&](LogSeverity, std::string_view) { ++*removed_early; });
  CapturedLog log;
  Log(LogSeverity::Warning, "first");
  Log(LogSeverity::Warning, "second");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(*removed_early, 0) << "called after another listener removed it";
  // The message logged inside the listener and the exception thrown by the first one reach nobody,
  // so two lines remain.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "first");
  EXPECT_EQ(log.lines()[1].text, "second");
}

}  // namespace
}  // namespace tessarel
