// How the stick and its candy look: a puffy candy, and a handle that always shows.
#include "game/stick/CandyMeshes.h"
#include "game/stick/HandleFit.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zaffle::test {
namespace {

TEST(CandyMeshes, ThePuffIsALumpyBallAboutOneAcross) {
    const auto puff = CottonPuffMesh();
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff, CottonPuffMesh()) << "made once, shared by every layer";
    float nearest = 1.0f, farthest = 0.0f;
    for (const engine::Vector3& v : puff->vertices()) {
        nearest = std::min(nearest, glm::length(v));
        farthest = std::max(farthest, glm::length(v));
    }
    EXPECT_GT(nearest, 0.45f);
    EXPECT_LT(farthest, 0.56f);
    EXPECT_GT(farthest - nearest, 0.03f) << "lumps, not a plain ball";
    ASSERT_EQ(puff->normals().size(), puff->vertices().size());
    for (std::size_t i = 0; i < puff->vertices().size(); ++i)
        EXPECT_GT(glm::dot(puff->normals()[i], glm::normalize(puff->vertices()[i])), 0.5f) << "normals face out";
}

TEST(HandleFit, TheHandleReachesBeyondTheCandyHoweverBigItGrows) {
    GameplayTestWorld world;
    StickController& stick = world.MakeStick();
    CottonController& cotton = *stick.GetCottonController();
    cotton.Init(nullptr);
    auto* fit = stick.GetComponent<HandleFit>();
    ASSERT_NE(fit, nullptr);
    engine::Transform& handle = *fit->m_handle;
    for (float size : {1.0f, 3.0f, 7.5f}) {
        cotton.AllCotton().back()->transform().SetLocalScale(engine::Vector3(size));
        world.engine.Tick();
        // The handle is a cylinder along the spinning part's x: its half-length is its y scale.
        EXPECT_GE(handle.localScale().y, size * 0.5f + fit->m_reach - 1e-4f) << size;
        EXPECT_GE(handle.localScale().y, fit->m_minHalfLength);
    }
}

}  // namespace
}  // namespace zaffle::test
