#pragma once
// Work posted from any thread (finished web requests, service callbacks) and run on the
// main thread in the frame's dispatch phase, in posting order.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varno::engine {

class MainThreadDispatcher {
public:
    MainThreadDispatcher();
    // Thread-safe.
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next frame.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    std::thread::id m_mainThread;
};

}  // namespace varno::engine
