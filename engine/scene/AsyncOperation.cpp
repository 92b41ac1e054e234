/*
 * Tracks an operation's progress and its single ending; Complete and Fail both end in Finish.
 */
#include "engine/scene/AsyncOperation.h"

#include <algorithm>

namespace varno::engine {

void AsyncOperation::SetProgress(float progress) {
    if (!m_done) m_progress = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() { Finish(); }

void AsyncOperation::Fail(std::string error) {
    if (m_done) return;
    // HasError only tests for non-empty text, so an empty message must be replaced.
    m_error = error.empty() ? std::string("operation failed") : std::move(error);
    Finish();
}

void AsyncOperation::Finish() {
    if (m_done) return;
    // Set before Invoke, so a Completed handler that calls Fail or Complete returns at once.
    m_done = true;
    m_progress = 1.0f;
    Completed.Invoke(*this);
}

}  // namespace varno::engine
