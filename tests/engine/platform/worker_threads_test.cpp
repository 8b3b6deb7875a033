#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/platform/worker_threads.h"

namespace tessarel {
namespace {

// No thread starts before the first job, no more start than asked however many jobs come, the same threads take job
// after job, and every job handed in is done by the time the workers are gone.
TEST(WorkerThreads, AFewKeptThreadsDoEveryJobHandedToThem) {
  std::atomic<int> done{0};
  std::mutex mutex;
  std::set<std::thread::id> seen;
  {
    WorkerThreads workers(2);
    EXPECT_EQ(workers.Started(), 0u);
    for (int i = 0; i < 200; ++i) {
      workers.Post([&] {
        {
          const std::lock_guard lock(mutex);
          seen.insert(std::this_thread::get_id());
        }
        ++done;
      });
    }
    EXPECT_EQ(workers.Started(), 2u);
  }
  EXPECT_EQ(done, 200);
  EXPECT_LE(seen.size(), 2u);
  EXPECT_EQ(seen.count(std::this_thread::get_id()), 0u);
}

// A job waiting on another does not hold the other threads up.
TEST(WorkerThreads, JobsRunSideBySide) {
  WorkerThreads workers(2);
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  bool finished = false;
  workers.Post([&] {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return released; });
    finished = true;
    changed.notify_all();
  });
  workers.Post([&] {
    const std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  });
  std::unique_lock lock(mutex);
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }));
}

}  // namespace
}  // namespace tessarel
