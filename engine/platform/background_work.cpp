/*
 * Jobs wait in a queue guarded by a mutex, while their completions stay in a map that belongs to
 * the main thread; a numeric id joins the two again. The worker loop, or in the browser a posted
 * call, takes the front job, runs it and sends the bool through deliver_ to complete(), which
 * looks the id up. finish() lets the queue run dry before it joins the worker.
 */
#include "engine/platform/background_work.h"

namespace engine {

void BackgroundWork::run(std::function<bool()> job, std::function<void(bool)> done) {
    if (finished_) {
        bool result = job ? job() : false;
        if (done) done(result);
        return;
    }
    uint64_t id = nextId_++;
    // A job without a callback gets no entry; complete() then finds nothing and returns.
    if (done) waiting_[id] = std::move(done);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({id, std::move(job)});
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: a frame's start runs the job here.
    deliver_([this] { runOneHere(); });
#else
    if (!worker_.joinable()) worker_ = std::thread([this] { workLoop(); });
    wake_.notify_one();
#endif
}

void BackgroundWork::runOneHere() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    bool result = job.work ? job.work() : false;
    deliver_([this, id = job.id, result] { complete(id, result); });
}

void BackgroundWork::waitIdle() {
#ifdef __EMSCRIPTEN__
    while (pending() > 0) runOneHere();
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    // The queue can be empty while the last job taken from it still runs, so busy_ is tested too.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

size_t BackgroundWork::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + (busy_ ? 1 : 0);
}

void BackgroundWork::finish() {
    if (finished_) return;
    finished_ = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
#ifdef __EMSCRIPTEN__
    while (pending() > 0) runOneHere();
#endif
    waiting_.clear();
}

void BackgroundWork::workLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to do
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Jobs run unlocked, so run() and pending() need not wait for a long one.
        lock.unlock();
        bool result = job.work ? job.work() : false;
        job.work = nullptr;
        // Delivered before the worker counts as idle, so waitIdle() sees it posted.
        deliver_([this, id = job.id, result] { complete(id, result); });
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void BackgroundWork::complete(uint64_t id, bool result) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    // Taken out before the call: done may hand over another job, and that insertion could
    // invalidate the iterator.
    auto done = std::move(it->second);
    waiting_.erase(it);
    done(result);
}

}  // namespace engine
