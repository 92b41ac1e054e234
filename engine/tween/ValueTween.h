#pragma once
// ValueTween<T, Access>: moves a value, read and written through `Access` (Get() and
// Set(value)), from what it reads when the tween starts (after its delay) to an end value.
// FunctionAccess goes through a getter and a setter; the transform shortcuts have accesses
// of their own that reach the Transform directly, with no type-erased call per frame. Made
// by the Tweens facility; see engine/tween/Tween.h for the timeline and callbacks.
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <utility>

namespace varno::engine {

template <typename T>
struct FunctionAccess {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T Get() const { return getter(); }
    void Set(const T& value) const { setter(value); }
};

template <typename T, typename Access = FunctionAccess<T>>
class ValueTween final : public Tween {
public:
    ValueTween(Access access, const T& end, double duration)
        : Tween(duration), m_access(std::move(access)), m_endSetting(end), m_start(end), m_end(end) {}

    // Known once the tween has started.
    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    void OnStartup() override {
        m_start = m_access.Get();
        m_end = IsRelative() ? TweenValue<T>::Add(m_start, m_endSetting) : m_endSetting;
        m_change = TweenValue<T>::Change(m_start, m_end);
    }

    void Render(const Playhead&, const Playhead& to) override {
        const float share = EasedProgress(to);
        if (GetLoopType() == LoopType::Incremental && to.loop > 0) {
            T shift = TweenValue<T>::Repeat(m_change, to.loop);
            m_access.Set(TweenValue<T>::Blend(TweenValue<T>::Add(m_start, shift), TweenValue<T>::Add(m_end, shift), share));
            return;
        }
        m_access.Set(TweenValue<T>::Blend(m_start, m_end, share));
    }

private:
    Access m_access;
    T m_endSetting;
    T m_start;
    T m_end;
    T m_change{};
};

}  // namespace varno::engine
