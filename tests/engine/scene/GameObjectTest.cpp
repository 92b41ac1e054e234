/*
 * Checks what a GameObject answers about itself and its surroundings: component lookups on the
 * object, its children and its parents, layers and tags, messages by name, and finding objects by
 * name or path. Lookups match derived types and return the first hit in a fixed order, so the
 * tests compare addresses and not just presence. Inactive objects matter throughout, since most
 * searches pass over them unless asked.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"

#include <stdexcept>

namespace scene_test {
namespace {

using GameObjectTest = SceneFixture;

// Gives the queries a common base, so that asking for Shape has to find both derived classes.
class Shape : public Behaviour {};
class Circle : public Shape {};
class Square : public Shape {};

class RectTransform : public Transform {
public:
    Vector2 size{100, 50};
};

TEST_F(GameObjectTest, ComponentQueriesFindDerivedTypes) {
    GameObject* go = GameObject::Create("shapes");
    auto& circle = go->AddComponent<Circle>();
    auto& square = go->AddComponent<Square>();
    // Both components match; the one added first is the answer.
    EXPECT_EQ(go->GetComponent<Shape>(), &circle);
    EXPECT_EQ(go->GetComponent<Square>(), &square);
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{&circle, &square}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
    EXPECT_EQ(square.GetComponent<Circle>(), &circle);  // the shortcut on a component
    // The transform takes index 0, ahead of everything added later.
    EXPECT_EQ(&go->GetComponentAt(0), &go->transform());
}

// A second base at a non-zero offset: a remembered answer must be the adjusted pointer.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class TaggedShape : public Shape, public Tagged {};

TEST_F(GameObjectTest, RememberedQueriesFollowAddsAndRemovals) {
    GameObject* go = GameObject::Create("shapes");
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);  // a miss, asked before anything is added
    auto& square = go->AddComponent<Square>();
    EXPECT_EQ(go->GetComponent<Shape>(), &square);
    auto& tagged = go->AddComponent<TaggedShape>();
    // Asked twice so that a remembered answer is checked as well as the first search. The cast
    // moves the pointer to the Tagged part, which does not share the component's own address.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(&tagged));

    Destroy(&square);  // still there until the frame's destruction phase
    EXPECT_EQ(go->GetComponent<Shape>(), &square);
    engine.Tick();
    // With square gone, the remembered Shape must give way to the next match. Keeping the old
    // answer would return a dangling pointer.
    EXPECT_EQ(go->GetComponent<Shape>(), &tagged);
    DestroyImmediate(&tagged);
    // Here the right answer changes back to a miss, for both the types tagged could be found by.
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(go->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
}

TEST_F(GameObjectTest, HierarchyQueriesSkipInactiveObjectsUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", &root->transform());
    GameObject* shown = GameObject::Create("shown", &root->transform());
    // Active itself, but under an inactive parent, so it counts as inactive in the searches below.
    GameObject* deep = GameObject::Create("deep", &hidden->transform());
    auto& hiddenCircle = deep->AddComponent<Circle>();
    auto& shownCircle = shown->AddComponent<Circle>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Circle>(), &shownCircle);
    EXPECT_EQ(root->GetComponentInChildren<Circle>(true), &hiddenCircle);  // depth first: hidden comes first
    EXPECT_EQ(root->GetComponentsInChildren<Circle>(), (std::vector<Circle*>{&shownCircle}));
    EXPECT_EQ(root->GetComponentsInChildren<Circle>(true), (std::vector<Circle*>{&hiddenCircle, &shownCircle}));
    EXPECT_EQ(root->GetComponentInChildren<Square>(true), nullptr);

    auto& rootSquare = root->AddComponent<Square>();
    auto& hiddenSquare = hidden->AddComponent<Square>();
    // With inactive objects included, the nearest parent wins. Without them the search climbs past
    // hidden and goes on to root.
    EXPECT_EQ(deep->GetComponentInParent<Square>(true), &hiddenSquare);
    EXPECT_EQ(deep->GetComponentInParent<Square>(), &rootSquare);  // inactive objects on the way are passed over
    EXPECT_EQ(shown->GetComponentInParent<Shape>(), &shownCircle);  // itself first
}

TEST_F(GameObjectTest, LayerMustBeWithinTheThirtyTwoLayers) {
    GameObject* go = GameObject::Create("go");
    // Both ends of the valid range, 0 and 31, and one value between. The loop after it takes the
    // nearest values outside, -1 and 32.
    for (int layer : {0, 5, 31}) {
        go->SetLayer(layer);
        EXPECT_EQ(go->layer(), layer);
    }
    for (int layer : {-1, 32, 100}) EXPECT_THROW(go->SetLayer(layer), std::out_of_range) << layer;
    EXPECT_EQ(go->tag(), "Untagged");
    go->SetTag("Player");
    // Asked on a component, the tag compared is that of its object.
    EXPECT_TRUE(go->AddComponent<Circle>().CompareTag("Player"));
}

class Listener : public Behaviour {
public:
    std::vector<std::string> heard;

protected:
    void Awake() override {
        // Registered in Awake, which has run by the time AddComponent returns on an active object,
        // so a message can be sent straight away.
        RegisterMessage("Ping", [this] { heard.push_back("ping"); });
        RegisterMessage("Say", [this](const std::string& text) { heard.push_back("say:" + text); });
        RegisterMessage("Fail", [] { throw std::runtime_error("handler broke"); });
        // A second handler under the same name, placed after the one that throws, shows that one
        // failure does not end the delivery.
        RegisterMessage("Fail", [this] { heard.push_back("after failure"); });
    }
};

TEST_F(GameObjectTest, SendMessageCallsEveryHandlerOfThatName) {
    LogCapture log;
    GameObject* go = GameObject::Create("receiver");
    auto& first = go->AddComponent<Listener>();
    auto& second = go->AddComponent<Listener>();
    go->SendMessage("Ping");
    go->SendMessage("Say", "hello");
    // A handler without a parameter is still called and the text is dropped. The reverse holds for
    // "Say" below: its handler gets an empty string, hence the bare "say:" entry.
    go->SendMessage("Ping", "ignored");
    go->SendMessage("Say");
    go->SendMessage("Fail");
    EXPECT_EQ(first.heard, (std::vector<std::string>{"ping", "say:hello", "ping", "say:", "after failure"}));
    EXPECT_EQ(second.heard, first.heard);
    // Each of the two listeners has one throwing handler, so a single send logs two errors.
    EXPECT_EQ(log.Count(LogLevel::Error, "handler broke"), 2);

    go->SendMessage("Nobody");
    go->SendMessage("Nobody", SendMessageOptions::DontRequireReceiver);
    // Two sends found no receiver, but the second one said that none was required, so one warning
    // remains.
    EXPECT_EQ(log.Count(LogLevel::Warning, "SendMessage Nobody has no receiver on 'receiver'"), 1);
}

TEST_F(GameObjectTest, FindLooksForActiveObjectsByNameOrPath) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* button = GameObject::Create("Button", &root->transform());
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* kept = GameObject::Create("Keeper");
    DontDestroyOnLoad(kept);
    // A bare name matches at any depth. A path with slashes must match the parents too, and a
    // leading slash ties its first name to a root.
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Button"), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Button"), button);
    EXPECT_EQ(GameObject::Find("/Button"), nullptr);  // not a root
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), kept);  // the survive-unload set is searched too
    EXPECT_EQ(scenes.FindObjectOfType<Transform>(), &root->transform());
}

TEST_F(GameObjectTest, ObjectsCanHaveASubclassedTransform) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("panel");
    auto* rect = panel->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The subclass takes the place of the usual transform; it is not added beside one.
    EXPECT_EQ(&panel->transform(), rect);
    EXPECT_EQ(rect->size, Vector2(100, 50));
}

}  // namespace
}  // namespace scene_test
