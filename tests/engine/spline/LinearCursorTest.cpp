#include "SplineTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/LinearCursor.h"
#include "engine/spline/Spline.h"
#include "engine/runtime/Engine.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace spline_test {
namespace {

struct Report {
    std::int64_t frame;
    int index;  // -1: the end
    friend bool operator==(const Report&, const Report&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Report& r) {
        return os << "{" << r.frame << ", " << r.index << "}";
    }
};
using Reports = std::vector<Report>;

// Frames of 0.1 s; the track and the cursor share an object, as in a level, and the cursor
// moves a separate anchor. Every report is written down with the frame it came in.
class LinearCursorTest : public ::testing::Test {
protected:
    SimulatedClock* clock = new SimulatedClock(0.1);
    Engine engine{std::unique_ptr<IClock>(clock)};
    SceneManager& scenes = engine.Get<SceneManager>();
    GameObject* track = GameObject::Create("track");
    Spline& spline = track->AddComponent<Spline>();
    LinearCursor& cursor = track->AddComponent<LinearCursor>(1.0f);
    Transform& anchor = GameObject::Create("anchor")->transform();

    std::vector<Report> reports;

    void SetUp() override {
        cursor.SetTarget(&anchor);
        cursor.PointReached.Subscribe([this](LinearCursor&, int index) { reports.push_back({Frame(), index}); });
        cursor.EndReached.Subscribe([this](LinearCursor&) { reports.push_back({Frame(), -1}); });
    }

    std::int64_t Frame() const { return engine.Time().frameCount; }
    // Points one unit apart along +Z, starting at z = from.
    void AddPointsAlongZ(int count, float from = 0) {
        for (int i = 0; i < count; ++i) spline.AddPoint({0, 0, from + static_cast<float>(i)});
    }
    std::vector<int> Indexes() const {
        std::vector<int> found;
        for (const auto& r : reports) found.push_back(r.index);
        return found;
    }
};


TEST_F(LinearCursorTest, ReportsEveryPointOnceInOrderAsItArrives) {
    AddPointsAlongZ(4);
    engine.RunFrames(5);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 0.5f}));
    engine.RunFrames(40);
    EXPECT_EQ(reports, (Reports{{1, 0}, {10, 1}, {20, 2}, {30, 3}, {30, -1}}));
    EXPECT_TRUE(cursor.IsAtEnd());
    EXPECT_FLOAT_EQ(cursor.Distance(), 3.0f);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 3}));
}

TEST_F(LinearCursorTest, OneLongFrameReportsEveryPointItPassesInOrder) {
    AddPointsAlongZ(6);
    engine.RunFrames(1);  // at 0: the first point
    clock->SetStep(3.5);  // 3.5 units in one frame
    engine.RunFrames(1);
    EXPECT_EQ(reports, (Reports{{1, 0}, {2, 1}, {2, 2}, {2, 3}}));
    engine.RunFrames(1);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, -1}));
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 5}));
}

TEST_F(LinearCursorTest, AppendedPointsAreFollowedWhetherRunningOrWaitingAtTheEnd) {
    AddPointsAlongZ(2);
    engine.RunFrames(5);
    AddPointsAlongZ(1, 2);  // ahead, while running: no end at z = 1
    engine.RunFrames(20);
    EXPECT_EQ(reports, (Reports{{1, 0}, {10, 1}, {20, 2}, {20, -1}}));

    engine.RunFrames(10);  // waiting at the end
    reports.clear();
    AddPointsAlongZ(2, 3);
    EXPECT_FALSE(cursor.IsAtEnd());
    engine.RunFrames(5);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 2.5f}));  // goes on from the old end, not from where time says
    engine.RunFrames(20);
    EXPECT_EQ(reports, (Reports{{45, 3}, {55, 4}, {55, -1}}));
}

TEST_F(LinearCursorTest, SpeedZeroHoldsTheCursorAndCanChangeAtAnyTime) {
    AddPointsAlongZ(5);
    cursor.SetSpeed(0);
    engine.RunFrames(20);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 0}));
    EXPECT_EQ(Indexes(), (std::vector<int>{0}));  // it stands on the first point
    cursor.SetSpeed(2);
    engine.RunFrames(5);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 1}));
    cursor.SetSpeed(0);
    engine.RunFrames(5);
    EXPECT_NEAR(cursor.Distance(), 1.0f, 1e-5);
    cursor.SetSpeed(10);
    engine.RunFrames(3);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, -1}));
}

TEST_F(LinearCursorTest, ClearingFromTheLastPointsHandlerStartsOverWithTheNextPath) {
    AddPointsAlongZ(3);
    EventToken finish = kNoEventToken;
    finish = cursor.PointReached.Subscribe([&](LinearCursor&, int index) {
        if (index + 1 < spline.Count()) return;
        cursor.PointReached.Unsubscribe(finish);  // as the level does at its finish
        spline.Clear();
    });
    engine.RunFrames(40);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));  // no end: the path went away first
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 2}));   // an empty path moves nothing

    reports.clear();
    AddPointsAlongZ(2, 10);
    engine.RunFrames(11);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, -1}));
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 11}));
}

TEST_F(LinearCursorTest, ResetPlacesTheTargetAndCountsEarlierPointsAsPassed) {
    AddPointsAlongZ(4);
    engine.RunFrames(25);
    reports.clear();

    cursor.ResetToDistance(1.5f);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 1.5f}));
    EXPECT_EQ(cursor.NextPointIndex(), 2);
    engine.RunFrames(20);
    EXPECT_EQ(Indexes(), (std::vector<int>{2, 3, -1}));

    reports.clear();
    cursor.ResetToStart();
    engine.RunFrames(11);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1}));

    reports.clear();
    cursor.ResetToDistance(2.0f);  // exactly on a point: it is reached, not skipped
    engine.RunFrames(1);
    EXPECT_EQ(Indexes(), (std::vector<int>{2}));
}

TEST_F(LinearCursorTest, EditsBehindTheCursorKeepTheCountOfPassedPoints) {
    AddPointsAlongZ(4);  // z = 0, 1, 2, 3
    engine.RunFrames(15);
    ASSERT_EQ(cursor.NextPointIndex(), 2);
    spline.InsertPoint(1, SplinePoint{{0, 0, 0.5f}});  // behind: the path keeps its shape
    EXPECT_EQ(cursor.NextPointIndex(), 3);
    engine.RunFrames(10);
    spline.RemovePoint(1);  // z = 0, 1, 2, 3 again; z = 2 was just passed
    EXPECT_EQ(cursor.NextPointIndex(), 3);
    reports.clear();
    engine.RunFrames(20);
    EXPECT_EQ(Indexes(), (std::vector<int>{3, -1}));
}

TEST_F(LinearCursorTest, FacesTheDirectionOfTravelWhenAsked) {
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({0, 0, 1});
    spline.AddPoint({2, 0, 1});
    cursor.SetFacesTangent(true);
    engine.RunFrames(5);
    EXPECT_TRUE(Near(anchor.forward(), {0, 0, 1}));
    engine.RunFrames(10);
    EXPECT_TRUE(Near(anchor.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(anchor.position(), {0.5f, 0, 1}));
}

TEST_F(LinearCursorTest, FollowsTheTrackObjectsPlaceInTheWorld) {
    track->transform().SetPosition({0, 0, 10});
    AddPointsAlongZ(3);
    engine.RunFrames(5);
    EXPECT_TRUE(Near(anchor.position(), {0, 0, 10.5f}));
}

TEST_F(LinearCursorTest, RefusesToMoveTheObjectThatCarriesItsSpline) {
    LogCapture log;
    AddPointsAlongZ(3);
    cursor.SetTarget(nullptr);  // its own transform: the track itself
    engine.RunFrames(15);
    EXPECT_TRUE(Near(track->transform().position(), {0, 0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error, "carries the spline it follows"), 1);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1}));  // it still travels and reports
}

TEST_F(LinearCursorTest, CursorOnTheMovedObjectFollowsASplineElsewhere) {
    GameObject* rider = GameObject::Create("rider");
    auto& own = rider->AddComponent<LinearCursor>(2.0f);
    own.SetSpline(&spline);
    AddPointsAlongZ(3);
    engine.RunFrames(5);
    EXPECT_TRUE(Near(rider->transform().position(), {0, 0, 1}));
    EXPECT_EQ(own.GetSpline(), &spline);
}

TEST_F(LinearCursorTest, AHandlerThatThrowsDoesNotCostTheOtherReports) {
    LogCapture log;
    AddPointsAlongZ(3);
    cursor.PointReached.Subscribe([](LinearCursor&, int index) {
        if (index == 1) throw std::runtime_error("boom");
    });
    clock->SetStep(5);
    engine.RunFrames(1);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(LinearCursorTest, MovingBetweenPointsDoesNotAllocate) {
    spline.Reserve(64);
    AddPointsAlongZ(64);
    cursor.SetFacesTangent(true);
    engine.RunFrames(3);
    // A frame of the whole engine may allocate for reasons of its own: compare frames with
    // the cursor moving against frames with it switched off.
    auto allocationsOver = [this](int frames) {
        AllocationCounter counter;
        engine.RunFrames(frames);
        return counter.Count();
    };
    cursor.SetEnabled(false);
    engine.RunFrames(1);
    std::size_t idle = allocationsOver(5);
    cursor.SetEnabled(true);
    engine.RunFrames(1);
    std::size_t moving = allocationsOver(5);  // 0.5 units: no point on the way
    EXPECT_EQ(moving, idle);
    EXPECT_GT(cursor.Distance(), 0.5f);
}

}  // namespace
}  // namespace spline_test
