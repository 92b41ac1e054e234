/*
 * Runs an operation whose Start completes at once, to check when the engine calls Start, how
 * often, and who keeps the operation alive. Execute only schedules the start; engine frames then
 * carry it out.
 */
#include "core/modules/operations/Operation.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

class RecordingOperation : public Operation {
public:
    int startedAtFrame = -1;
    int starts = 0;

protected:
    void Start() override {
        ++starts;
        startedAtFrame = static_cast<int>(engine::Time::FrameCount());
        Complete(true);
    }
};

TEST(OperationTest, StartsAtTheEndOfTheNextFrameOnceAndCompletes) {
    engine::Engine engine;
    engine.Tick();
    const int executedAt = static_cast<int>(engine::Time::FrameCount());
    auto op = std::make_shared<RecordingOperation>();
    int completions = 0;
    op->Completed.Subscribe([&](ICommand&, bool result) {
        EXPECT_TRUE(result);
        ++completions;
    });
    op->Execute();
    EXPECT_EQ(op->starts, 0);
    // Three frames are more than the start needs, so a second start or completion would show in
    // the counts.
    engine.RunFrames(3);
    EXPECT_EQ(op->starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(op->IsCompleted());
    EXPECT_EQ(op->startedAtFrame, executedAt + 1);
}

TEST(OperationTest, CallerMayDropTheOperationAfterExecute) {
    engine::Engine engine;
    bool completed = false;
    {
        // The block drops the test's only pointer before any frame runs, so completion shows that
        // something else held the operation.
        auto op = std::make_shared<RecordingOperation>();
        op->Completed.Subscribe([&](ICommand&, bool) { completed = true; });
        op->Execute();
    }
    engine.RunFrames(2);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace varno
