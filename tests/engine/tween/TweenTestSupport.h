#pragma once
// An engine whose frames are exactly 0.1 s long, so tween times fall on frame boundaries.
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>

namespace tween_test {

using namespace varno::engine;

inline constexpr double kStep = 0.1;

class TweenFixture : public ::testing::Test {
protected:
    Engine engine{std::make_unique<SimulatedClock>(kStep)};
    SceneManager& scenes = engine.Get<SceneManager>();
    Tweens& tweens = engine.Get<Tweens>();

    // Runs frames until `seconds` of frame time have passed since the last call.
    void Play(double seconds) { engine.RunFrames(static_cast<std::int64_t>(seconds / kStep + 0.5)); }
};

}  // namespace tween_test
