/*
 * Covers building objects from templates and copying live ones. A template pairs named values with
 * a builder; Instantiate runs the builder, passes the components of the finished tree to an
 * optional callback, and only then lets the active objects wake. The registry keeps templates by
 * name and instantiates them the same way. Recorders in the built trees write to the fixture's
 * journal, which makes that order testable. Copying needs no template: it reproduces a live
 * object's tree and asks its components to clone themselves.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRegistry.h"

#include <stdexcept>

namespace scene_test {
namespace {

class TemplateTest : public SceneFixture {
protected:
    // The base fixture's members are initialised first, so the engine already exists when this
    // reference is bound.
    TemplateRegistry& registry = engine.Get<TemplateRegistry>();

    // A panel with a body and a close button, each with a recorder.
    ObjectTemplate Panel(std::string name = "Panel") {
        // The builder captures the fixture for its journal, so the template must not be run after
        // the test ends. It names the root after the template it receives, which lets one builder
        // serve "Shop", "Menu" and "Inner".
        ObjectTemplate t;
        t.name = std::move(name);
        t.values = {{"m_layerOrder", 3}, {"m_title", "Shop"}};
        t.build = [this](const ObjectTemplate& self, Transform* parent) {
            GameObject* root = GameObject::Create(self.name, parent);
            root->AddComponent<Recorder>(&journal, "panel");
            GameObject* body = GameObject::Create("Body", &root->transform());
            body->AddComponent<Recorder>(&journal, "body");
            GameObject::Create("Close", &body->transform())->AddComponent<Recorder>(&journal, "close");
            return root;
        };
        return t;
    }
};

TEST_F(TemplateTest, RegistryFindsTemplatesByNameAndShowsTheirValues) {
    registry.Register(Panel("Shop"));
    registry.Register(Panel("Menu"));
    // Names come back in registration order, not sorted: "Shop" stays ahead of "Menu".
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Shop", "Menu"}));
    const ObjectTemplate* shop = registry.Find("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ValueOr("m_layerOrder", 0), 3);  // read without instantiating
    EXPECT_EQ(shop->ValueOr<std::string>("m_title", ""), "Shop");
    EXPECT_EQ(shop->ValueOr("m_missing", 7), 7);
    EXPECT_EQ(shop->ValueOr("m_title", 7), 7);  // of another type
    // An empty journal shows that registering and reading values never ran the builder.
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(registry.Find("Nope"), nullptr);
    // Written as a try block because the message is checked too. FAIL() returns from the test
    // instead of throwing, so the handler below cannot swallow it.
    try {
        registry.Get("Nope");
        FAIL() << "Get of a missing template must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No object template named 'Nope' is registered");
    }
    // Registration refuses a name already taken and a template without a builder.
    EXPECT_THROW(registry.Register(Panel("Shop")), std::invalid_argument);
    EXPECT_THROW(registry.Register(ObjectTemplate{"Empty", {}, nullptr}), std::invalid_argument);
}

TEST_F(TemplateTest, BeforeAwakeReachesEveryComponentInHierarchyOrderBeforeAnyAwake) {
    registry.Register(Panel());
    Transform& canvas = GameObject::Create("Canvas")->transform();
    // The callback sees transforms as well as recorders, and logs into the same journal as the
    // life-cycle calls, so the two can be compared in order.
    GameObject* panel = registry.Instantiate("Panel", &canvas, [&](Component& c) {
        journal.Add("inject " + c.name() + (dynamic_cast<Transform*>(&c) ? " transform" : " recorder"));
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent(), &canvas);
    // Parents come before children, and an object's transform before its recorder. All six
    // callback lines precede the first Awake; after that each object gets Awake and OnEnable
    // together before the next object wakes.
    EXPECT_EQ(journal.lines,
              (Lines{"inject Panel transform", "inject Panel recorder", "inject Body transform", "inject Body recorder",
                     "inject Close transform", "inject Close recorder", "panel.Awake", "panel.OnEnable", "body.Awake",
                     "body.OnEnable", "close.Awake", "close.OnEnable"}));
    engine.Tick();
    EXPECT_EQ(journal.Of("close").back(), "LateUpdate");
}

TEST_F(TemplateTest, NestedTemplateWakesWithTheOuterTreeAndIsInjectedOnce) {
    registry.Register(Panel("Inner"));
    ObjectTemplate outer;
    outer.name = "Outer";
    outer.build = [this](const ObjectTemplate&, Transform* parent) {
        GameObject* root = GameObject::Create("Outer", parent);
        root->AddComponent<Recorder>(&journal, "outer");
        // Runs while the outer builder is still at work, so the inner tree stays asleep and joins
        // the outer one. Waking it here would run Awake before the outer callback had reached its
        // components.
        GameObject* inner = registry.Instantiate("Inner", &root->transform());
        EXPECT_TRUE(journal.Of("panel").empty());  // still held back by the outer build
        // Added after the inner Instantiate has returned, yet it still gets the callback and wakes
        // with the rest.
        inner->transform().Find("Body")->gameObject().AddComponent<Recorder>(&journal, "late");
        return root;
    };
    int injected = 0;
    Instantiate(outer, nullptr, [&](Component&) { ++injected; });
    // The transforms belong to Outer, Inner, Body and Close; the recorders are "outer", "panel",
    // "body", "late" and "close".
    EXPECT_EQ(injected, 9);  // four transforms and five recorders, each once
    EXPECT_EQ(journal.lines.front(), "outer.Awake");
    EXPECT_EQ(journal.Of("late"), (Lines{"Awake", "OnEnable"}));
}

TEST_F(TemplateTest, InactiveTemplateRootIsInjectedButWakesOnlyWhenActivated) {
    ObjectTemplate t = Panel();
    // Copied out before t.build is replaced. The new builder holds this copy by value and calls
    // it, so it does not call itself.
    auto build = t.build;
    t.build = [build](const ObjectTemplate& self, Transform* parent) {
        GameObject* root = build(self, parent);
        root->SetActive(false);
        return root;
    };
    int injected = 0;
    GameObject* panel = Instantiate(t, nullptr, [&](Component&) { ++injected; });
    // Three objects with a transform and a recorder each: being inactive does not exempt them from
    // the callback.
    EXPECT_EQ(injected, 6);
    EXPECT_TRUE(journal.lines.empty());
    panel->SetActive(true);
    EXPECT_EQ(journal.Of("close"), (Lines{"Awake", "OnEnable"}));
}

TEST_F(TemplateTest, FailingBuilderLeavesNothingBehind) {
    ObjectTemplate t;
    t.name = "Broken";
    t.build = [this](const ObjectTemplate&, Transform*) -> GameObject* {
        // This object is never returned to Instantiate, which must still remove it. The empty
        // journal below also rules out Awake, OnDisable and OnDestroy for it.
        GameObject::Create("half made")->AddComponent<Recorder>(&journal, "half");
        throw std::runtime_error("bad content");
    };
    EXPECT_THROW(Instantiate(t), std::runtime_error);
    EXPECT_EQ(GameObject::Find("half made"), nullptr);
    EXPECT_TRUE(journal.lines.empty());

    LogCapture log;
    // A builder that returns null is treated more mildly than one that throws: the error is logged
    // and Instantiate returns null.
    t.build = [](const ObjectTemplate&, Transform*) -> GameObject* { return nullptr; };
    EXPECT_EQ(Instantiate(t), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Object template 'Broken' built no object"));
    EXPECT_THROW(Instantiate(ObjectTemplate{"NoBuilder", {}, nullptr}), std::invalid_argument);
}

class Speed : public Behaviour {
public:
    explicit Speed(float value) : value(value) {}
    float value;
    // The copy constructor carries over the value and the enabled flag, both of which the copy
    // test checks.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Speed>(*this); }
};

// Has no Clone of its own, so a copy leaves it out and logs an error while the other components
// are still copied.
class Unclonable : public Behaviour {};

TEST_F(TemplateTest, CopyingALiveObjectCopiesItsTreeAndClonableComponents) {
    LogCapture log;
    GameObject* original = GameObject::Create("Coin");
    original->SetTag("Pickup");
    original->SetLayer(4);
    original->transform().SetLocalPosition({1, 2, 3});
    auto& speed = original->AddComponent<Speed>(2.5f);
    speed.SetEnabled(false);
    original->AddComponent<Unclonable>();
    GameObject* sparkle = GameObject::Create("Sparkle", &original->transform());
    sparkle->SetActive(false);
    sparkle->AddComponent<Speed>(9.0f);

    Transform& holder = GameObject::Create("Holder")->transform();
    holder.SetLocalPosition({10, 0, 0});
    GameObject* copy = Instantiate(*original, &holder);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Coin");
    EXPECT_EQ(copy->tag(), "Pickup");
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));  // local pose kept under the new parent
    // The holder stands at x = 10 and the kept local x is 1, which gives 11 in the world.
    EXPECT_EQ(copy->transform().position(), Vector3(11, 2, 3));
    ASSERT_NE(copy->GetComponent<Speed>(), nullptr);
    EXPECT_NE(copy->GetComponent<Speed>(), &speed);
    EXPECT_FLOAT_EQ(copy->GetComponent<Speed>()->value, 2.5f);
    EXPECT_FALSE(copy->GetComponent<Speed>()->enabled());
    EXPECT_EQ(copy->GetComponent<Unclonable>(), nullptr);
    // The expected text contains the full type name, so moving the class to another namespace
    // changes it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene_test::(anonymous namespace)::Unclonable on 'Coin' cannot be copied"));
    GameObject* sparkleCopy = copy->FindChild("Sparkle");
    ASSERT_NE(sparkleCopy, nullptr);
    EXPECT_FALSE(sparkleCopy->activeSelf());
    EXPECT_FLOAT_EQ(sparkleCopy->GetComponent<Speed>()->value, 9.0f);
    EXPECT_EQ(original->transform().childCount(), 1);

    // A copy placed under its own original.
    GameObject* nested = Instantiate(*original, &original->transform());
    // The original now has Sparkle and the new copy, while the copy has Sparkle alone: it must not
    // pick itself up as a child of the object being copied.
    EXPECT_EQ(original->transform().childCount(), 2);
    EXPECT_EQ(nested->transform().childCount(), 1);
}

// A clone shares the journal pointer and the id with its original, so lines from both would look
// alike.
class ClonableRecorder : public Recorder {
public:
    using Recorder::Recorder;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ClonableRecorder>(*this); }
};

TEST_F(TemplateTest, CopyHasALifeCycleOfItsOwn) {
    GameObject* original = GameObject::Create("Original");
    // Switched off before the recorder is added, so the original never wakes. The "r" lines
    // checked below can then only come from the copy.
    original->SetActive(false);
    original->AddComponent<ClonableRecorder>(&journal, "r");
    GameObject* copy = Instantiate(*original);
    EXPECT_TRUE(journal.lines.empty());  // inactive like its original
    copy->SetActive(true);
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable"}));
    engine.Tick();
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_FALSE(original->activeSelf());
}

}  // namespace
}  // namespace scene_test
