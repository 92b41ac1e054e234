/*
 * Checks the JSON layer from plain text up to records whose class is chosen at run time. The first
 * tests cover writing, parsing and the typed reading of single members, including what is refused
 * and what leaves a default alone. The later ones share a fixture that registers a few classes
 * under type names, then write objects through their abstract base and read them back by "$type".
 * Failures are expected as JsonError with a message that names the cause, while conflicting
 * registrations raise std::logic_error.
 */
#include "engine/json/Json.h"
#include "engine/json/JsonMembers.h"
#include "engine/json/JsonPolymorphic.h"
#include "engine/json/JsonReactiveValue.h"

#include <gtest/gtest.h>

#include <optional>

using namespace varno::engine;

namespace {

// A small item hierarchy shaped like the stored records: an abstract base in lists, two
// concrete kinds, one with a member of its own.
class Item : public IJsonSerializable {
public:
    // Optional, so that an absent id stays distinct from an empty one.
    std::optional<std::string> id;
    double value = 0;
    virtual std::string_view Kind() const = 0;
    void ToJson(Json& out) const override {
        // An absent id becomes an explicit null here, and DumpJson later drops it from the text.
        out["Id"] = id ? Json(*id) : Json();
        out["Value"] = value;
    }
    void FromJson(const Json& in) override {
        std::string text;
        // Reads into a local first, so a missing or null "Id" leaves the id as it was and does not
        // set it to an empty string.
        if (ReadMember(in, "Id", text)) id = text;
        ReadMember(in, "Value", value);
    }
};
class Coins final : public Item {
public:
    std::string_view Kind() const override { return "coins"; }
};
class Stick final : public Item {
public:
    bool equipable = true;
    std::string_view Kind() const override { return "stick"; }
    void ToJson(Json& out) const override {
        // The base goes first because members keep the order they are added in: "Id" and "Value"
        // come before "IsEquipable" in the text.
        Item::ToJson(out);
        out["IsEquipable"] = equipable;
    }
    void FromJson(const Json& in) override {
        Item::FromJson(in);
        ReadMember(in, "IsEquipable", equipable);
    }
};
// Registered, but not an Item.
class Unrelated final : public IJsonSerializable {
public:
    void ToJson(Json&) const override {}
    void FromJson(const Json&) override {}
};

constexpr const char* kCoins = "Game.Items.Coins, Game.Core";
constexpr const char* kStick = "Game.Items.Stick, Game.Content";

struct PolymorphicJson : ::testing::Test {
    // Each test gets a registry of its own, since the fixture is built anew for every test.
    JsonTypeRegistry registry;
    void SetUp() override {
        registry.Register<Coins>(kCoins);
        registry.Register<Stick>(kStick);
        // Gives the tests a name that is found but whose class fails the check against Item.
        registry.Register<Unrelated>("Game.Unrelated, Game.Core");
    }
};

}  // namespace

TEST(JsonWriting, IndentsTwoSpacesOneMemberPerLineInDeclaredOrderWithoutNulls) {
    Json record = Json::object();
    record["Zeta"] = 1;
    // Nulls are dropped as object members, at the top and nested alike, but kept inside arrays,
    // where leaving one out would shift the elements after it.
    record["Alpha"] = nullptr;
    record["Nested"] = {{"Kept", "x"}, {"Dropped", nullptr}};
    record["List"] = Json::array({1, nullptr});
    record["EmptyList"] = Json::array();
    record["EmptyObject"] = Json::object();
    record["Mid"] = 2.5;

    // Zeta stays ahead of Mid because members come out in the order they were added, not sorted.
    // Empty containers stay on one line.
    EXPECT_EQ(DumpJson(record),
              "{\n"
              "  \"Zeta\": 1,\n"
              "  \"Nested\": {\n"
              "    \"Kept\": \"x\"\n"
              "  },\n"
              "  \"List\": [\n"
              "    1,\n"
              "    null\n"
              "  ],\n"
              "  \"EmptyList\": [],\n"
              "  \"EmptyObject\": {},\n"
              "  \"Mid\": 2.5\n"
              "}");
}

TEST(JsonWriting, TextThatIsNotUtf8DoesNotFailTheSave) {
    // The byte 0xFF can never occur in UTF-8. It comes back as U+FFFD, the three bytes EF BF BD,
    // and the text around it survives.
    Json record = {{"Name", std::string("bad \xff byte")}};
    std::string text;
    ASSERT_NO_THROW(text = DumpJson(record));
    EXPECT_EQ(ParseJson(text)["Name"], "bad \xEF\xBF\xBD byte");
}

TEST(JsonReading, AcceptsAnyWhitespaceAndMemberOrder) {
    Json parsed = ParseJson(" \r\n\t{ \"B\" :2,\n\n\"A\":\t[ 1 ,2 ] }  ");
    EXPECT_EQ(parsed["A"], Json::array({1, 2}));
    EXPECT_EQ(parsed["B"], 2);
    EXPECT_EQ(parsed.begin().key(), "B");  // kept as read, not sorted
}

TEST(JsonReading, MalformedTextThrowsWithTheParserReason) {
    // A number past the double range is not a syntax error to the library, but is one here.
    for (const char* text : {"", "{", "{\"A\": 1,}", "not json", "{\"A\": 1} trailing", "{\"A\": 6e3700323}", "-1e400"}) {
        SCOPED_TRACE(text);
        try {
            ParseJson(text);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // texts run.
            ADD_FAILURE() << "no exception";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonReading, MissingOrNullMembersKeepDefaultsAndWrongKindNamesTheMember) {
    Json record = ParseJson(R"({"Count": 3, "Name": null, "Flag": "yes"})");
    int count = 0;
    std::string name = "default";
    bool flag = false;
    // Starts at a value other than zero, so a read that wrongly reset it would show.
    int absent = 7;
    EXPECT_TRUE(ReadMember(record, "Count", count));
    EXPECT_FALSE(ReadMember(record, "Name", name));
    EXPECT_FALSE(ReadMember(record, "Absent", absent));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(name, "default");
    EXPECT_EQ(absent, 7);
    try {
        ReadMember(record, "Flag", flag);
        ADD_FAILURE() << "no exception";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("Member 'Flag'"), std::string::npos) << e.what();
    }
    // A value that is not an object is an error, not a record with the member missing.
    EXPECT_THROW(ReadMember(Json::array(), "Count", count), JsonError);
}

// A number the field cannot hold is a member of the wrong kind, not a conversion whose
// result is undefined (a record with an index of 5.5e19 once did that).
TEST(JsonReading, NumbersBeyondTheFieldsRangeAreRefused) {
    struct Case {
        const char* text;
        bool intFits;
        bool floatFits;
    };
    // An int ends at 2147483647, so 2147483648 is the first value refused. 55555585555555555555 is
    // too large even for 64 bits but well under a float's limit of about 3.4e38, which 1e300
    // passes. A fraction alone is no reason to refuse: 2.5 is accepted for the int too.
    for (const Case& c : {Case{"7", true, true}, Case{"-2147483648", true, true}, Case{"2147483648", false, true},
                          Case{"55555585555555555555", false, true}, Case{"-1e30", false, true},
                          Case{"1e300", false, false}, Case{"2.5", true, true}}) {
        SCOPED_TRACE(c.text);
        const Json object = Json::parse(std::string("{\"n\": ") + c.text + "}");
        // Both targets start at 1, a value none of the cases holds, so a refused read that still
        // wrote to the int would be noticed.
        int whole = 1;
        float real = 1.0f;
        if (c.intFits) EXPECT_TRUE(ReadMember(object, "n", whole));
        else {
            EXPECT_THROW(ReadMember(object, "n", whole), JsonError);
            EXPECT_EQ(whole, 1) << "left as it was";
        }
        if (c.floatFits) EXPECT_TRUE(ReadMember(object, "n", real));
        else EXPECT_THROW(ReadMember(object, "n", real), JsonError);
    }
}

TEST(ReactiveValueJson, WritesValueAndHasValueAndReadsOnlyValue) {
    EXPECT_EQ(ReactiveValueToJson(5).dump(), R"({"Value":5,"HasValue":true})");

    int level = 0;
    // "HasValue" is false here and the value is read all the same; the unknown member is passed
    // over.
    EXPECT_TRUE(ReadReactiveValue(ParseJson(R"({"HasValue": false, "Value": 4, "Extra": 1})"), level));
    EXPECT_EQ(level, 4);

    Json record = ParseJson(R"({"Level": {"Value": 9, "HasValue": true}, "Broken": 3})");
    EXPECT_TRUE(ReadReactiveMember(record, "Level", level));
    EXPECT_EQ(level, 9);
    // A missing member returns false and keeps the 9 read just before.
    EXPECT_FALSE(ReadReactiveMember(record, "Missing", level));
    EXPECT_EQ(level, 9);
    // The bare number 3 is not the wrapping object a reactive member needs, so it is an error and
    // not taken as the value.
    EXPECT_THROW(ReadReactiveMember(record, "Broken", level), JsonError);
    EXPECT_THROW(ReadReactiveValue(ParseJson(R"({"Value": "four"})"), level), JsonError);
}

TEST_F(PolymorphicJson, TypeLeadsWhenRunTimeClassDiffersFromDeclared) {
    Stick stick;
    stick.id = "stick_1";
    stick.value = 1;
    // The same object seen through its base: the declared class is now Item while the run-time
    // class is still Stick, and that difference is what brings in "$type".
    const Item& asItem = stick;

    EXPECT_EQ(DumpJson(WritePolymorphic(asItem, registry)),
              "{\n"
              "  \"$type\": \"Game.Items.Stick, Game.Content\",\n"
              "  \"Id\": \"stick_1\",\n"
              "  \"Value\": 1.0,\n"
              "  \"IsEquipable\": true\n"
              "}");
    // Passed as a Stick, the declared and run-time classes agree and no type is written.
    EXPECT_FALSE(WritePolymorphic(stick, registry).contains("$type"));
    // The declared class can also be given by name. The part before the comma is enough to match
    // the registered Stick, so nothing is written, while the other name on the next line differs
    // and puts "$type" first.
    EXPECT_FALSE(WritePolymorphic(asItem, "Game.Items.Stick", registry).contains("$type"));
    EXPECT_EQ(WritePolymorphic(asItem, "Game.Items.Item, Game.Core", registry).begin().key(), "$type");
}

TEST_F(PolymorphicJson, ListOfItemsRoundTripsWithTheirClasses) {
    std::vector<std::unique_ptr<Item>> items;
    items.push_back(std::make_unique<Coins>());
    items.back()->value = 150;
    items.push_back(std::make_unique<Stick>());
    items.back()->id = "stick_2";
    static_cast<Stick&>(*items.back()).equipable = false;
    // A null element has to keep its place in the list.
    items.push_back(nullptr);

    std::string text = DumpJson(WritePolymorphicList(items, registry));
    EXPECT_EQ(text.find("\"Id\": null"), std::string::npos);  // the coins' null id is left out

    auto read = ReadPolymorphicList<Item>(ParseJson(text), registry);
    // Stops the test before the elements are indexed if the count is wrong.
    ASSERT_EQ(read.size(), 3u);
    ASSERT_NE(dynamic_cast<Coins*>(read[0].get()), nullptr);
    EXPECT_EQ(read[0]->value, 150);
    EXPECT_FALSE(read[0]->id.has_value());
    auto* stick = dynamic_cast<Stick*>(read[1].get());
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->id, "stick_2");
    EXPECT_FALSE(stick->equipable);
    EXPECT_EQ(read[2], nullptr);
    // Writing what was read must give the same text again, which also covers members not checked
    // one by one above.
    EXPECT_EQ(DumpJson(WritePolymorphicList(read, registry)), text);
}

TEST_F(PolymorphicJson, ReadingIgnoresUnknownMembersOrderAndTypeNameSpacing) {
    auto item = ReadPolymorphic<Item>(
        ParseJson(R"({"Extra": {"deep": [1]}, "Value": 3, "$type": "Game.Items.Coins,Game.Core, Version=1.0.0.0"})"),
        registry);
    ASSERT_NE(dynamic_cast<Coins*>(item.get()), nullptr);
    EXPECT_EQ(item->value, 3);
}

TEST_F(PolymorphicJson, ValueWithoutTypeIsTheDeclaredClass) {
    // Stick is concrete, so it can be created without "$type". The same omission for the abstract
    // Item is an error, as the bad values below show.
    auto stick = ReadPolymorphic<Stick>(ParseJson(R"({"Id": "s"})"), registry);
    EXPECT_EQ(stick->id, "s");
}

TEST_F(PolymorphicJson, BadValuesThrowClearErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The cases fail at different stages: an unknown name, a registered class of the wrong kind,
    // no type for an abstract base, a type that is not a string, a value that is not an object,
    // and finally a bad member inside an object whose type was found.
    const Case cases[] = {
        {R"({"$type": "Game.Items.Gem, Game.Core", "Value": 1})", "Unknown \"$type\" 'Game.Items.Gem, Game.Core'"},
        {R"({"$type": "Game.Unrelated, Game.Core"})", "is not a kind of"},
        {R"({"Value": 1})", "Missing \"$type\""},
        {R"({"$type": 5})", "\"$type\" must be a string"},
        {R"([1, 2])", "Expected an object"},
        {R"({"$type": "Game.Items.Coins, Game.Core", "Value": "lots"})", "Member 'Value'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ReadPolymorphic<Item>(ParseJson(c.json), registry);
            ADD_FAILURE() << "no exception";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    try {
        // Element 0 is valid even with its members missing, so the error must carry the zero-based
        // index 1 of the one that fails.
        ReadPolymorphicList<Item>(ParseJson(R"([{"$type": "Game.Items.Coins, Game.Core"}, {"$type": "Nope"}])"), registry);
        ADD_FAILURE() << "no exception";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("Element 1: Unknown \"$type\" 'Nope'"), std::string::npos) << e.what();
    }
}

TEST_F(PolymorphicJson, WritingAnUnregisteredSubclassThrows) {
    class Local final : public Item {
        std::string_view Kind() const override { return "local"; }
    };
    Local local;
    // Naming Item as the declared class means a "$type" is needed, and Local has no registered
    // name to write. Throwing keeps a record that could not be read back from being written.
    EXPECT_THROW(WritePolymorphic<Item>(local, registry), JsonError);
}

TEST_F(PolymorphicJson, RegistrationKeepsNamesAndClassesOneToOne) {
    EXPECT_NO_THROW(registry.Register<Coins>("Game.Items.Coins,Game.Core"));  // same pair again
    // This name already belongs to Coins, and on the next line Coins already has a name. Both
    // directions are refused, so a name leads to one class and a class to one name.
    EXPECT_THROW(registry.Register<Stick>(kCoins), std::logic_error);
    EXPECT_THROW(registry.Register<Coins>("Game.Items.Money, Game.Core"), std::logic_error);
    // Still the three from SetUp: neither the repeated pair nor the refused ones added an entry.
    EXPECT_EQ(registry.Size(), 3u);
    // The spelling first registered stays, with its space, although the repeat above came without
    // one.
    EXPECT_EQ(registry.NameOf(typeid(Coins)), kCoins);
}
