/*
 * Runs posted jobs from one queue on up to count_ threads. Post() starts at most one thread per
 * call until that number is reached, and each thread stays in Run(). mutex_ guards the queue, the
 * thread list and the stop flag.
 */
#include "engine/platform/worker_threads.h"

#include <system_error>

namespace tessarel {

WorkerThreads::WorkerThreads(unsigned count) : count_(count) {}

WorkerThreads::~WorkerThreads() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without the lock, which the workers need to finish the queue.
  for (std::thread& thread : threads_) thread.join();
}

void WorkerThreads::Post(std::function<void()> job) {
  const std::lock_guard lock(mutex_);
  if (threads_.size() < count_) {
    try {
      threads_.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
      // The threads already there take the job; with none there is nobody to take it.
      if (threads_.empty()) throw;
    }
  }
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

unsigned WorkerThreads::Started() const {
  const std::lock_guard lock(mutex_);
  return unsigned(threads_.size());
}

void WorkerThreads::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopping alone does not end a thread: it leaves once the queue is empty, so jobs already
    // posted still run.
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Released while the job runs, so other workers can take jobs and Post() need not wait for it.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace tessarel
