/*
 * Exercises scene-related helpers on a live engine: a singleton that moves its object to the root,
 * a component that keeps its object across scene loads, and a pool that copies a prototype. The
 * fixture starts each test in the first of two empty scenes, so loading the second shows what
 * survives.
 */
#include "core/utils/ComponentPool.h"
#include "core/utils/RootSingletonManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace varno;
using namespace varno::engine;

namespace {

class AudioRoot final : public RootSingletonManager<AudioRoot> {};

class Coin final : public Behaviour {
public:
    // Copies through the copy constructor, so a clone carries the prototype's value.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Coin>(*this); }
    int value = 0;
};

struct SceneFixture : ::testing::Test {
    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    SceneManager& scenes = engine.Get<SceneManager>();
    void SetUp() override {
        // Registration order gives the indices used below: "start" is 0 and "game" is 1.
        scenes.RegisterBuildScene("start", [](Scene&) {});
        scenes.RegisterBuildScene("game", [](Scene&) {});
        scenes.LoadScene(0, LoadSceneMode::Single);
    }
};

}  // namespace

TEST_F(SceneFixture, RootSingletonKeepsTheFirstAndSurvivesUnloads) {
    auto* holder = GameObject::Create("holder");
    // Starts as a child with another name, so the checks below prove that adding the component
    // both renames and detaches the object.
    auto* first = GameObject::Create("services", &holder->transform());
    auto& audio = first->AddComponent<AudioRoot>();
    EXPECT_EQ(AudioRoot::Instance(), &audio);
    EXPECT_EQ(first->name(), "AudioRoot");
    EXPECT_EQ(first->transform().parent(), nullptr);

    auto* second = GameObject::Create("again");
    // The later instance loses: its whole object is marked for destruction and the first stays
    // registered.
    second->AddComponent<AudioRoot>();
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(AudioRoot::Instance(), &audio);

    scenes.LoadScene(1, LoadSceneMode::Single);
    engine.RunFrames(2);
    ASSERT_EQ(AudioRoot::Instance(), &audio);
    EXPECT_FALSE(first->IsDestroying());
    Destroy(first);
    engine.Tick();
    EXPECT_EQ(AudioRoot::Instance(), nullptr);
}

TEST_F(SceneFixture, KeepAliveComponentSurvivesItsSceneUnload) {
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<DontDestroyComponent>();
    // A Ref can be tested after the object is gone, where the raw pointer would dangle.
    Ref<GameObject> ref(keeper);
    scenes.LoadScene(1, LoadSceneMode::Single);
    engine.RunFrames(2);
    EXPECT_TRUE(ref);
}

TEST_F(SceneFixture, ComponentPoolCopiesThePrototypeUnderItsParentAndReusesReturnedMembers) {
    auto* parent = GameObject::Create("coins");
    auto* protoObject = GameObject::Create("coin", &parent->transform());
    auto& proto = protoObject->AddComponent<Coin>();
    proto.value = 7;
    // The prototype is inactive, yet rented copies must be active, so Rent has to switch them on.
    protoObject->SetActive(false);

    ComponentPool<Coin> pool(proto);
    Coin* a = pool.Rent();
    Coin* b = pool.Rent();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->value, 7);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_TRUE(a->gameObject().activeSelf());

    pool.Return(*a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // Only a is back in the pool while b is still out, so this third Rent reuses a and the created
    // count stays at 2.
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_EQ(pool.CreatedCount(), 2u);
}
