/*
 * Hands work from posting threads to the draining thread through one mutex-guarded list, which
 * each drain takes over whole.
 */
#include "engine/runtime/MainThreadDispatcher.h"

#include "engine/debug/Log.h"

namespace varno::engine {

MainThreadDispatcher::MainThreadDispatcher() : m_mainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // The batch runs after the lock is released, so work may call Post without deadlocking on
        // the non-recursive mutex.
        batch.swap(m_queue);
    }
    for (auto& work : batch) SafeInvoke("main-thread dispatch", work);
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace varno::engine
