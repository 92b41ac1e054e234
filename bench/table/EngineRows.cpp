// Engine operations beside plain loops doing the same work: what the engine's bookkeeping
// costs on top of the work itself.
#include "bench/table/Measure.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCollision.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Clock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <memory>
#include <typeindex>
#include <unordered_map>

using namespace varno::engine;

namespace bench {
namespace {

// At this speed and step the capsule moves 0.1 units per step, so it takes 20 steps from one box
// to the next.
constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.0f;
constexpr float kSpeed = 5.0f;

// Judges the engine against a bare loop: at most twice its time and no allocation at all. With a
// loop of 3 us, 5 us holds (1.7x), 7 us does not, and a single allocation fails the row whatever
// the time. A loop time of 0 prints as 0.0x instead of dividing by zero.
Row Compare(std::string figure, double engine, double bare, std::size_t allocations) {
    Row row{"engine", std::move(figure), engine, "us", "<= 2x loop", engine <= 2.0 * bare, {}};
    row.note = fmt::format("loop {} us ({:.1f}x); {} allocations", Format(bare), bare > 0 ? engine / bare : 0.0,
                           allocations);
    row.holds = row.holds && allocations == 0;
    return row;
}

// N box triggers along a track and one capsule running down it.
Row PhysicsStep(int count) {
    Engine engine{std::make_unique<SimulatedClock>(kStep)};
    auto& world = engine.Get<PhysicsWorld>();
    std::vector<ColliderShape> boxes;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("box");
        go->transform().SetPosition({0, 0, kSpacing * static_cast<float>(i)});
        go->AddComponent<BoxCollider>(Vector3(1.0f)).SetIsTrigger(true);
        // The hand-written loop tests these same world shapes, so both sides work on equal
        // geometry.
        boxes.push_back(go->GetComponent<BoxCollider>()->WorldShape());
    }
    GameObject* runner = GameObject::Create("runner");
    runner->transform().SetPosition({0, 0, -1});
    runner->AddComponent<CapsuleCollider>(0.3f, 1.5f, CapsuleCollider::Y);
    auto& body = runner->AddComponent<Rigidbody>();
    // Without gravity the runner stays in line with the boxes.
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, kSpeed});
    // A first step outside the measurement, so that setup work is not charged to the steps that
    // follow.
    world.Simulate(kStep);

    const int calls = 100;
    double step = MedianMicros([&] { world.Simulate(kStep); }, calls);
    std::size_t allocations = AllocationsOf([&] { world.Simulate(kStep); });

    // The same work by hand: move the capsule, find the boxes near it in a sorted list,
    // test those.
    CapsuleShape capsule{{0, -0.45f, -1}, {0, 0.45f, -1}, 0.3f};
    int touching = 0;
    double bare = MedianMicros(
        [&] {
            capsule.a.z += kSpeed * kStep;
            capsule.b.z += kSpeed * kStep;
            // Past the last box the capsule goes back to the start, so the loop does not end up
            // timing empty track.
            if (capsule.a.z > kSpacing * static_cast<float>(count)) capsule.a.z = capsule.b.z = -1.0f;
            // The lowest centre a box can have and still reach the capsule: 0.3 for the radius and
            // 0.5 for half a box. At z = 3.5 this gives 2.7, so the search starts at box 2 (z =
            // 4). Its near face at 3.5 is within the capsule's front at 3.8 and it is tested; box
            // 3 begins at 5.5 and ends the loop.
            float lo = capsule.a.z - capsule.radius - 0.5f;
            auto first = static_cast<int>(std::max(0.0f, std::ceil(lo / kSpacing)));
            for (int i = first; i < count && kSpacing * static_cast<float>(i) - 0.5f <= capsule.a.z + capsule.radius; ++i)
                touching += Overlaps(ColliderShape(capsule), boxes[static_cast<std::size_t>(i)]) ? 1 : 0;
        },
        calls);
    // The budget here is a fixed 5 us, not a multiple of the loop, whose time only goes into the
    // note.
    Row row{"engine", fmt::format("physics step, {} static triggers, 1 moving capsule", count), step, "us", "< 5 us",
            step < 5.0 && allocations == 0, {}};
    row.note = fmt::format("loop {} us; {} allocations", Format(bare), allocations);
    // A loop that never met a box would be a poor yardstick, so the row says so.
    if (touching == 0) row.note += "; the loop's capsule touched nothing";
    return row;
}

Row LoopingTweens() {
    constexpr int kCount = 10000;
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60.0)};
    std::vector<Transform*> transforms;
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = GameObject::Create("tweened");
        transforms.push_back(&go->transform());
        // Endless loops keep all the tweens running through the warm-up, the timing and the
        // allocation count.
        DOScale(go->transform(), 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Tick();
    double tick = MedianMicros([&] { engine.Tick(); }, 5);
    std::size_t allocations = AllocationsOf([&] { engine.Tick(); });
    // Each tween keeps its own playhead and eases its own progress (tweens made at other
    // times are at other points of their loops), so the loop does that per transform too.
    std::vector<float> times(transforms.size(), 0.0f);
    double bare = MedianMicros(
        [&] {
            for (std::size_t i = 0; i < transforms.size(); ++i) {
                float time = times[i] += 1.0f / 60.0f;
                // One trip up and back lasts 2 seconds. At phase 1.5 the tween is on its way back
                // with t = 0.5, which OutQuad eases to 0.75, for a scale of 1.75.
                float phase = std::fmod(time, 2.0f);
                float t = phase < 1.0f ? phase : 2.0f - phase;
                float e = Evaluate(Ease::OutQuad, t);
                transforms[i]->SetLocalScale(glm::mix(Vector3(1.0f), Vector3(2.0f), e));
            }
        },
        5);
    return Compare("frame of 10,000 looping scale tweens", tick, bare, allocations);
}

// Never finishes, so the number of routines to resume is the same in each measured frame.
Routine Forever() {
    for (;;) co_await NextFrame{};
}

// The least a resumable step can be: a coroutine that only suspends.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Creating the coroutine runs none of its body; the first resume() enters it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // A plain handle that does not own the coroutine: copying a Bare shares the frame, and whoever
    // created it must destroy it.
    std::coroutine_handle<promise_type> handle;
};
// The count is held by reference, so the caller's variable must stay alive as long as the
// coroutine may be resumed.
Bare BareForever(int& count) {
    for (;;) {
        ++count;
        co_await std::suspend_always{};
    }
}

Row RoutineResumes() {
    constexpr int kCount = 10000;
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60.0)};
    auto& routines = engine.Get<Routines>();
    for (int i = 0; i < kCount; ++i) routines.Start(Forever());
    engine.Tick();
    double tick = MedianMicros([&] { engine.Tick(); }, 5);
    std::size_t allocations = AllocationsOf([&] { engine.Tick(); });
    int count = 0;
    std::vector<Bare> bare;
    // All frames are created before the timing starts, so the loop measures resuming alone.
    for (int i = 0; i < kCount; ++i) bare.push_back(BareForever(count));
    double loop = MedianMicros(
        [&] {
            for (auto& b : bare) b.handle.resume();
        },
        5);
    // These coroutines never run to an end, so their frames are freed by hand while suspended. The
    // handles must not be resumed after this.
    for (auto& b : bare) b.handle.destroy();
    return Compare("frame of 10,000 routine resumes", tick, loop, allocations);
}

struct Service {
    int value = 1;
};

Row ContainerResolve() {
    DiContainer container;
    container.Bind<Service>().AsSingle();
    container.FinishInstalling();
    int sum = 0;
    auto resolve = [&] { sum += container.Resolve<Service>().value; };
    double engine = MedianMicros(resolve, 10000);
    // Counted over 100 calls, so an allocation made only now and then can show up as well.
    std::size_t allocations = AllocationsOf(resolve, 100);
    Service service;
    // The yardstick is one hash lookup by type and a cast, about the least a container keyed by
    // type can do.
    std::unordered_map<std::type_index, void*> map{{typeid(Service), &service}};
    double bare = MedianMicros([&] { sum += static_cast<Service*>(map.find(typeid(Service))->second)->value; }, 10000);
    return Compare("container resolve (one single)", engine, bare, allocations);
}

struct Ping {
    int value = 0;
};

Row SignalFire() {
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    int sum = 0;
    auto token = bus.Subscribe<Ping>([&](const Ping& p) { sum += p.value; });
    auto fire = [&] { bus.Fire(Ping{1}); };
    double engine = MedianMicros(fire, 10000);
    std::size_t allocations = AllocationsOf(fire, 100);
    // Going through std::function keeps an indirect call in the loop, so the comparison is not
    // with a handler the compiler could simply inline.
    std::vector<std::function<void(const Ping&)>> handlers{[&](const Ping& p) { sum += p.value; }};
    double bare = MedianMicros(
        [&] {
            for (auto& h : handlers) h(Ping{1});
        },
        10000);
    // The handler refers to sum, which goes out of scope before the bus does.
    bus.Unsubscribe(token);
    return Compare("signal fire (one subscriber)", engine, bare, allocations);
}

Row ReactiveNotify() {
    ReactiveProperty<int> property(0);
    int sum = 0;
    int next = 0;
    auto subscription = property.Subscribe([&](const int& v) { sum += v; });
    // A new value on each call, as setting an equal one need not notify anybody. The loop below
    // draws on the same counter and skips equal values itself, so it reaches its observer each
    // time too.
    auto notify = [&] { property.SetValue(++next); };
    double engine = MedianMicros(notify, 10000);
    std::size_t allocations = AllocationsOf(notify, 100);
    int current = 0;
    std::function<void(const int&)> observer = [&](const int& v) { sum += v; };
    double bare = MedianMicros(
        [&] {
            int value = ++next;
            if (value == current) return;
            current = value;
            observer(current);
        },
        10000);
    return Compare("reactive property notify (one observer)", engine, bare, allocations);
}

}  // namespace

Rows EngineRows() {
    Rows rows;
    // The same 5 us budget applies to all three sizes, so the rows hold only if a step's cost
    // hardly grows with the number of triggers. Each call builds its own engine and drops it on
    // return, before the next one starts.
    for (int n : {1000, 5000, 50000}) rows.push_back(PhysicsStep(n));
    rows.push_back(LoopingTweens());
    rows.push_back(RoutineResumes());
    rows.push_back(ContainerResolve());
    rows.push_back(SignalFire());
    rows.push_back(ReactiveNotify());
    return rows;
}

}  // namespace bench
