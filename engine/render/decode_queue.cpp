/*
 * Runs picture decoding on a small pool of threads, or on the thread that asks for the pixels. A
 * job goes from Waiting to Running to Done, and claim() decides which thread does the work, so a
 * worker and an owner may race for it. The queue's mutex guards its jobs, threads and stop flag;
 * each job has its own mutex for its state and result.
 */
#include "engine/render/decode_queue.h"

#include <algorithm>

namespace engine {

bool DecodeJob::done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

bool DecodeJob::claim() {
    // Test and change share one lock, so of two racing threads just one gets true.
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Waiting) return false;
    state_ = State::Running;
    return true;
}

void DecodeJob::run() {
    // Runs without the lock, so done() can answer during a decode.
    Image img = work_ ? work_() : Image{};
    std::function<Image()> spent = std::move(work_);  // its captures go with it
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = std::move(img);
    state_ = State::Done;
    finished_.notify_all();
}

void DecodeJob::runIfWaiting() {
    if (claim()) run();
}

Image DecodeJob::take() {
    if (claim()) run();
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(result_);
}

DecodeQueue::DecodeQueue(int workers) : workers_(std::max(workers, 1)) {}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

int DecodeQueue::defaultWorkers() {
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

bool DecodeQueue::submit(std::shared_ptr<DecodeJob> job) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads.
    (void)job;
    return false;
#else
    if (!job) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        jobs_.push_back(std::move(job));
        // Adds a thread when queued jobs outnumber threads: the second submit starts another only
        // if the first job is still queued (1 < 2).
        if (threads_.size() < size_t(workers_) && threads_.size() < jobs_.size())
            threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return true;
#endif
}

void DecodeQueue::work() {
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job->runIfWaiting();
    }
}

}  // namespace engine
