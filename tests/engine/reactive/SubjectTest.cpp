/*
 * Checks that a subject passes a value to those subscribed at that moment and replays nothing to
 * later ones, in contrast to a reactive property. It also covers streams without a payload and
 * handles that outlive their subject.
 */
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varno::engine;

TEST(Subject, PassesValuesToCurrentObserversOnly) {
    Subject<std::string> names;
    std::vector<std::string> early, late;
    auto a = names.Subscribe([&](const std::string& v) { early.push_back(v); });
    // Raised before the second observer exists, so "menu" must be missing from `late`.
    names.OnNext("menu");
    auto b = names.Subscribe([&](const std::string& v) { late.push_back(v); });
    names.OnNext("shop");
    a.Dispose();
    names.OnNext("game");
    EXPECT_EQ(early, (std::vector<std::string>{"menu", "shop"}));
    EXPECT_EQ(late, (std::vector<std::string>{"shop", "game"}));
}

TEST(Subject, UnitStreamTakesObserversWithoutArgument) {
    Subject<Unit> clicked;
    int calls = 0;
    // One observer takes no argument and the other takes the Unit; a single OnNext() must reach
    // both.
    auto a = clicked.Subscribe([&] { ++calls; });
    auto b = clicked.Subscribe([&](const Unit&) { ++calls; });
    clicked.OnNext();
    EXPECT_EQ(calls, 2);
    a.Dispose();
    b.Dispose();
    EXPECT_FALSE(clicked.HasObservers());
}

TEST(Subject, ObservableInterfaceAcceptsSubjectsAndHandlesOutliveThem) {
    auto subject = std::make_unique<Subject<int>>();
    IObservable<int>& observable = *subject;
    int sum = 0;
    auto sub = observable.Subscribe([&](const int& v) { sum += v; });
    subject->OnNext(2);
    // The subscription still exists here, so the Dispose that follows runs against a destroyed
    // subject.
    subject.reset();
    sub.Dispose();  // the subject is gone: nothing to release, nothing breaks
    EXPECT_EQ(sum, 2);
}
