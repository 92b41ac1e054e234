#include "TweenTestSupport.h"

#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSequence.h"

#include <memory>

namespace tween_test {
namespace {

TEST(TweenPoolTest, HandsOutBlocksInOrderAndReusesOnesGivenBack) {
    auto* pool = detail::TweenPool::Create();
    auto* first = static_cast<std::byte*>(pool->Allocate(40));
    auto* second = static_cast<std::byte*>(pool->Allocate(40));
    EXPECT_GE(second - first, 40) << "blocks of one size lie one after another";
    void* large = pool->Allocate(4096);  // beyond the pooled sizes: from the heap
    pool->Deallocate(first, 40);
    EXPECT_EQ(pool->Allocate(33), first) << "a freed block serves the next request of its size";
    pool->Leave();  // blocks are still out: the pool stays until they are back
    pool->Deallocate(large, 4096);
    pool->Deallocate(first, 33);
    pool->Deallocate(second, 40);
}

TEST(TweenPoolTest, HandlesOutliveTheFacilityThatMadeTheirTweens) {
    TweenHandle value;
    SequenceHandle sequence;
    float target = 0.0f;
    {
        Engine engine{std::make_unique<SimulatedClock>(kStep)};
        auto& tweens = engine.Get<Tweens>();
        value = tweens.To(target, 1.0f, 1.0f);
        sequence = tweens.Sequence().Append(tweens.To(target, 2.0f, 1.0f)).AppendInterval(1.0f);
        engine.RunFrames(2);
        ASSERT_TRUE(value.IsActive());
    }
    // The control blocks the handles still watch lived in the pool: reading and dropping
    // them after the engine went must be safe.
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    value.Reset();
    sequence.Reset();
}

}  // namespace
}  // namespace tween_test
