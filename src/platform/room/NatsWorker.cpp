/*
 * Two queues under one mutex link the threads: jobs go in order to the worker loop, which runs
 * each with the lock released, and events gather until a caller takes the whole batch.
 */
#include "platform/room/NatsWorker.h"

namespace varnhold::platform {

// The thread is the last member declared, so the mutex and queues exist before Loop touches them.
NatsWorker::NatsWorker() : thread([this] { Loop(); }) {}

NatsWorker::~NatsWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void NatsWorker::Run(Task job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
}

void NatsWorker::Post(Task event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
}

std::vector<NatsWorker::Task> NatsWorker::TakeEvents() {
    std::vector<Task> taken;
    std::lock_guard lock(mutex);
    taken.swap(events);
    return taken;
}

bool NatsWorker::Idle() const {
    std::lock_guard lock(mutex);
    return jobs.empty() && !busy;
}

void NatsWorker::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and everything queued has run
        Task job = std::move(jobs.front());
        jobs.pop_front();
        // Set under the same lock as the pop, so Idle cannot miss a job between queue and run.
        busy = true;
        lock.unlock();
        job();
        job = nullptr;  // what it captured goes here, off the lock
        lock.lock();
        busy = false;
    }
}

}  // namespace varnhold::platform
