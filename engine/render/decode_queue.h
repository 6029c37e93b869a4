// Decodes pictures on worker threads, so that the main thread need not wait
// for them. A job is claimed once: by a worker, or by its owner when the
// owner needs the pixels before a worker got to it.
//
//   auto job = std::make_shared<DecodeJob>([bytes] { return decodeImage(bytes); });
//   queue.submit(job);     // a worker starts on it
//   ...
//   if (job->done()) ...   // without waiting
//   Image img = job->take();  // waits, or runs it here if no worker began
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class DecodeJob {
public:
    // `work` runs on some thread: it must share nothing with the main thread.
    explicit DecodeJob(std::function<Image()> work) : work_(std::move(work)) {}

    bool done() const;
    // The result, once; runs the work on this thread when nobody began it.
    Image take();
    // For workers: runs the work unless someone began it already.
    void runIfWaiting();

private:
    enum class State { Waiting, Running, Done };
    bool claim();
    void run();

    std::function<Image()> work_;
    Image result_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Waiting;
};

class DecodeQueue {
public:
    // Workers start with the first job.
    explicit DecodeQueue(int workers = defaultWorkers());
    // Stops the workers after the jobs they are on; jobs never begun are left
    // for their owners to run.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // False when it takes no jobs (stopping, or a build without threads).
    bool submit(std::shared_ptr<DecodeJob> job);

    // One fewer than the cores, between 1 and 3: the main thread keeps a core.
    static int defaultWorkers();

private:
    void work();

    int workers_;
    std::vector<std::thread> threads_;
    std::deque<std::shared_ptr<DecodeJob>> jobs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace engine
