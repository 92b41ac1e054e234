#pragma once
// AsyncOperation: an asynchronous engine operation (scene load and unload) that finishes on
// a later frame. Routines can `co_await` it (or a pointer to it); others poll IsDone() or
// subscribe to Completed, which is raised once, when it finishes, with or without error.
#include "engine/reactive/Event.h"

#include <string>

namespace varno::engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const { return m_done; }
    float progress() const { return m_progress; }
    bool HasError() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    Event<AsyncOperation&> Completed;

    // For the side that carries the operation out. Finishing twice has no further effect.
    void SetProgress(float progress);
    void Complete();
    void Fail(std::string error);

private:
    void Finish();

    bool m_done = false;
    float m_progress = 0.0f;
    std::string m_error;
};

}  // namespace varno::engine
