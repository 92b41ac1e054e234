#pragma once
// Handles to the asset store's asynchronous operations (loads, instantiations, location
// queries). A handle is a cheap copyable view of one shared operation: every copy sees the
// same status, result and Completed event. Operations finish on a later frame, in the
// store's frame hook; routines can `co_await handle` (it has IsDone()).
//
//   AsyncOperationHandle<ObjectTemplate> load = store.LoadAssetAsync<ObjectTemplate>("LoadingPanel");
//   load.Completed().Subscribe([](AsyncOperationHandle<ObjectTemplate> h) {
//       if (h.Status() == AsyncOperationStatus::Succeeded) Use(*h.Result());
//   });
//   ...
//   store.Release(load);  // one Release per load call; the asset unloads with the last one
//
// Copying a handle does not count as a reference; each call that returns one does. After
// the last Release the handle is no longer valid (IsValid() is false); its status and result
// still read as they were.
//
// Results: assets are shared (std::shared_ptr<T>); objects and components of a scene are
// owned by their scene, so an operation that makes one holds a weak handle and Result()
// gives a plain pointer that reads nullptr once the object is gone.
#include "engine/debug/Log.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace varno::engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };
std::string_view ToString(AsyncOperationStatus status);

class AsyncOperationHandleBase;
template <typename T>
class AsyncOperationHandle;

namespace detail {

template <typename T>
inline constexpr bool IsSceneObject = std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>;

template <typename T, bool = IsSceneObject<T>>
struct OperationResult {
    using Storage = std::shared_ptr<T>;
    using Value = std::shared_ptr<T>;
    static Value Get(const Storage& stored) { return stored; }
};
template <typename T>
struct OperationResult<T, true> {
    using Storage = Ref<T>;
    using Value = T*;
    static Value Get(const Storage& stored) { return stored.Get(); }
};

// The shared record of one operation. Made and finished by the store; read through handles.
class OperationState : public std::enable_shared_from_this<OperationState> {
public:
    OperationState(std::type_index resultType, std::string debugName)
        : resultType(resultType), debugName(std::move(debugName)) {}
    virtual ~OperationState() = default;
    OperationState(const OperationState&) = delete;
    OperationState& operator=(const OperationState&) = delete;

    const std::type_index resultType;
    const std::string debugName;
    std::string location;  // GUID of the asset it loads; empty for other operations
    // Whatever asked for a load waits for it, so a failed load is broken content; a question
    // about an asset (its download size) waits for nothing.
    bool loadsContent = true;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    int referenceCount = 1;
    float percentComplete = 0.0f;
    std::string error;
    Event<AsyncOperationHandleBase> completedTypeless;
    // Run once, when the reference count reaches zero.
    std::function<void()> onReleased;

    void Acquire() { ++referenceCount; }
    // Drops one reference; false when the operation was already released.
    bool Release();
    // Finishes as failed (no effect once done or released).
    void Fail(std::string message);
    // The operation will never finish (its store is going away): its listeners are let go, so
    // that what they hold - often the holder of this operation - is freed.
    void Abandon();

protected:
    void Finish(AsyncOperationStatus finalStatus);
    virtual void RaiseTyped() = 0;
    virtual void ClearTypedListeners() = 0;
};

template <typename T>
class TypedOperationState final : public OperationState {
public:
    using Result = OperationResult<T>;

    explicit TypedOperationState(std::string debugName) : OperationState(typeid(T), std::move(debugName)) {}

    typename Result::Storage result{};
    Event<AsyncOperationHandle<T>> completed;

    // Finishes as succeeded (no effect once done or released).
    void Succeed(typename Result::Storage value) {
        if (done || released) return;
        result = std::move(value);
        Finish(AsyncOperationStatus::Succeeded);
    }

protected:
    void RaiseTyped() override;
    void ClearTypedListeners() override { completed.Clear(); }
};

}  // namespace detail

// A handle whose result type is not known to the holder (an asset reference's operation).
class AsyncOperationHandleBase {
public:
    AsyncOperationHandleBase() = default;
    explicit AsyncOperationHandleBase(std::shared_ptr<detail::OperationState> state) : m_state(std::move(state)) {}

    // True from the call that made it until its last Release.
    bool IsValid() const { return m_state && !m_state->released; }
    bool IsDone() const { return m_state && m_state->done; }
    AsyncOperationStatus Status() const { return m_state ? m_state->status : AsyncOperationStatus::None; }
    // Why it failed; empty otherwise.
    const std::string& OperationException() const;
    float PercentComplete() const { return m_state ? m_state->percentComplete : 0.0f; }
    const std::string& DebugName() const;
    // The result type the operation was made for (void for an empty handle).
    std::type_index ResultType() const { return m_state ? m_state->resultType : std::type_index(typeid(void)); }
    // The operation's identity: equal for every handle of one operation, 0 for an empty handle.
    std::size_t GetHashCode() const { return std::hash<const void*>{}(m_state.get()); }

    // Raised once when the operation finishes, with or without success; subscribe before
    // it is done (look at IsDone() first). Throws std::logic_error for an empty handle.
    Event<AsyncOperationHandleBase>& CompletedTypeless() const;

    // The typed handle of the same operation; an empty handle when the type differs.
    template <typename T>
    AsyncOperationHandle<T> Convert() const;

    // Drops the reference this handle stands for (as AssetStore::Release). An invalid
    // handle logs an error and changes nothing.
    void Release() const;
    void Acquire() const;

    friend bool operator==(const AsyncOperationHandleBase& a, const AsyncOperationHandleBase& b) {
        return a.m_state == b.m_state;
    }

    // For the store and chained operations.
    const std::shared_ptr<detail::OperationState>& State() const { return m_state; }

protected:
    std::shared_ptr<detail::OperationState> m_state;
};

template <typename T>
class AsyncOperationHandle : public AsyncOperationHandleBase {
public:
    using Value = typename detail::OperationResult<T>::Value;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::TypedOperationState<T>> state)
        : AsyncOperationHandleBase(std::move(state)) {}

    // The result once succeeded; null before and after a failure.
    Value Result() const {
        if (!m_state || m_state->status != AsyncOperationStatus::Succeeded) return Value{};
        return detail::OperationResult<T>::Get(Typed().result);
    }
    // Raised once when the operation finishes; see CompletedTypeless.
    Event<AsyncOperationHandle<T>>& Completed() const { return Typed().completed; }
    // Calls fn(handle) once the operation has finished: at once when it already has (a
    // shared load of an asset that stays loaded), otherwise when it finishes.
    template <typename TFn>
    void WhenDone(TFn fn) const {
        if (IsDone()) {
            fn(*this);
            return;
        }
        auto token = std::make_shared<EventToken>(kNoEventToken);
        *token = Completed().Subscribe([fn = std::move(fn), token](AsyncOperationHandle<T> done) mutable {
            done.Completed().Unsubscribe(*token);
            fn(done);
        });
    }

private:
    detail::TypedOperationState<T>& Typed() const {
        if (!m_state) throw std::logic_error("The operation handle is empty");
        return static_cast<detail::TypedOperationState<T>&>(*m_state);
    }
};

template <typename T>
AsyncOperationHandle<T> AsyncOperationHandleBase::Convert() const {
    if (!m_state || m_state->resultType != std::type_index(typeid(T))) return {};
    return AsyncOperationHandle<T>(std::static_pointer_cast<detail::TypedOperationState<T>>(m_state));
}

template <typename T>
void detail::TypedOperationState<T>::RaiseTyped() {
    auto self = std::static_pointer_cast<TypedOperationState<T>>(shared_from_this());
    completed.Invoke(AsyncOperationHandle<T>(self));
}

}  // namespace varno::engine
