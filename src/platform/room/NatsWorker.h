#pragma once
// The network room client's own thread: blocking requests to the server run here one after another, and
// what they learn comes back as events that the main thread runs between frames.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnhold::platform {

class NatsWorker {
public:
    using Task = std::function<void()>;

    NatsWorker();
    // Runs the jobs still queued (a closing connection among them), then stops.
    ~NatsWorker();
    NatsWorker(const NatsWorker&) = delete;
    NatsWorker& operator=(const NatsWorker&) = delete;

    // On the worker thread, in the order given.
    void Run(Task job);
    // From any thread: for the main thread's next TakeEvents.
    void Post(Task event);
    std::vector<Task> TakeEvents();
    // No job queued or running.
    bool Idle() const;

private:
    void Loop();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> jobs;
    std::vector<Task> events;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};

}  // namespace varnhold::platform
