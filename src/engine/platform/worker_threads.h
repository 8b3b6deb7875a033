// Threads kept for work handed off the game's thread: starting a thread costs the system a new stack, and each
// thread's kept scratch memory would be mapped and faulted in anew, on the very frame that wants the work done.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessarel {

/// A fixed number of threads that run the jobs handed to them, oldest first. The threads start with the first job, so
/// a process that never hands one starts none, and are joined when this is destroyed, after the jobs already handed.
/// Post may be called from any thread. A job must not throw (a std::packaged_task carries a result or an error back).
class WorkerThreads {
 public:
  explicit WorkerThreads(unsigned count);
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  /// Hands `job` to the next free thread. Throws std::system_error when no thread could be started at all.
  void Post(std::function<void()> job);
  /// The threads asked for.
  unsigned Count() const { return count_; }
  /// The threads started so far.
  unsigned Started() const;

 private:
  void Run();
  const unsigned count_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tessarel
