/*
 * Drives Lifecycle with signals, quit requests, focus and pause, and compares what it reports with
 * an expected list. EventRecorder subscribes to the reports and appends a text for each, so one
 * comparison covers order, repetition and omissions. The signal tests fork, because the end of a
 * process can only be judged from outside it: the child drives its own Lifecycle and the parent
 * reads the result from the exit status.
 */
#include "engine/platform/lifecycle.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/captured_log.h"
#include "engine/storage/child_process.h"

namespace tessarel {
namespace {

using testing::CapturedLog;

// Records every report, with quit listeners on both sides of the save listener to show that saving comes last.
struct EventRecorder {
  // The listeners capture this, so the recorder must not move while the lifecycle can still
  // report.
  explicit EventRecorder(Lifecycle& lifecycle) {
    lifecycle.OnFocus().Add(life, [this](bool focused) { calls.push_back(focused ? "focus gained" : "focus lost"); });
    lifecycle.OnPause().Add(life, [this](bool paused) { calls.push_back(paused ? "paused" : "resumed"); });
    lifecycle.OnQuit().Add(life, [this] { calls.push_back("quit 1"); });
    lifecycle.OnSave().Add(life, [this] { calls.push_back("save"); });
    lifecycle.OnQuit().Add(life, [this] { calls.push_back("quit 2"); });
  }

  std::shared_ptr<int> life = std::make_shared<int>();
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// SIGTERM and SIGINT come from outside while the main loop polls; the quit hooks must run, then the process ends
// normally.
TEST(Lifecycle, SignalsFromOutsideRunTheQuitHooksOnce) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // Nothing is ever written to this pipe; closing it is the message. Without it the parent could
    // send the signal before the handlers are installed, and the default action would end the
    // child.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child is a copy of the whole test runner, so it must leave through _exit and not return
    // into the remaining tests.
    if (pid == 0) {
      Lifecycle lifecycle;
      Lifecycle::InstallSignalHandlers();
      EventRecorder recorder(lifecycle);
      ::close(ready[0]);
      ::close(ready[1]);  // tells the parent that the handlers are in place
      while (!lifecycle.Poll()) ::usleep(1000);
      EXPECT_EQ(recorder.calls, (Calls{"quit 1", "quit 2", "save"}));
      // The quit is already done here; neither another poll nor a second request may add to the
      // three calls.
      lifecycle.Poll();
      lifecycle.RequestQuit("window closed");
      EXPECT_EQ(recorder.calls.size(), 3u) << "the hooks ran twice";
      ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(ready[1]);
    char ignored;
    // A read returns 0 once no write end is open any more. The parent has to close its own copy
    // first, or it would wait here forever.
    ASSERT_EQ(::read(ready[0], &ignored, 1), 0);
    ::close(ready[0]);
    ::kill(pid, signal);
    const int status = testing::WaitFor(pid);
    // A child killed by the signal itself fails WIFEXITED, so this tells a handled signal from the
    // default action.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

TEST(Lifecycle, TheHandlerOnlyNotesTheSignalAndASecondOneEndsTheProcess) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Lifecycle lifecycle;
    Lifecycle::InstallSignalHandlers();
    EventRecorder recorder(lifecycle);
    ::raise(SIGINT);
    // Status 2 means that a hook ran inside the handler, status 3 that the process outlived the
    // second signal. Either one fails the WIFSIGNALED check in the parent.
    if (!recorder.calls.empty() || lifecycle.IsQuitting()) ::_exit(2);  // hooks must wait for the main loop
    ::raise(SIGINT);
    ::_exit(3);
  }
  const int status = testing::WaitFor(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
}

TEST(Lifecycle, ClosingTheWindowRunsTheQuitHooksThenTheSavesOnceAndEndsAllReports) {
  Lifecycle lifecycle;
  EventRecorder recorder(lifecycle);
  CapturedLog log;
  lifecycle.RequestQuit("window closed");
  lifecycle.RequestQuit("window closed");
  lifecycle.ReportFocus(false);
  lifecycle.ReportPause(true);
  EXPECT_EQ(recorder.calls, (Calls{"quit 1", "quit 2", "save"}));
  // Poll answers true after a direct request as well, so a main loop that waits on it ends without
  // any signal.
  EXPECT_TRUE(lifecycle.Poll());
  EXPECT_EQ(log.Find(LogSeverity::Info, "window closed").size(), 1u);
}

TEST(Lifecycle, FocusAndPauseAreSeparateReportsAndOnlyPausingSaves) {
  Lifecycle lifecycle;
  EventRecorder recorder(lifecycle);
  lifecycle.ReportFocus(true);  // already focused: nothing to report
  lifecycle.ReportFocus(false);
  lifecycle.ReportPause(true);
  lifecycle.ReportPause(true);
  lifecycle.ReportPause(false);
  lifecycle.ReportFocus(true);
  // Losing focus is not followed by a save, pausing is, and the repeated pause leaves no second
  // entry.
  EXPECT_EQ(recorder.calls, (Calls{"focus lost", "paused", "save", "resumed", "focus gained"}));
  EXPECT_TRUE(lifecycle.HasFocus());
  EXPECT_FALSE(lifecycle.IsPaused());
}

TEST(Lifecycle, AThrowingQuitListenerDoesNotStopTheSave) {
  Lifecycle lifecycle;
  CapturedLog log;
  // Added ahead of the recorder, so the exception comes before "quit 1" and the remaining quit
  // listeners are shown to run as well as the save.
  lifecycle.OnQuit().Add([] { throw std::runtime_error("profile upload broke"); });
  EventRecorder recorder(lifecycle);
  lifecycle.RequestQuit("test");
  EXPECT_EQ(recorder.calls, (Calls{"quit 1", "quit 2", "save"}));
  EXPECT_EQ(log.Find(LogSeverity::Exception, "profile upload broke").size(), 1u);
}

}  // namespace
}  // namespace tessarel
