/*
 * Checks when a bag of disposables releases its contents: on Dispose, on Clear, on destruction,
 * and at once when something is added after disposal. Recorder logs the order of releases by name,
 * while CountingDisposable counts its calls.
 */
#include "engine/reactive/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace varno::engine;

namespace {
struct Recorder {
    std::vector<std::string> released;
    // The subscription keeps a pointer to this recorder, so the recorder must outlive it; the
    // tests declare it before the bag.
    Subscription Make(std::string name) {
        return Subscription([this, name] { released.push_back(name); });
    }
};

class CountingDisposable final : public IDisposable {
public:
    // Counts instead of ignoring repeats, so a double release would show as 2.
    void Dispose() override { ++disposals; }
    int disposals = 0;
};
}  // namespace

TEST(CompositeDisposable, DisposeReleasesAllInOrderAndLaterAddsAtOnce) {
    Recorder rec;
    auto shared = std::make_shared<CountingDisposable>();
    CompositeDisposable bag;
    bag.Add(rec.Make("a"));
    bag.Add(shared);
    bag.Add(rec.Make("b"));
    EXPECT_EQ(bag.Count(), 3u);

    bag.Dispose();
    EXPECT_EQ(rec.released, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(shared->disposals, 1);
    EXPECT_EQ(bag.Count(), 0u);
    EXPECT_TRUE(bag.IsDisposed());

    bag.Add(rec.Make("late"));
    EXPECT_EQ(rec.released.back(), "late");
    EXPECT_EQ(bag.Count(), 0u);
    bag.Dispose();  // a second dispose releases nothing twice
    EXPECT_EQ(rec.released.size(), 3u);
    EXPECT_EQ(shared->disposals, 1);
}

TEST(CompositeDisposable, ClearReleasesButStaysUsable) {
    Recorder rec;
    CompositeDisposable bag;
    bag.Add(rec.Make("a"));
    bag.Clear();
    EXPECT_EQ(rec.released, (std::vector<std::string>{"a"}));
    // Clear is not Dispose: "b" is held, where a disposed bag would have released it on the spot.
    bag.Add(rec.Make("b"));
    EXPECT_EQ(bag.Count(), 1u);
    EXPECT_EQ(rec.released.size(), 1u);
    EXPECT_FALSE(bag.IsDisposed());
}

TEST(CompositeDisposable, DestructionReleasesAndReleaseMayAddAgain) {
    // Outlives the block below, so releases made by the bag's destructor can still be recorded.
    Recorder rec;
    {
        CompositeDisposable bag;
        // A release that subscribes anew into the bag being disposed: released at once.
        bag.Add(Subscription([&] { bag.Add(rec.Make("added while disposing")); }));
        bag.Add(rec.Make("a"));
    }
    EXPECT_EQ(rec.released, (std::vector<std::string>{"added while disposing", "a"}));
}
