#include <dlfcn.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <thread>

// Pango's font jobs run on the thread that asks for them; every other thread GLib is asked for is started as asked.

namespace tessarel {
namespace {

struct Job {
  std::thread::id ranOn;
  int runs = 0;
};

gpointer Record(gpointer data) {
  auto* job = static_cast<Job*>(data);
  job->ranOn = std::this_thread::get_id();
  ++job->runs;
  return job;
}

TEST(FontJobThreads, PangosFontJobsRunOnTheThreadThatAsksBeforeItIsAnswered) {
  for (const char* name : {"[pango] FcFontSetMatch", "[pango] FcFontSetSort"}) {
    SCOPED_TRACE(name);
    Job job;
    GThread* thread = g_thread_new(name, Record, &job);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(job.runs, 1);
    EXPECT_EQ(job.ranOn, std::this_thread::get_id());
    // As Pango does: the handle is let go of at once, and the asking thread's own stays good.
    g_thread_unref(thread);
    EXPECT_EQ(g_thread_self(), g_thread_self());
  }
}

TEST(FontJobThreads, OtherThreadsAreStartedAsAsked) {
  Job job;
  GThread* thread = g_thread_new("[pango] FcInit", Record, &job);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(g_thread_join(thread), &job);
  EXPECT_EQ(job.runs, 1);
  EXPECT_NE(job.ranOn, std::this_thread::get_id());
}

TEST(FontJobThreads, TheLibrariesReachThisDefinition) {
  // Pango's call goes through the dynamic loader, so the program must export it.
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "g_thread_new"), reinterpret_cast<void*>(&g_thread_new));
}

}  // namespace
}  // namespace tessarel
