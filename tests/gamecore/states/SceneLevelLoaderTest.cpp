/*
 * Checks a loader that relays to a level loader component in the scene and, once that component is
 * destroyed, drops requests with a warning and without calling their callbacks.
 */
#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/SceneLevelLoader.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

TEST(SceneLevelLoader, RelaysToTheScenesLoaderAndDropsRequestsOnceItIsGone) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* object = engine::GameObject::Create("LevelLoader");
    auto& levelLoader = object->AddComponent<LevelLoader>();
    SceneLevelLoader loader(levelLoader);
    EXPECT_FALSE(loader.TryHideCurrentLevel());  // nothing on screen yet
    // Having nothing to hide is a normal answer and logs nothing, so the three warnings below
    // belong to the three calls after the destruction.
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 0u);

    engine::DestroyImmediate(object);
    bool called = false;
    EXPECT_FALSE(loader.TryHideCurrentLevel());
    loader.Load("L0", [&] { called = true; });
    loader.Show("L0", [&](LevelInfo*) { called = true; }, false);
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 3u);
}

}  // namespace
}  // namespace varno
