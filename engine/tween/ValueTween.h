#pragma once
// ValueTween<T>: moves a value, read and written through a getter and a setter, from what
// the getter answers when the tween starts (after its delay) to an end value. Made by the
// Tweens facility; see engine/tween/Tween.h for the timeline and callbacks.
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <utility>

namespace varno::engine {

template <typename T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, double duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_endSetting(end),
          m_start(end), m_end(end) {}

    // Known once the tween has started.
    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    void OnStartup() override {
        m_start = m_getter();
        m_end = IsRelative() ? TweenValue<T>::Add(m_start, m_endSetting) : m_endSetting;
        m_change = TweenValue<T>::Change(m_start, m_end);
    }

    void Render(const Playhead&, const Playhead& to) override {
        T from = m_start;
        T end = m_end;
        if (GetLoopType() == LoopType::Incremental && to.loop > 0) {
            T shift = TweenValue<T>::Repeat(m_change, to.loop);
            from = TweenValue<T>::Add(from, shift);
            end = TweenValue<T>::Add(end, shift);
        }
        m_setter(TweenValue<T>::Blend(from, end, EasedProgress(to)));
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_endSetting;
    T m_start;
    T m_end;
    T m_change{};
};

}  // namespace varno::engine
