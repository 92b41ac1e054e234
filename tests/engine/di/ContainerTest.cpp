/*
 * Tests DiContainer: how bindings are declared, how a resolve picks one, how long the made objects
 * are shared, and what the errors say. A test binds contracts to small local types, resolves them
 * and compares addresses or names. Objects with an Inject method are handed the container after
 * construction and fetch their dependencies from it. Some work waits for FinishInstalling, namely
 * non-lazy creation and queued injection, so the tests look at the state both before and after
 * that call.
 */
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace varno::engine;
using ::testing::HasSubstr;

namespace {

struct IShape {
    virtual ~IShape() = default;
    virtual std::string Name() const = 0;
};
struct IColored {
    virtual ~IColored() = default;
    virtual std::string Color() const = 0;
};

// The Interfaces tuple tells the container which bases BindInterfacesTo should bind. With two
// bases, an IShape pointer and an IColored pointer into one Square hold different addresses, so
// tests cast back to Square before they compare.
struct Square : IShape, IColored {
    using Interfaces = std::tuple<IShape, IColored>;
    // Counts constructions across all containers. Being static it outlives a test, so the fixture
    // sets it to zero each time.
    static inline int created = 0;
    Square() { ++created; }
    std::string Name() const override { return "square"; }
    std::string Color() const override { return "red"; }
};
struct Circle : IShape {
    std::string Name() const override { return "circle"; }
};

struct Engine {
    int power = 0;
};
// Receives its dependencies through Inject.
struct Car {
    Engine* engine = nullptr;
    IShape* shape = nullptr;
    void Inject(DiContainer& c) {
        // Engine is required, and Resolve throws without a binding. The shape is optional:
        // TryResolve gives null instead.
        engine = &c.Resolve<Engine>();
        shape = c.TryResolve<IShape>();
    }
};

// Two singles that need each other: the container caches before injecting, so they meet.
struct Egg;
struct Hen {
    Egg* egg = nullptr;
    void Inject(DiContainer& c);
};
struct Egg {
    Hen* hen = nullptr;
    void Inject(DiContainer& c) { hen = &c.Resolve<Hen>(); }
};
// Defined down here because the full Egg type must be known before it can be resolved.
void Hen::Inject(DiContainer& c) { egg = &c.Resolve<Egg>(); }

// Asks for itself while it is being made, which cannot end when each resolve makes a new object.
struct Loop {
    void Inject(DiContainer& c) { c.Resolve<Loop>(); }
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { Square::created = 0; }
    DiContainer container;
};

}  // namespace

TEST_F(ContainerTest, SubContainerFallsBackToParentAndShadowsIt) {
    container.Bind<IShape>().To<Square>().AsSingle();
    container.Bind<Engine>().AsSingle();
    auto child = container.CreateSubContainer();
    EXPECT_EQ(child->Resolve<IShape>().Name(), "square");
    // The child has no Engine binding of its own, so it hands out the parent's object and not a
    // copy.
    EXPECT_EQ(&child->Resolve<Engine>(), &container.Resolve<Engine>());

    child->Bind<IShape>().To<Circle>().AsSingle();
    // The child's binding hides the parent's for the child alone; the parent still answers
    // "square".
    EXPECT_EQ(child->Resolve<IShape>().Name(), "circle");
    EXPECT_EQ(container.Resolve<IShape>().Name(), "square");
    EXPECT_TRUE(child->HasBinding<Engine>());
    EXPECT_FALSE(container.HasBinding<Car>());
}

// Tells the three lifetimes apart. AsSingle shares one Square between two separate statements,
// AsCached keeps one for each statement, and with neither every resolve makes a new one.
TEST_F(ContainerTest, SingleIsSharedAcrossStatementsCachedIsPerStatementTransientIsNew) {
    DiContainer single, cached, transient;
    single.Bind<IShape>().To<Square>().AsSingle();
    single.Bind<IColored>().To<Square>().AsSingle();
    cached.Bind<IShape>().To<Square>().AsCached();
    cached.Bind<IColored>().To<Square>().AsCached();
    transient.Bind<IShape>().To<Square>();

    EXPECT_EQ(dynamic_cast<Square*>(&single.Resolve<IShape>()), dynamic_cast<Square*>(&single.Resolve<IColored>()));
    EXPECT_NE(dynamic_cast<Square*>(&cached.Resolve<IShape>()), dynamic_cast<Square*>(&cached.Resolve<IColored>()));
    EXPECT_EQ(&cached.Resolve<IShape>(), &cached.Resolve<IShape>());
    // ResolveShared is needed because a transient cannot be had by reference. Both pointers live
    // until the comparison is done, so the second object cannot reuse the address of the first.
    EXPECT_NE(transient.ResolveShared<IShape>(), transient.ResolveShared<IShape>());
}

TEST_F(ContainerTest, OneCachedStatementServesAllItsContractsWithOneObject) {
    // Here the three contracts belong to one statement, so even AsCached gives them one object.
    // Two statements, as in the test above, would give two.
    container.Bind<IShape, IColored, Square>().AsCached();
    auto* square = &container.Resolve<Square>();
    EXPECT_EQ(dynamic_cast<Square*>(&container.Resolve<IShape>()), square);
    EXPECT_EQ(dynamic_cast<Square*>(&container.Resolve<IColored>()), square);
    EXPECT_EQ(Square::created, 1);
}

TEST_F(ContainerTest, InterfacesDeclaredByTheClassAreBound) {
    container.BindInterfacesTo<Square>().AsSingle();
    EXPECT_TRUE(container.HasBinding<IShape>());
    EXPECT_TRUE(container.HasBinding<IColored>());
    // BindInterfacesTo leaves the class itself unbound; BindInterfacesAndSelfTo below adds it.
    EXPECT_FALSE(container.HasBinding<Square>());

    DiContainer withSelf;
    withSelf.BindInterfacesAndSelfTo<Square>().AsSingle();
    EXPECT_EQ(dynamic_cast<Square*>(&withSelf.Resolve<IColored>()), &withSelf.Resolve<Square>());
    // The first container resolved nothing, so the one construction belongs to withSelf, shared by
    // its contracts.
    EXPECT_EQ(Square::created, 1);
}

TEST_F(ContainerTest, IdentifiersSeparateBindingsOfOneType) {
    container.BindInstance(false).WithId("AutoStartWaiters");
    container.BindInstance(7);
    container.BindInstance(9).WithId("lives");
    // The literal is stored as a std::string, and is resolved as that type below.
    container.BindInstance("text").WithId("label");

    EXPECT_FALSE(container.ResolveId<bool>("AutoStartWaiters"));
    // A binding with an identifier does not answer a request without one, nor a request with
    // another identifier.
    EXPECT_EQ(container.TryResolve<bool>(), nullptr);
    EXPECT_EQ(container.TryResolveId<bool>("other"), nullptr);
    EXPECT_EQ(container.Resolve<int>(), 7);
    EXPECT_EQ(container.ResolveId<int>("lives"), 9);
    EXPECT_EQ(container.ResolveId<std::string>("label"), "text");
    // ResolveAll without an identifier also leaves out the identified 9, so 7 is the whole list.
    EXPECT_EQ(container.ResolveAll<int>().size(), 1u);
    EXPECT_TRUE(container.HasBindingId<bool>("AutoStartWaiters"));
    EXPECT_FALSE(container.HasBinding<bool>());
}

TEST_F(ContainerTest, ResolveAllListsThisContainerThenParentsInBindingOrder) {
    EXPECT_TRUE(container.ResolveAll<IShape>().empty());

    container.Bind<IShape>().To<Square>().AsSingle();
    auto child = container.CreateSubContainer();
    child->Bind<IShape>().To<Circle>().AsSingle();
    child->Bind<IShape>().To<Square>().AsCached();

    std::vector<std::string> names;
    for (IShape* shape : child->ResolveAll<IShape>()) names.push_back(shape->Name());
    // The child's two bindings come first in the order they were made, then the parent's. Here the
    // parent's are added and not hidden, unlike in a plain Resolve.
    EXPECT_THAT(names, ::testing::ElementsAre("circle", "square", "square"));
}

TEST_F(ContainerTest, NonLazyObjectsAreCreatedWhenInstallingFinishes) {
    container.Bind<IShape>().To<Square>().AsSingle().NonLazy();
    container.Bind<IColored>().To<Square>().AsCached();  // lazy: never asked for
    EXPECT_EQ(Square::created, 0);
    // Up to this call NonLazy is just a mark. The count then goes to 1 and not 2, since the lazy
    // binding is left alone.
    container.FinishInstalling();
    EXPECT_EQ(Square::created, 1);

    container.Bind<Square>().AsCached().NonLazy();  // bound after finishing: made at once
    EXPECT_EQ(Square::created, 2);
}

TEST_F(ContainerTest, CreatedObjectsAreInjectedAndSinglesMayNeedEachOther) {
    container.Bind<Engine>().AsSingle();
    // With no lifetime given the binding is transient, hence ResolveShared on the next line: the
    // caller holds the object.
    container.Bind<Car>();
    std::shared_ptr<Car> car = container.ResolveShared<Car>();
    EXPECT_EQ(car->engine, &container.Resolve<Engine>());
    // No IShape is bound, and the car is still made, with its optional dependency left null.
    EXPECT_EQ(car->shape, nullptr);

    container.Bind<Hen>().AsSingle();
    container.Bind<Egg>().AsSingle();
    // Hen is made and cached before its Inject runs. That asks for Egg, whose Inject asks for Hen
    // and gets the cached one, so the circle closes with one object of each.
    Hen& hen = container.Resolve<Hen>();
    ASSERT_NE(hen.egg, nullptr);
    EXPECT_EQ(hen.egg->hen, &hen);
}

TEST_F(ContainerTest, InstantiateMakesAnUnboundObjectWithArgumentsAndInjectsIt) {
    struct Wheel {
        int size;
        Engine* engine = nullptr;
        explicit Wheel(int s) : size(s) {}
        void Inject(DiContainer& c) { engine = &c.Resolve<Engine>(); }
    };
    container.Bind<Engine>().AsSingle();
    // The argument goes to the constructor, and Inject follows. Nothing is registered, as the last
    // check shows.
    auto wheel = container.Instantiate<Wheel>(17);
    EXPECT_EQ(wheel->size, 17);
    EXPECT_EQ(wheel->engine, &container.Resolve<Engine>());
    EXPECT_FALSE(container.HasBinding<Wheel>());
}

TEST_F(ContainerTest, InstanceMethodAndResolveSources) {
    Engine mine{5};
    auto shared = std::make_shared<Engine>(Engine{6});
    int calls = 0;
    // Binds the local object itself, so resolving gives its own address. It has to stay alive for
    // as long as anyone resolves it.
    container.Bind<Engine>().FromInstance(mine);
    container.Bind<Engine>().WithId("shared").FromInstance(shared);
    container.Bind<Engine>().WithId("made").FromMethod([&](DiContainer&) {
        ++calls;
        return std::make_shared<Engine>(Engine{7});
    }).AsCached();
    container.Bind<Square>().AsSingle();
    // FromResolve makes nothing of its own: it looks up the Square binding, so both contracts lead
    // to the same single.
    container.Bind<IShape>().To<Square>().FromResolve();

    EXPECT_EQ(&container.Resolve<Engine>(), &mine);
    EXPECT_EQ(&container.ResolveId<Engine>("shared"), shared.get());
    EXPECT_EQ(container.ResolveId<Engine>("made").power, 7);
    EXPECT_EQ(container.ResolveId<Engine>("made").power, 7);
    // "made" was resolved twice, but AsCached kept the first result of the method.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dynamic_cast<Square*>(&container.Resolve<IShape>()), &container.Resolve<Square>());
}

TEST_F(ContainerTest, SingleFromAMethodThatDoesNotOwnItsObjectIsMadeOnce) {
    // As when a component of a newly instantiated template is bound: the scene owns it.
    Square owned;
    int calls = 0;
    container.BindInterfacesAndSelfTo<Square>()
        .FromMethod([&](DiContainer&) {
            ++calls;
            // An aliasing shared_ptr with an empty owner: it points at the object but counts no
            // references, so a weak_ptr made from it is expired from the start. The container must
            // not take that for an object that is gone and call the method again.
            return std::shared_ptr<Square>(std::shared_ptr<Square>(), &owned);
        })
        .AsSingle()
        .NonLazy();
    container.FinishInstalling();
    EXPECT_EQ(&container.Resolve<Square>(), &owned);
    EXPECT_EQ(dynamic_cast<Square*>(&container.Resolve<IShape>()), &owned);
    EXPECT_EQ(calls, 1);
}

TEST_F(ContainerTest, RebindReplacesAndUnbindKeepsIdentifiedBindings) {
    container.Bind<IShape>().To<Square>().AsCached();
    container.Bind<IShape>().WithId("spare").To<Square>().AsCached();
    // Replaces the binding without an identifier; the one called "spare" stays as it was. A second
    // Bind here would instead have made the request ambiguous.
    container.Rebind<IShape>().To<Circle>().AsCached();
    EXPECT_EQ(container.Resolve<IShape>().Name(), "circle");
    EXPECT_EQ(container.ResolveId<IShape>("spare").Name(), "square");

    EXPECT_TRUE(container.Unbind<IShape>());
    // Returns false when there was nothing left to remove.
    EXPECT_FALSE(container.Unbind<IShape>());
    EXPECT_FALSE(container.HasBinding<IShape>());
    EXPECT_TRUE(container.UnbindId<IShape>("spare"));
    EXPECT_FALSE(container.HasBindingId<IShape>("spare"));
}

// Writes its name down when it is injected, so the log shows who was injected and in what order.
struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void Inject(DiContainer&) { log->push_back(name); }
};

TEST_F(ContainerTest, QueuedObjectsAreInjectedInQueueOrderWhenInstallingFinishes) {
    std::vector<std::string> log;
    auto first = std::make_shared<Recorder>(Recorder{&log, "first"});
    auto second = std::make_shared<Recorder>(Recorder{&log, "second"});
    auto late = std::make_shared<Recorder>(Recorder{&log, "late"});
    container.QueueForInject(first);
    container.QueueForInject(second);
    EXPECT_TRUE(log.empty());
    container.FinishInstalling();
    EXPECT_THAT(log, ::testing::ElementsAre("first", "second"));
    // Installing is already finished, so this one is injected at once instead of waiting.
    container.QueueForInject(late);
    EXPECT_THAT(log, ::testing::ElementsAre("first", "second", "late"));
}

// The queue holds no object: what is gone by the time installing finishes is left alone
// (the sanitizer build would catch a call on it).
TEST_F(ContainerTest, QueuedObjectsThatAreGoneByTheFinishAreSkipped) {
    std::vector<std::string> log;
    auto dropped = std::make_shared<Recorder>(Recorder{&log, "dropped"});
    auto kept = std::make_shared<Recorder>(Recorder{&log, "kept"});
    auto owner = std::make_shared<int>(0);
    auto* owned = new Recorder{&log, "owned"};
    container.QueueForInject(dropped);
    container.QueueForInject(kept);
    // The object is a raw one, so the queue goes by the life of the owner passed with it. Whoever
    // deletes the object has to drop the owner first, as is done below.
    container.QueueForInject(*owned, owner);  // lives as long as its owner
    std::weak_ptr<Recorder> watch = dropped;
    dropped.reset();
    // Proves that the queue did not keep the object alive.
    EXPECT_TRUE(watch.expired());
    owner.reset();
    delete owned;

    container.FinishInstalling();
    EXPECT_THAT(log, ::testing::ElementsAre("kept"));
}

TEST_F(ContainerTest, ErrorsNameTheTypeAndTheProblem) {
    struct Case {
        const char* what;
        std::function<void(DiContainer&)> act;
        const char* message;
    };
    // Each case acts on a fresh container, so bindings do not carry over. The expected texts are
    // parts of the message and name the type that failed: for Car that is the missing Engine, not
    // Car itself. The try variant forgives a missing binding but not two that match, because
    // choosing one would be a guess.
    const std::vector<Case> cases = {
        {"missing", [](DiContainer& c) { c.Resolve<IShape>(); }, "IShape': no binding found"},
        {"missing id", [](DiContainer& c) { c.ResolveId<int>("lives"); }, "identifier 'lives': no binding found"},
        {"ambiguous",
         [](DiContainer& c) {
             c.Bind<IShape>().To<Square>();
             c.Bind<IShape>().To<Circle>();
             c.Resolve<IShape>();
         },
         "2 bindings match"},
        {"ambiguous in try",
         [](DiContainer& c) {
             c.Bind<IShape>().To<Square>();
             c.Bind<IShape>().To<Circle>();
             c.TryResolve<IShape>();
         },
         "2 bindings match"},
        {"abstract without concrete",
         [](DiContainer& c) {
             c.Bind<IShape>();
             c.Resolve<IShape>();
         },
         "Unable to create '(anonymous namespace)::IShape'"},
        {"transient cycle",
         [](DiContainer& c) {
             // Bound as transient on purpose: a single would be found in the cache, as Hen and Egg
             // are, and would not count as a circle.
             c.Bind<Loop>();
             c.Resolve<Loop>();
         },
         "Circular dependency while creating"},
        {"dependency of a created object",
         [](DiContainer& c) {
             c.Bind<Car>();
             c.Resolve<Car>();
         },
         "Unable to resolve '(anonymous namespace)::Engine'"},
        {"transient by reference",
         [](DiContainer& c) {
             c.Bind<Engine>();
             // A transient has no owner but its caller, and a plain reference would leave nobody
             // holding the object.
             c.Resolve<Engine>();
         },
         "Unable to resolve '(anonymous namespace)::Engine' by reference: it is bound as transient"},
        {"method returning nothing",
         [](DiContainer& c) {
             c.Bind<Engine>().FromMethod([](DiContainer&) { return std::shared_ptr<Engine>(); });
             c.Resolve<Engine>();
         },
         "returned no object"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        DiContainer c;
        try {
            test.act(c);
            // Reached only when the action did not throw; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const DiException& e) {
            EXPECT_THAT(e.what(), HasSubstr(test.message));
        }
    }
}

TEST_F(ContainerTest, FailedInjectionLeavesNoHalfMadeSingle) {
    container.Bind<Car>().AsSingle();
    // Car is built, but its Inject fails because Engine is missing. If that Car stayed in the
    // cache, the last check would find it with a null engine.
    EXPECT_THROW(container.Resolve<Car>(), DiException);
    container.Bind<Engine>().AsSingle();
    EXPECT_EQ(container.Resolve<Car>().engine, &container.Resolve<Engine>());
}

TEST_F(ContainerTest, ContainerResolvesItself) {
    auto child = container.CreateSubContainer();
    EXPECT_EQ(&container.Resolve<DiContainer>(), &container);
    // Each container answers with itself, so the child does not fall back to its parent here.
    EXPECT_EQ(&child->Resolve<DiContainer>(), child.get());
    EXPECT_EQ(child->Parent(), &container);
}

TEST_F(ContainerTest, AResolveAlreadyMadeGivesWayToEveryLaterChange) {
    // Resolving again finds the earlier answer without a look-up; each change must still show.
    auto child = container.CreateSubContainer();
    container.Bind<IShape>().To<Square>().AsSingle();
    // This first resolve through the child is what gives it an answer to remember; without it the
    // checks below would prove nothing.
    EXPECT_EQ(child->Resolve<IShape>().Name(), "square");
    container.Rebind<IShape>().To<Circle>().AsSingle();
    EXPECT_EQ(child->Resolve<IShape>().Name(), "circle");  // a parent's rebind reaches the child
    container.Unbind<IShape>();
    // Once the binding is gone, the remembered Circle may not be handed out either.
    EXPECT_EQ(child->TryResolve<IShape>(), nullptr);
    EXPECT_THROW(child->Resolve<IShape>(), DiException);

    // A statement edited after a resolve (here given an identifier) stops answering for the type.
    auto edited = container.Bind<Engine>().AsSingle();
    container.Resolve<Engine>();
    // The statement object returned by the binding still edits it afterwards. The binding moves
    // from the plain request to the one for "spare".
    edited.WithId("spare");
    EXPECT_EQ(container.TryResolve<Engine>(), nullptr);
    EXPECT_NE(container.TryResolveId<Engine>("spare"), nullptr);
}
