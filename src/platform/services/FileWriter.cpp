/*
 * Runs file jobs on a thread started by the first queued job, or directly on the caller's, and
 * hands their log lines and callbacks back as reports. Enqueue fills the queue, Loop empties it
 * through Execute, and Poll delivers what Execute and Log collected. One mutex guards the queue,
 * flags and reports, and is released while a job runs so that the job can call Log.
 */
#include "platform/services/FileWriter.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "platform/core/Threads.h"

namespace platform {

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool FileWriter::Threaded() const {
  return kHelperThreads && mode_ != Mode::Inline;
}

void FileWriter::SetMode(Mode mode) {
  // Must come before the change: once the mode is Inline, Flush no longer waits for the thread.
  Flush();
  mode_ = mode;
}

void FileWriter::Submit(const std::string& file, Job job, Done done) {
  Queued queued{file, std::move(job), std::move(done), nullptr};
  if (!Threaded()) {
    std::unique_lock lock(mutex_);
    Execute(queued, lock);
    lock.unlock();
    Poll();
    return;
  }
  Enqueue(std::move(queued));
}

void FileWriter::Run(const Job& job) {
  if (!Threaded()) {
    Submit("", job);
    return;
  }
  bool finished = false;
  // The empty name keeps this job from being replaced, and the wait below keeps `finished` alive
  // until Execute has set it.
  Enqueue({"", job, {}, &finished});
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return finished; });
  }
  Poll();
}

void FileWriter::Enqueue(Queued queued) {
  {
    std::lock_guard lock(mutex_);
    // A run that must replay alike writes every record: what a frame's first save would find
    // started or not is the thread's timing, and the files left must not depend on it.
    const bool coalesce = mode_ == Mode::Worker && !queued.file.empty();
    // With A1 and B1 waiting, a new A2 takes A1's place ahead of B1, and A1's `done` is never
    // called. A job already running has left the queue, so it is not replaced.
    auto same = std::find_if(queue_.begin(), queue_.end(),
                             [&](const Queued& q) { return coalesce && q.file == queued.file; });
    if (same != queue_.end()) {
      same->job = std::move(queued.job);
      same->done = std::move(queued.done);
      return;
    }
    queue_.push_back(std::move(queued));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

// Called and returns with the lock held; the job itself runs without it.
void FileWriter::Execute(Queued& queued, std::unique_lock<std::mutex>& lock) {
  running_ = true;
  lock.unlock();
  const auto started = std::chrono::steady_clock::now();
  try {
    if (queued.job) queued.job();
  } catch (const std::exception& e) {
    Log(std::string("A file job of ") + (queued.file.empty() ? "a load" : queued.file) +
        " failed: " + e.what());
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  lock.lock();
  running_ = false;
  longestJobMs_ = std::max(longestJobMs_, ms);
  // Queued under the same lock that clears running_, so a Flush woken by idle_ finds this report
  // in its Poll.
  if (queued.done) reports_.push_back({std::string(), std::move(queued.done)});
  if (queued.finished) *queued.finished = true;
  idle_.notify_all();
}

void FileWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    // Reached with an empty queue only after stop_, so jobs still waiting at destruction run
    // first.
    if (queue_.empty()) return;
    Queued queued = std::move(queue_.front());
    queue_.pop_front();
    Execute(queued, lock);
  }
}

void FileWriter::Log(std::string line) {
  std::lock_guard lock(mutex_);
  reports_.push_back({std::move(line), {}});
}

void FileWriter::Poll() {
  std::vector<Report> reports;
  {
    std::lock_guard lock(mutex_);
    if (reports_.empty()) return;
    // Taking the list out lets callbacks run unlocked, so a `done` may Submit again.
    reports.swap(reports_);
  }
  for (Report& report : reports) {
    if (!report.line.empty() && log_) log_(report.line);
    if (report.done) report.done();
  }
}

void FileWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
  idle_.wait(lock, [&] { return queue_.empty() && !running_; });
}

void FileWriter::Flush() {
  if (Threaded()) {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
  }
  Poll();
}

void FileWriter::EndFrame() {
  if (mode_ == Mode::Awaited) Flush();
}

bool FileWriter::Busy() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty() || running_ || !reports_.empty();
}

double FileWriter::longestJobMs() const {
  std::lock_guard lock(mutex_);
  return longestJobMs_;
}

}  // namespace platform
