#pragma once
// Parameters of a flying item's animator: the trigger that plays its appearance, the length
// of the appearance clip (read) and the speed it is played at (written).
#include "engine/anim/Animator.h"

namespace varno::FlyItemAnimatorKeys {

inline constexpr const char* kShowItem = "show_item";
inline constexpr const char* kAppearanceAnimDuration = "appearance_anim_duration";
inline constexpr const char* kAppearanceAnimSpeed = "appearance_anim_speed";

// Hashed once, on first use.
inline int ShowItem() {
    static const int hash = engine::Animator::StringToHash(kShowItem);
    return hash;
}
inline int AppearanceAnimDuration() {
    static const int hash = engine::Animator::StringToHash(kAppearanceAnimDuration);
    return hash;
}
inline int AppearanceAnimSpeed() {
    static const int hash = engine::Animator::StringToHash(kAppearanceAnimSpeed);
    return hash;
}

}  // namespace varno::FlyItemAnimatorKeys
