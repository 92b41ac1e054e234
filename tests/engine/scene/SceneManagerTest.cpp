/*
 * Runs the scene manager inside a real engine: registering scenes, loading and unloading them
 * directly or through asynchronous operations, choosing the active scene, and keeping objects
 * alive across an unload. The fixture registers scenes whose builders create objects only once a
 * load runs them. It also writes load and unload events into the journal that the recorders use,
 * so a single list shows how callbacks and manager events interleave. Direct loads are complete
 * when the call returns, while asynchronous operations need a later engine.Tick() to finish.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Ref.h"

#include <stdexcept>

namespace scene_test {
namespace {

// Finds, in Awake, an object that its scene's builder creates after it.
class Finder : public Behaviour {
public:
    // Stays false if Awake runs while the builder is still working, because the partner is the
    // last object the builder creates.
    bool foundPartner = false;

protected:
    void Awake() override { foundPartner = GameObject::Find("partner") != nullptr; }
};

class SceneManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        // Registration order gives the build index: "Start" becomes 0 and "Game" becomes 1. The
        // tests load by these numbers, so a new build scene belongs after these two.
        scenes.RegisterBuildScene("Start", [this](Scene&) {
            GameObject::Create("start object")->AddComponent<Recorder>(&journal, "start");
        });
        scenes.RegisterBuildScene("Game", [this](Scene&) {
            GameObject* world = GameObject::Create("world");
            world->AddComponent<Recorder>(&journal, "game");
            world->AddComponent<Finder>();
            // Made after the Finder is attached, so finding it in Awake shows that waking waits
            // for the builder to return. As a child of "world" it leaves the scene with a single
            // root.
            GameObject::Create("partner", &world->transform());
        });
        // Registered outside the build list, so it has no index (buildIndex() gives -1) and is
        // loaded by name.
        scenes.RegisterScene("Shop", [](Scene&) { GameObject::Create("shop object"); });
        scenes.sceneLoaded.Subscribe([this](Scene s, LoadSceneMode mode) {
            journal.Add("loaded " + s.name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
        });
        scenes.sceneUnloaded.Subscribe([this](Scene s) { journal.Add("unloaded " + s.name()); });
    }
};

TEST_F(SceneManagerTest, BuildSettingsKeepIndexOrderAndUniqueNames) {
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);
    // The return value is the new build index: with 0 and 1 taken, the next one is 2.
    EXPECT_EQ(scenes.RegisterBuildScene("Extra", [](Scene&) {}), 2);
    // Names are unique across both kinds of registration. "Shop" was registered without an index
    // and "Game" with one, and each is refused by the other method.
    EXPECT_THROW(scenes.RegisterBuildScene("Shop", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(scenes.RegisterScene("Game", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(scenes.RegisterScene("Empty", nullptr), std::invalid_argument);
}

TEST_F(SceneManagerTest, LoadSceneBuildsWakesThenReportsTheScene) {
    Scene game = scenes.LoadScene(1);
    EXPECT_TRUE(game.IsValid());
    EXPECT_TRUE(game.isLoaded());
    EXPECT_EQ(game.name(), "Game");
    EXPECT_EQ(game.buildIndex(), 1);
    EXPECT_EQ(scenes.GetActiveScene(), game);
    ASSERT_EQ(game.rootCount(), 1);
    GameObject* world = game.GetRootGameObjects()[0];
    EXPECT_EQ(world->scene(), game);
    EXPECT_TRUE(world->GetComponent<Finder>()->foundPartner);  // the whole scene existed at Awake
    // Start and Update are absent: the load itself runs Awake and OnEnable, then reports the
    // scene. The remaining callbacks come with the Tick below.
    EXPECT_EQ(journal.lines, (Lines{"game.Awake", "game.OnEnable", "loaded Game single"}));
    engine.Tick();
    EXPECT_EQ(journal.lines.back(), "game.LateUpdate");
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndAdditiveLoadAddsOne) {
    Scene start = scenes.LoadScene("Start");
    Scene shop = scenes.LoadScene("Shop", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.GetActiveScene(), start);  // additive loads do not change the active scene
    EXPECT_EQ(shop.buildIndex(), -1);
    EXPECT_EQ(shop.rootCount(), 1);  // its builder's objects went to it, not to the active scene
    EXPECT_EQ(start.rootCount(), 1);
    journal.Clear();

    // A single load first takes down the loaded scenes in the order they were loaded, then wakes
    // the new one. The shop object carries no recorder, so of that scene only its unload event
    // reaches the journal.
    Scene game = scenes.LoadScene(1, LoadSceneMode::Single);
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_EQ(scenes.GetSceneAt(0), game);
    EXPECT_FALSE(start.IsValid());
    EXPECT_FALSE(shop.IsValid());
    EXPECT_EQ(start.name(), "Start");  // a stale handle still tells what it was
    EXPECT_EQ(journal.lines, (Lines{"start.OnDisable", "start.OnDestroy", "unloaded Start", "unloaded Shop",
                                    "game.Awake", "game.OnEnable", "loaded Game single"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreClearErrors) {
    LogCapture log;
    EXPECT_THROW(scenes.LoadScene(2), std::invalid_argument);
    EXPECT_THROW(scenes.LoadScene(-1), std::invalid_argument);
    EXPECT_THROW(scenes.LoadScene("Nowhere"), std::invalid_argument);
    // An index outside the build list throws, while a listed scene that is not loaded gives an
    // invalid handle. GetSceneAt counts loaded scenes instead, so even 0 is out of range here.
    EXPECT_THROW(scenes.GetSceneByBuildIndex(5), std::out_of_range);
    EXPECT_THROW(scenes.GetSceneAt(0), std::out_of_range);
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(1).IsValid());  // known but not loaded
    EXPECT_FALSE(scenes.GetSceneByName("Game").IsValid());

    // Asynchronous requests report a bad scene differently from LoadScene: they log an error and
    // return an operation that ends with HasError() set. "Game" is a known name, but its unload
    // fails too because it is not loaded. That makes three errors, one for each call.
    auto byIndex = scenes.LoadSceneAsync(7);
    auto byName = scenes.LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    auto unload = scenes.UnloadSceneAsync("Game");
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene with build index 7"));
    EXPECT_FALSE(byIndex->IsDone());  // they finish like the others, on a later frame
    engine.Tick();
    for (const auto& op : {byIndex, byName, unload}) {
        EXPECT_TRUE(op->IsDone());
        EXPECT_TRUE(op->HasError());
    }
    EXPECT_EQ(scenes.sceneCount(), 0);
}

TEST_F(SceneManagerTest, AsyncLoadFinishesInTheSceneChangesPhaseOfTheNextFrame) {
    scenes.LoadScene(0);
    int completed = 0;
    auto op = scenes.LoadSceneAsync(1, LoadSceneMode::Additive);
    // Capturing op by reference works because the handler first runs inside Tick(), after op has
    // been assigned.
    op->Completed.Subscribe([&](AsyncOperation& o) {
        ++completed;
        EXPECT_EQ(&o, op.get());
        EXPECT_EQ(engine.Loop().CurrentPhase(), FramePhase::SceneChanges);
    });
    // Between request and completion the scene already has a valid handle and counts in
    // sceneCount(), but isLoaded() stays false. Code that needs its objects must check isLoaded(),
    // not IsValid().
    Scene loading = scenes.GetSceneByBuildIndex(1);
    EXPECT_TRUE(loading.IsValid());
    EXPECT_FALSE(loading.isLoaded());
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_FALSE(op->IsDone());
    journal.Clear();
    engine.Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->HasError());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(loading.isLoaded());
    EXPECT_EQ(scenes.GetActiveScene().name(), "Start");
    EXPECT_EQ(journal.Of("game"), (Lines{"Awake", "OnEnable"}));  // Start waits for the next frame
    // Searched for rather than compared with the whole list, because the recorder of the "Start"
    // scene writes its own lines in the same frame.
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "loaded Game additive"), journal.lines.end());
}

TEST_F(SceneManagerTest, AsyncLoadRequestedDuringAFrameFinishesInTheNextOne) {
    std::shared_ptr<AsyncOperation> op;
    // The hook runs in both frames, and the check on op keeps it to one request. That request is
    // made in the Update phase of the first Tick, so it completes during the second.
    engine.Loop().AddHook(FramePhase::Update, "request", [&] {
        if (!op) op = scenes.LoadSceneAsync(0);
    });
    engine.Tick();
    EXPECT_FALSE(op->IsDone());
    engine.Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(scenes.GetActiveScene().name(), "Start");  // a single load makes it active
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsButNotThoseKeptAlive) {
    Scene start = scenes.LoadScene(0);
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>(&journal, "keeper");
    GameObject* keeperChild = GameObject::Create("keeper child", &keeper->transform());
    DontDestroyOnLoad(keeperChild);  // keeps the whole hierarchy, from its root
    // A second loaded scene is needed, since the last one cannot be unloaded. It also gives the
    // manager a scene to make active afterwards.
    scenes.LoadScene(1, LoadSceneMode::Additive);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, where
    // a raw pointer would dangle.
    Ref<GameObject> startObject = start.GetRootGameObjects()[0];
    journal.Clear();

    auto op = scenes.UnloadSceneAsync(start);
    EXPECT_EQ(scenes.UnloadSceneAsync(0), op);  // asked twice: the same operation
    engine.Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->HasError());
    EXPECT_FALSE(start.IsValid());
    EXPECT_FALSE(startObject);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(keeperChild->scene(), keeper->scene());
    EXPECT_TRUE(journal.Of("keeper").size() == 3u);  // Start, Update, LateUpdate: never destroyed
    // The unload comes after the updates of its frame, so the object still gets Start, Update and
    // LateUpdate before it is disabled and destroyed.
    EXPECT_EQ(journal.Of("start"), (Lines{"Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(scenes.GetActiveScene().name(), "Game");  // the next loaded scene takes over
    // Only "Game" is counted: the scene that holds the kept objects is not part of sceneCount().
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(0).IsValid());
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "unloaded Start"), journal.lines.end());
}

TEST_F(SceneManagerTest, TheLastSceneAndTheSurviveUnloadSetCannotBeUnloaded) {
    LogCapture log;
    Scene game = scenes.LoadScene(1);
    auto last = scenes.UnloadSceneAsync(game);
    auto kept = scenes.UnloadSceneAsync(scenes.GetSurviveUnloadScene());
    engine.Tick();
    EXPECT_TRUE(last->HasError());
    EXPECT_TRUE(kept->HasError());
    EXPECT_TRUE(game.isLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is the last loaded scene"));
}

TEST_F(SceneManagerTest, ObjectsMadeWithNoSceneGoToAnUntitledOne) {
    // No scene is loaded at this point, so creating an object brings the "Untitled" scene into
    // being and makes it active.
    GameObject* go = GameObject::Create("loose");
    EXPECT_EQ(go->scene().name(), "Untitled");
    EXPECT_EQ(scenes.GetActiveScene(), go->scene());
    Scene shop = scenes.LoadScene("Shop", LoadSceneMode::Additive);
    scenes.MoveGameObjectToScene(*go, shop);
    EXPECT_EQ(go->scene(), shop);
    // The object made by the scene's builder plus the one just moved in.
    EXPECT_EQ(shop.rootCount(), 2);
    EXPECT_TRUE(scenes.SetActiveScene(shop));
    EXPECT_FALSE(scenes.SetActiveScene(Scene()));
}

TEST_F(SceneManagerTest, BehaviourMayReplaceItsOwnSceneFromItsUpdate) {
    scenes.LoadScene(0);
    auto* starter = scenes.FindObjectOfType<Recorder>();
    ASSERT_NE(starter, nullptr);
    bool sawItself = false;
    // The default single mode replaces the scene at once, while its own Update is still on the
    // stack. The recorder must therefore remain readable until the callback returns, though it is
    // already marked as being destroyed and its scene handle is invalid.
    starter->onUpdate = [&](Recorder& self) {
        scenes.LoadScene(1);
        sawItself = self.IsDestroying() && !self.gameObject().scene().IsValid();
    };
    engine.Tick();
    EXPECT_TRUE(sawItself);
    EXPECT_EQ(scenes.GetActiveScene().name(), "Game");
    EXPECT_EQ(journal.Of("start").back(), "OnDestroy");
    engine.Tick();
    EXPECT_EQ(journal.Of("game").back(), "LateUpdate");
}

// The start-up pattern of the application: a loader in the start scene keeps itself alive,
// loads the game scene additively, unloads the start scene and hides its loading screen.
class Loader : public Behaviour {
public:
    std::vector<std::string> steps;

protected:
    // Moving the object out of its scene comes first, so that no later scene unload can take the
    // routine down with it.
    void Awake() override {
        DontDestroyOnLoad(&gameObject());
        StartRoutine(Run());
    }

    // Runs up to its first co_await inside StartRoutine, which is why the first step carries frame
    // 0, before any Tick. Each await on an operation resumes in the frame after that operation
    // completed.
    Routine Run() {
        SceneManager& sm = gameObject().manager();
        steps.push_back("frame " + std::to_string(Time::FrameCount()));
        if (!sm.GetSceneByBuildIndex(1).IsValid()) co_await sm.LoadSceneAsync(1, LoadSceneMode::Additive);
        steps.push_back("game loaded at " + std::to_string(Time::FrameCount()));
        co_await sm.UnloadSceneAsync(0, UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
        co_await NextFrame{};
        steps.push_back("hidden at " + std::to_string(Time::FrameCount()));
    }
};

TEST_F(SceneManagerTest, StartUpLoadsTheGameSceneAndUnloadsTheStartScene) {
    scenes.RegisterScene("Boot", [](Scene&) { GameObject::Create("loader")->AddComponent<Loader>(); });
    scenes.LoadScene(0);
    // Additive, so that "Start" is still loaded at index 0 for the routine to unload. "Boot" has
    // no build index and stays loaded.
    scenes.LoadScene("Boot", LoadSceneMode::Additive);
    Loader* loader = scenes.FindObjectOfType<Loader>();
    ASSERT_NE(loader, nullptr);
    engine.RunFrames(6);
    // Loaded in frame 1, seen by the routine in frame 2; unloaded in frame 3, seen in 4; one more frame.
    EXPECT_EQ(loader->steps, (std::vector<std::string>{"frame 0", "game loaded at 2", "hidden at 5"}));
    EXPECT_EQ(scenes.sceneCount(), 2);  // Boot and Game
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(0).IsValid());
    EXPECT_TRUE(scenes.GetSceneByBuildIndex(1).isLoaded());
    EXPECT_EQ(loader->gameObject().scene().name(), "DontDestroyOnLoad");
}

}  // namespace
}  // namespace scene_test
