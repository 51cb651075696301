/*
 * Passes file writes from the owning thread to one background thread and brings their reports
 * back. Write queues a job and wakes Run, which does the disk work without the lock and puts the
 * report in finished_; Deliver later calls it on the owner's thread. The mutex guards the queue,
 * the flags and the finished reports.
 */
#include "platform/services/FileWriter.h"

#include "platform/services/AtomicFile.h"

namespace platform {

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // The thread wrote everything before it stopped; no one is left to tell.
}

void FileWriter::Write(std::filesystem::path path, std::string content, Done done) {
  {
    std::lock_guard lock(mutex_);
    bool replaced = false;
    for (Job& job : queue_) {
      if (job.path != path) continue;
      // Not started yet: the newer content supersedes it.
      job.content = std::move(content);
      // The waiting job keeps its place in the queue, and its earlier report is dropped along with
      // the earlier content.
      job.done = std::move(done);
      replaced = true;
      break;
    }
    if (!replaced) queue_.push_back({std::move(path), std::move(content), std::move(done)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing is left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // The job has left the queue but is not written yet; busy_ keeps Flush and pending counting
    // it.
    busy_ = true;
    lock.unlock();
    Result result;
    result.ok = AtomicFile::Write(job.path, job.content, &result.error, &result.errorNumber);
    lock.lock();
    busy_ = false;
    if (job.done) {
      finished_.emplace_back(std::move(job.done), std::move(result));
      reportsWaiting_.store(true, std::memory_order_release);
    }
    idle_.notify_all();
  }
}

void FileWriter::Flush() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }
  Deliver();
}

void FileWriter::Deliver() {
  if (!reportsWaiting_.load(std::memory_order_acquire)) return;
  std::vector<std::pair<Done, Result>> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(finished_);
    reportsWaiting_.store(false, std::memory_order_relaxed);
  }
  // Called on the swapped-out list with the lock released, so a report may itself call Write
  // without deadlocking.
  for (auto& [done, result] : finished) done(result);
}

size_t FileWriter::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + (busy_ ? 1 : 0);
}

}  // namespace platform
