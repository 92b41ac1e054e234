/*
 * Checks the ascending order that SortByOrder gives to items with and without an IOrder, and the
 * number OrderOf reads from a single item. Small named types are put in containers of shared, raw
 * and unique pointers and of plain values, sorted in place, and compared by name, pointer or
 * order. An item without an order, or a null pointer, sorts as if it had order 0.
 */
#include "core/commands/OrderRule.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace varno;

namespace {
// Says nothing about order, so an item held through this type shows its IOrder only by a look at
// its real type at run time.
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};
struct Plain : Named {  // carries no order
    explicit Plain(std::string n) : name(std::move(n)) {}
    std::string Name() const override { return name; }
    std::string name;
};
struct Ordered : Named, IOrder {
    Ordered(std::string n, int o) : name(std::move(n)), order(o) {}
    std::string Name() const override { return name; }
    int Order() const override { return order; }
    std::string name;
    int order;
};

// Writes a null entry as "null", so its place after sorting can be compared like a name.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Named>>& items) {
    std::vector<std::string> out;
    for (auto& item : items) out.push_back(item ? item->Name() : "null");
    return out;
}
}  // namespace

TEST(OrderRule, AscendingWithUnorderedCountingAsZero) {
    std::vector<std::shared_ptr<Named>> waiters{
        std::make_shared<Ordered>("remote config", -40), std::make_shared<Plain>("plain"),
        std::make_shared<Ordered>("geo", -100),          std::make_shared<Ordered>("late", 5),
        std::make_shared<Ordered>("ads", -45),           std::make_shared<Ordered>("consent", -90),
    };
    SortByOrder(waiters);
    // Sorted keys are -100, -90, -45, -40, 0 and 5; the plain item takes the 0 between "remote
    // config" and "late".
    EXPECT_EQ(Names(waiters),
              (std::vector<std::string>{"geo", "consent", "ads", "remote config", "plain", "late"}));
}

TEST(OrderRule, ComparesExtremesWithoutOverflow) {
    // A comparison by subtraction would put INT_MIN after INT_MAX.
    std::vector<std::shared_ptr<Named>> items{std::make_shared<Ordered>("max", INT_MAX),
                                              std::make_shared<Ordered>("min", INT_MIN),
                                              std::make_shared<Ordered>("one", 1), nullptr};
    SortByOrder(items);
    // The null entry counts as 0 and so lands between INT_MIN and 1.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"min", "null", "one", "max"}));
}

TEST(OrderRule, WorksOnRawAndUniquePointersAndValues) {
    Ordered installerA("a", 2), installerB("b", -50);
    Plain loose("loose");
    std::vector<Named*> raw{&installerA, &loose, &installerB};
    SortByOrder(raw);
    // The orders are -50, 0 and 2; the pointers move while the objects stay where they are.
    EXPECT_EQ(raw, (std::vector<Named*>{&installerB, &loose, &installerA}));

    std::vector<std::unique_ptr<IOrder>> owned;
    owned.push_back(std::make_unique<Ordered>("x", 3));
    owned.push_back(std::make_unique<Ordered>("y", -3));
    SortByOrder(owned);
    EXPECT_EQ(owned.front()->Order(), -3);

    // Held by value, the elements themselves are moved about, so the names travel with their
    // orders.
    std::vector<Ordered> values{{"p", 9}, {"q", -9}, {"r", 0}};
    SortByOrder(values);
    EXPECT_EQ(values.front().name, "q");
    EXPECT_EQ(values.back().name, "p");

    EXPECT_EQ(OrderOf(static_cast<const Named*>(&loose)), 0);
    // The static type has no order, yet the -50 of the real object is found.
    EXPECT_EQ(OrderOf(static_cast<const Named*>(&installerB)), -50);
}
