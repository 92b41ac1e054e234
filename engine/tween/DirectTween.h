#pragma once
// Tweens::ToDirect: a value tween over any access with Get() and Set(value), called directly.
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/ValueTween.h"

#include <memory>
#include <utility>

namespace varno::engine {

template <typename T, typename Access>
TweenHandle Tweens::ToDirect(Access access, const T& end, float duration) {
    using Made = ValueTween<T, Access>;
    auto tween = std::allocate_shared<Made>(detail::TweenPoolAllocator<Made>(m_pool), std::move(access), end, duration);
    tween->SetEase(m_defaultEase);
    return Add(std::move(tween));
}

}  // namespace varno::engine
