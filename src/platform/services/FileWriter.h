#pragma once

// Durable writes away from the frame. A save's record is made on the main thread at a fixed
// step; the file calls that keep it (the temporary file, its flush, the rename, the check
// file, the backups) run on one writer thread, where a slow disk holds no frame. That one thread
// makes every call on the files it is given, loads included (the caller waits for those), so a
// load never meets half of a save and the calls keep one order.
//
// Jobs are queued under the name of the file they keep: in Worker mode a job queued while
// another of the same name still waits takes its place, since only the newest record is worth
// writing (an Awaited writer writes each, so the files left never hang on its timing). What a job
// reports (its log lines, its `done`) reaches the main thread in Poll, in the order the jobs
// ran, so a save counts as kept only once the thread has kept it.
//
// The web build has no threads: there, as in Inline mode, each job runs at once on the caller's
// thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class FileWriter {
 public:
  enum class Mode {
    Inline,  // each job runs when it is queued (unit tests, the web build)
    Worker,  // jobs run on the writer's thread; Poll hands back what finished
    // On the writer's thread, but every frame ends by waiting for them: a run that must play
    // the same each time (headless, a script) sees each save kept in the frame that made it.
    Awaited,
  };
  using Job = std::function<void()>;
  using Done = std::function<void()>;
  using LogSink = std::function<void(const std::string&)>;

  FileWriter() = default;
  // Every job queued still runs; what they report is dropped.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Waits for the jobs queued so far first.
  void SetMode(Mode mode);
  Mode mode() const { return mode_; }
  // Where the jobs' lines go, on the main thread.
  void SetLog(LogSink log) { log_ = std::move(log); }

  void Submit(const std::string& file, Job job, Done done = {});
  // Runs `job` on the writer's thread after every job queued before it and waits for it.
  void Run(const Job& job);
  // A line from inside a job (any thread): it is logged on the main thread with the job's report.
  void Log(std::string line);

  // The reports of the jobs that finished, on the caller's (main) thread.
  void Poll();
  // Waits until no job is queued or running, then Poll.
  void Flush();
  // The end of a frame: an Awaited writer flushes.
  void EndFrame();
  // A job queued, running, or finished with its report not yet polled.
  bool Busy() const;
  // The longest a job took on the writer's thread, in milliseconds.
  double longestJobMs() const;

 private:
  struct Queued {
    std::string file;  // "" for a job that is never replaced
    Job job;
    Done done;
    bool* finished = nullptr;  // Run's flag
  };
  struct Report {
    std::string line;
    Done done;
  };

  bool Threaded() const;
  void Enqueue(Queued queued);
  void Execute(Queued& queued, std::unique_lock<std::mutex>& lock);
  void Loop();
  void WaitIdle(std::unique_lock<std::mutex>& lock);

  Mode mode_ = Mode::Inline;
  LogSink log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the writer's thread: a job or the stop
  std::condition_variable idle_;  // the waiters: a job finished
  std::deque<Queued> queue_;
  std::vector<Report> reports_;
  bool running_ = false;
  bool stop_ = false;
  double longestJobMs_ = 0.0;
  std::thread thread_;
};

}  // namespace platform
