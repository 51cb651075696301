#pragma once
// Writes the data folder's files on a thread of its own, so that the frame that saves only
// hands over the text to write. Each write is the atomic, durable replacement of AtomicFile
// (a kill at any moment leaves the old file or the new one, never a torn one). A write handed
// over while an earlier one of the same file still waits replaces it: only the latest content
// is written. What a write reports (done) is told on the thread that owns the writer, when it
// calls Deliver or Flush, so it may log and touch the game's state.
//
//   writer.Write(folder / "GameData.json", std::move(text), [](const FileWriter::Result& r) {...});
//   writer.Flush();  // before exit, a scene change, or reading the file back
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class FileWriter {
 public:
  struct Result {
    bool ok = false;
    std::string error;
    int errorNumber = 0;
  };
  using Done = std::function<void(const Result&)>;

  FileWriter() = default;
  // Writes what was handed over and not written yet, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Write(std::filesystem::path path, std::string content, Done done = nullptr);
  // Waits until every write handed over has been done, then tells what they report.
  void Flush();
  // Tells what the writes finished since the last call report.
  void Deliver();
  // Writes handed over and not finished yet.
  size_t pending() const;

 private:
  struct Job {
    std::filesystem::path path;
    std::string content;
    Done done;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;  // at most one job per file
  std::vector<std::pair<Done, Result>> finished_;
  // finished_ holds reports: Deliver, called every frame, looks here before it takes the lock.
  std::atomic<bool> reportsWaiting_{false};
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // started by the first write
};

}  // namespace platform
