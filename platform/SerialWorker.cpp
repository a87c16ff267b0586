/*
 * Hands jobs from any thread to one worker through a queue guarded by a mutex, with wake_
 * signalling work and idle_ signalling an empty queue.
 */
#include "platform/SerialWorker.h"

namespace platform {

// Run uses the other members at once, so thread_ must stay declared last.
SerialWorker::SerialWorker() : thread_([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SerialWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialWorker::Drain() {
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, hence busy_. Calling this from inside a job would
    // wait forever.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SerialWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Queued jobs still run when stopping: a schedule write must not be lost at exit.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
