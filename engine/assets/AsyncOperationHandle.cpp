/*
 * Moves a shared operation record through two separate endings: finishing, which sets the outcome
 * and raises the completion events, and release, which runs when the reference count reaches zero.
 * Handles forward to that record; an empty one reads as empty text, logs on Release or Acquire,
 * and throws when asked for its event. An operation released before it finishes ignores a later
 * Fail, so its listeners are not called.
 */
#include "engine/assets/AsyncOperationHandle.h"

namespace varno::engine {
namespace {
const std::string kEmpty;
}

std::string_view ToString(AsyncOperationStatus status) {
    switch (status) {
        case AsyncOperationStatus::None: return "None";
        case AsyncOperationStatus::Succeeded: return "Succeeded";
        case AsyncOperationStatus::Failed: return "Failed";
    }
    return "None";
}

namespace detail {

bool OperationState::Release() {
    if (released) return false;
    if (--referenceCount > 0) return true;
    // Set before the callback runs, so a nested Release returns false instead of starting it
    // again. With two references, the first call goes from 2 to 1 and returns above; the second
    // reaches 0 and gets here.
    released = true;
    // The callback may drop the last owner of this record: keep it alive until done.
    auto self = shared_from_this();
    if (auto release = std::move(onReleased)) {
        onReleased = nullptr;
        SafeInvoke("release of " + debugName, release);
    }
    return true;
}

void OperationState::Fail(std::string message) {
    if (done || released) return;
    error = std::move(message);
    Finish(AsyncOperationStatus::Failed);
}

void OperationState::Abandon() {
    if (done) return;
    auto self = shared_from_this();  // a dropped listener may hold the last other reference
    ClearTypedListeners();
    completedTypeless.Clear();
}

void OperationState::Finish(AsyncOperationStatus finalStatus) {
    auto self = shared_from_this();
    status = finalStatus;
    // Outcome and flag are set before any listener runs, so listeners read the final state and a
    // nested Fail does nothing.
    done = true;
    percentComplete = 1.0f;
    SafeInvoke("completion of " + debugName, [this] { RaiseTyped(); });
    SafeInvoke("completion of " + debugName, [this, &self] { completedTypeless.Invoke(AsyncOperationHandleBase(self)); });
}

}  // namespace detail

const std::string& AsyncOperationHandleBase::OperationException() const { return m_state ? m_state->error : kEmpty; }

const std::string& AsyncOperationHandleBase::DebugName() const { return m_state ? m_state->debugName : kEmpty; }

Event<AsyncOperationHandleBase>& AsyncOperationHandleBase::CompletedTypeless() const {
    if (!m_state) throw std::logic_error("The operation handle is empty");
    return m_state->completedTypeless;
}

void AsyncOperationHandleBase::Release() const {
    if (!IsValid()) {
        Log::Error("Cannot release an invalid operation handle ({})", m_state ? m_state->debugName : "empty");
        return;
    }
    m_state->Release();
}

void AsyncOperationHandleBase::Acquire() const {
    if (!IsValid()) {
        Log::Error("Cannot acquire an invalid operation handle ({})", m_state ? m_state->debugName : "empty");
        return;
    }
    m_state->Acquire();
}

}  // namespace varno::engine
