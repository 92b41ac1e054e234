#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of
// the change applied. Curves follow the usual Penner shapes; OutBack overshoots past 1
// before it settles, which is the point of it.
#include <functional>
#include <optional>
#include <string_view>

namespace varno::engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
};

// The ease a tween gets when none is set (Tweens::SetDefaultEase changes it per engine).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve (an authored curve, a spring): progress in, share of the change out.
using EaseFunction = std::function<float(float)>;

// The curve's value at progress t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

// Names as written in content files: "Linear", "OutSine", "InOutQuad" (case-insensitive).
std::string_view ToString(Ease ease);
std::optional<Ease> TryParseEase(std::string_view name);

}  // namespace varno::engine
