// Work that would hold up a frame (encoding a picture, writing a file) runs on
// one worker thread, in the order it was handed over. Each job's completion
// comes back on the main thread, at the start of a frame, so game code never
// sees another thread:
//
//   engine.background().run([path, img] { return savePng(path, img); },   // worker
//                           [](bool saved) { ... });                       // main thread, later
//
// A job must own what it touches (copies, not nodes); the completion stays on
// the main thread and may hold anything. The worker starts with the first job.
// In the browser, which has no threads, a job runs on the main thread at the
// start of the frame after it was handed over.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine {

class BackgroundWork {
public:
    // How a completion reaches the main thread (the engine's post).
    using Deliver = std::function<void(std::function<void()>)>;

    explicit BackgroundWork(Deliver deliver) : deliver_(std::move(deliver)) {}
    ~BackgroundWork() { finish(); }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Main thread only. `done`, when given, is told the job's result on the main
    // thread once the job has run. After finish() a job runs at once, here.
    void run(std::function<bool()> job, std::function<void(bool)> done = {});
    // Blocks until every job handed over so far has run; their completions are
    // then delivered (they run in the next frame).
    void waitIdle();
    // Jobs handed over and not yet run to the end.
    size_t pending() const;
    // Runs the jobs left and stops the worker; completions not yet run are dropped.
    void finish();

private:
    struct Job {
        uint64_t id;
        std::function<bool()> work;
    };
    void workLoop();
    // Runs the first job waiting on this thread (the browser's way: it has no threads).
    void runOneHere();
    void complete(uint64_t id, bool result);

    Deliver deliver_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    std::thread worker_;
    // Main thread only.
    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, std::function<void(bool)>> waiting_;
};

}  // namespace engine
