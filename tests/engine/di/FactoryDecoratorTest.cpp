/*
 * Exercises factories, which make objects from call arguments and inject them, and decorators,
 * which wrap whatever a contract resolves to. The small types show the result: injected ones
 * record the Clock they received, and each IAds wrapper adds its name around the inner Show text,
 * so one string reveals the whole chain from the outside in. The fixture binds a single Clock
 * first, because Command and Proxy resolve it when they are injected.
 */
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace varno::engine;

namespace {

struct Clock {
    int now = 42;
};

// A value made with arguments that also receives a service from the container.
struct Command {
    using Action = std::function<void(std::function<void(bool)>)>;
    Action action;
    // Stays null until Inject runs, which lets a test tell an injected command from one that was
    // merely constructed.
    Clock* clock = nullptr;
    explicit Command(Action a) : action(std::move(a)) {}
    void Inject(DiContainer& c) { clock = &c.Resolve<Clock>(); }
    class Factory : public PlaceholderFactory<Command, Action> {};
};

enum class MacroType { Sequence = 0, Parallel = 1 };
struct Macro {
    virtual ~Macro() = default;
    virtual std::string Kind() const = 0;
};
struct Sequence : Macro {
    std::string Kind() const override { return "sequence"; }
    class Factory : public PlaceholderFactory<Sequence> {};
};
struct Parallel : Macro {
    std::string Kind() const override { return "parallel"; }
    class Factory : public PlaceholderFactory<Parallel> {};
};
// Macro is abstract, so this factory cannot construct its product itself. It needs FromFactory or
// FromMethod, and Create throws DiException without one.
class MacroFactory : public PlaceholderFactory<Macro, MacroType> {};
// The custom factory MacroFactory delegates to; it gets its own factories injected.
struct CustomMacroFactory {
    // Borrowed from the container, which must outlive this object. Create dereferences these
    // pointers, so Inject has to come first.
    Sequence::Factory* sequences = nullptr;
    Parallel::Factory* parallels = nullptr;
    void Inject(DiContainer& c) {
        sequences = &c.Resolve<Sequence::Factory>();
        parallels = &c.Resolve<Parallel::Factory>();
    }
    std::shared_ptr<Macro> Create(MacroType type) {
        switch (type) {
            case MacroType::Sequence: return sequences->Create();
            case MacroType::Parallel: return parallels->Create();
        }
        // Reached for a value outside the enum, such as 7. With no default case in the switch,
        // compilers can warn when a new MacroType is left out.
        return nullptr;
    }
};

struct IAds {
    virtual ~IAds() = default;
    virtual std::string Show() = 0;
};
struct Simulator : IAds {
    std::string Show() override { return "sim"; }
};
struct RealAds : IAds {
    std::string Show() override { return "real"; }
};
// Decorators: one takes the inner object by shared_ptr, the other by reference.
struct Proxy : IAds {
    // Shared ownership keeps the wrapped object alive for as long as its proxy.
    std::shared_ptr<IAds> inner;
    Clock* clock = nullptr;
    // Counts constructions over all containers. Being static it outlasts a test, so SetUp puts it
    // back to 0.
    static inline int made = 0;
    explicit Proxy(std::shared_ptr<IAds> i) : inner(std::move(i)) { ++made; }
    void Inject(DiContainer& c) { clock = &c.Resolve<Clock>(); }
    std::string Show() override { return "proxy(" + inner->Show() + ")"; }
};
struct Logger : IAds {
    // Does not own the wrapped object, so something else must keep that alive while the Logger is
    // in use.
    IAds& inner;
    explicit Logger(IAds& i) : inner(i) {}
    std::string Show() override { return "log(" + inner.Show() + ")"; }
};

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Proxy::made = 0;
        c.Bind<Clock>().AsSingle();
    }
    DiContainer c;
};

}  // namespace

TEST_F(FactoryTest, FactoryPassesArgumentsAndInjectsWhatItMakes) {
    c.BindFactory<Command, Command::Factory>();
    auto& factory = c.Resolve<Command::Factory>();
    EXPECT_EQ(&factory, &c.Resolve<Command::Factory>());  // one factory per binding

    bool ran = false;
    auto a = factory.Create([&](std::function<void(bool)> done) {
        ran = true;
        done(true);
    });
    // A null argument becomes an empty Action. That is fine to store, but calling it would throw
    // std::bad_function_call.
    auto b = factory.Create(nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->clock, &c.Resolve<Clock>());
    a->action([](bool) {});
    EXPECT_TRUE(ran);
}

TEST_F(FactoryTest, FactoryDelegatesToAnInjectedCustomFactory) {
    // Both concrete factories are bound because CustomMacroFactory resolves them in its Inject.
    c.BindFactory<Sequence, Sequence::Factory>();
    c.BindFactory<Parallel, Parallel::Factory>();
    c.BindFactory<Macro, MacroFactory, MacroType>().FromFactory<CustomMacroFactory>();

    auto& macros = c.Resolve<MacroFactory>();
    EXPECT_EQ(macros.Create(MacroType::Sequence)->Kind(), "sequence");
    EXPECT_EQ(macros.Create(MacroType::Parallel)->Kind(), "parallel");
    // The null from the custom factory comes back to the caller unchanged, not as an exception.
    EXPECT_EQ(macros.Create(static_cast<MacroType>(7)), nullptr);
}

TEST_F(FactoryTest, FactoryFromMethodAndWithoutContainer) {
    // The method ignores its MacroType, so asking for Sequence still gives "parallel"; this proves
    // the method is used and not the type's own construction.
    c.BindFactory<Macro, MacroFactory>().WithId("always-parallel").FromMethod(
        [](DiContainer&, MacroType) -> std::shared_ptr<Macro> { return std::make_shared<Parallel>(); });
    EXPECT_EQ(c.ResolveId<MacroFactory>("always-parallel").Create(MacroType::Sequence)->Kind(), "parallel");

    // Made by hand: constructs from the arguments, nothing to inject from.
    Command::Factory plain;
    auto command = plain.Create(nullptr);
    EXPECT_EQ(command->clock, nullptr);
    MacroFactory abstractValue;
    EXPECT_THROW(abstractValue.Create(MacroType::Sequence), DiException);
}

TEST_F(FactoryTest, DecoratorWrapsEveryResolveOfTheContract) {
    c.Bind<IAds>().To<Simulator>().AsCached();
    c.Decorate<IAds>().With<Proxy>();
    auto child = c.CreateSubContainer();

    IAds& ads = c.Resolve<IAds>();
    EXPECT_EQ(ads.Show(), "proxy(sim)");
    EXPECT_EQ(&child->Resolve<IAds>(), &ads);  // one decorator for the one inner object
    EXPECT_EQ(Proxy::made, 1);
    EXPECT_EQ(dynamic_cast<Proxy&>(ads).clock, &c.Resolve<Clock>());
    // The decorator takes the place of the inner object instead of joining it, so the list holds
    // one entry, the same proxy that Resolve returns.
    ASSERT_EQ(c.ResolveAll<IAds>().size(), 1u);
    EXPECT_EQ(c.ResolveAll<IAds>()[0], &ads);
}

TEST_F(FactoryTest, DecoratingTwiceChainsAndSurvivesARebind) {
    c.Bind<IAds>().To<Simulator>().AsSingle();
    c.Decorate<IAds>().With<Proxy>();
    c.Decorate<IAds>().With<Logger>();
    // Decorators apply in the order declared, the later one outside: sim, then proxy(sim), then
    // log(proxy(sim)).
    EXPECT_EQ(c.Resolve<IAds>().Show(), "log(proxy(sim))");
    c.Decorate<IAds>().With<Proxy>();  // after a resolve: the next one sees it
    EXPECT_EQ(c.Resolve<IAds>().Show(), "proxy(log(proxy(sim)))");

    // A service installer replaces the default after the facade was declared.
    DiContainer later;
    // This container is separate from the fixture's, so it needs its own Clock for Proxy to
    // resolve.
    later.Bind<Clock>().AsSingle();
    later.Bind<IAds>().To<Simulator>().AsCached();
    later.Decorate<IAds>().With<Proxy>();
    // The decoration belongs to the contract, not to the binding it first wrapped: Rebind swaps
    // Simulator for RealAds and the Proxy stays.
    later.Rebind<IAds>().To<RealAds>().AsCached();
    EXPECT_EQ(later.Resolve<IAds>().Show(), "proxy(real)");
}

TEST_F(FactoryTest, TransientInnerObjectsGetTheirOwnDecorator) {
    // With no scope given the binding is transient, so each resolve makes a new Simulator and a
    // new Proxy around it.
    c.Bind<IAds>().To<Simulator>();
    c.Decorate<IAds>().With<Proxy>();
    std::shared_ptr<IAds> first = c.ResolveShared<IAds>();
    // The returned shared_ptr is a temporary that dies with this statement. The weak_ptr can
    // therefore tell whether the container kept a reference, and the count of 2 shows that a
    // second proxy was made.
    std::weak_ptr<IAds> second = c.ResolveShared<IAds>();
    EXPECT_NE(first.get(), second.lock().get());
    EXPECT_EQ(Proxy::made, 2);
    // The caller owns the pair: the container kept nothing of the one let go.
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(first->Show(), "proxy(sim)");
}
