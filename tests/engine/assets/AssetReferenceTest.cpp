/*
 * Checks AssetReference, a GUID that can hold one load of its asset, and the injection of
 * dependencies into objects made from templates. A reference starts unloaded, keeps the handle of
 * its single load until ReleaseAsset, and leaves the counting to the store, so the tests look at
 * both sides. Instances made through a reference are held apart from that load. The last test
 * builds a small object tree and uses values recorded in Awake to prove that injection came first.
 */
#include "AssetTestSupport.h"

#include "engine/assets/AssetReference.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/di/DiContainer.h"

namespace assets_test {
namespace {

using AssetReferenceTest = AssetFixture;

TEST_F(AssetReferenceTest, KeyValidity) {
    EXPECT_TRUE(AssetReference(kLevelGuid).RuntimeKeyIsValid());
    EXPECT_TRUE(AssetReference("0A1B2C3D4E5F60718293A4B5C6D7E8F9").RuntimeKeyIsValid());
    // Upper-case digits are accepted and stored in the form of kPanelGuid, so the same GUID
    // compares equal however it was typed.
    EXPECT_EQ(AssetReference("0A1B2C3D4E5F60718293A4B5C6D7E8F9").AssetGUID(), kPanelGuid);
    EXPECT_FALSE(AssetReference().RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("Levels/Level01").RuntimeKeyIsValid()) << "an address is no GUID";
    // JSON may give the GUID as a plain string or as an object with "m_AssetGUID". Any other kind,
    // such as the number 12, gives an invalid reference and does not throw.
    EXPECT_EQ(AssetReference::FromJson(Json(kLevelGuid)).AssetGUID(), kLevelGuid);
    EXPECT_EQ(AssetReference::FromJson(Json{{"m_AssetGUID", kLevelGuid}}).AssetGUID(), kLevelGuid);
    EXPECT_FALSE(AssetReference::FromJson(Json(12)).RuntimeKeyIsValid());
}

TEST_F(AssetReferenceTest, KeepsItsOneLoadUntilReleased) {
    AssetReference reference(kLevelGuid);
    EXPECT_FALSE(reference.IsValid());
    // The handle is valid from here on, but the asset itself is there only after the next tick.
    auto load = reference.LoadAssetAsync<TextAsset>();
    EXPECT_TRUE(reference.IsValid());
    EXPECT_EQ(reference.OperationHandle(), load);
    EXPECT_FALSE(reference.HasAsset());

    LogCapture log;
    // A second load through the same reference is refused with an error and an invalid handle. The
    // store's count stays at 1, so one ReleaseAsset is still enough to unload.
    auto second = reference.LoadAssetAsync<TextAsset>();
    EXPECT_FALSE(second.IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is loaded already"));
    EXPECT_EQ(store().ReferenceCount(kLevelGuid), 1);

    engine.Tick();
    ASSERT_TRUE(reference.HasAsset());
    EXPECT_EQ(reference.Asset<TextAsset>()->name, "Levels/Level01");
    EXPECT_EQ(reference.Asset<ObjectTemplate>(), nullptr) << "loaded as another type";

    // Only the GUID is copied. If the handle were copied too, two references would each release
    // the one count that the first load took.
    AssetReference copy = reference;
    EXPECT_EQ(copy.AssetGUID(), kLevelGuid);
    EXPECT_FALSE(copy.IsValid()) << "a copy starts unloaded";

    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(store().IsLoaded(kLevelGuid));
    // Releasing twice is a warning and changes nothing.
    reference.ReleaseAsset();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no loaded asset to release"));
}

TEST_F(AssetReferenceTest, InstantiatesAndReleasesInstances) {
    AssetReference reference(kPanelGuid);
    auto instance = reference.InstantiateAsync();
    engine.Tick();
    ASSERT_NE(instance.Result(), nullptr);
    EXPECT_FALSE(reference.IsValid()) << "instances are not the reference's load";
    // This instance was the only holder of the template, so releasing it unloads the template too.
    EXPECT_TRUE(reference.ReleaseInstance(instance.Result()));
    EXPECT_FALSE(store().IsLoaded(kPanelGuid));
}

// A dependency the container hands out; Awake reads it.
struct Score {
    int value = 0;
};

// Records what Awake saw. The value stays -1 if Awake never ran, becomes -2 if it ran before
// injection, and is the bound number, here 42, if the order was right.
class ScoreView : public Behaviour {
public:
    Score* score = nullptr;
    int valueInAwake = -1;
    // Keeps a pointer to what the container resolved, so the container must live as long as the
    // view reads from it.
    void Inject(DiContainer& container) override { score = &container.Resolve<Score>(); }

protected:
    void Awake() override { valueInAwake = score ? score->value : -2; }
};

TEST_F(AssetReferenceTest, TemplateInstantiationInjectsEveryComponentBeforeAwake) {
    engine.Get<TemplateRegistry>().Register(ObjectTemplate{
        "ScoreBoard", Json::object(), [](const ObjectTemplate&, Transform* parent) {
            GameObject* root = GameObject::Create("ScoreBoard", parent);
            root->AddComponent<ScoreView>();
            // A component on a child as well, since injecting only the root would leave this one
            // at -2.
            GameObject::Create("Line", &root->transform())->AddComponent<ScoreView>();
            return root;
        }});
    DiContainer container;
    container.BindInstance(Score{42});

    GameObject* board = InstantiateTemplate(container, "ScoreBoard");
    ASSERT_NE(board, nullptr);
    std::vector<ScoreView*> views = board->GetComponentsInChildren<ScoreView>();
    // The search includes the root itself: one view there and one on "Line".
    ASSERT_EQ(views.size(), 2u);
    for (ScoreView* view : views) EXPECT_EQ(view->valueInAwake, 42);

    // An unknown name throws, in contrast to the store's asynchronous calls, which report it
    // through the handle.
    EXPECT_THROW(InstantiateTemplate(container, "NoSuchTemplate"), std::out_of_range);
}

}  // namespace
}  // namespace assets_test
