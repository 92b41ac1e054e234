/*
 * Drives DebugConsole through a real Engine with small option containers. A path such as
 * "Game.Count" is a category and a name; the console finds the matching option and reads, sets or
 * presses it through the callbacks the container supplied. The tests cover text conversion, error
 * messages, which container answers a shared path, and how long containers stay registered. Queued
 * commands and the removal of dropped containers wait for a frame, so those tests step the engine
 * before they look at the result.
 */
#include "engine/console/DebugConsole.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace varno::engine {
namespace {

// A container with one option of every kind, backed by plain members.
class Sample : public OptionContainer {
public:
    bool flag = false;
    int count = 0;
    double coins = 0.0;
    std::string text = "hello";
    std::string id = "forest";
    int plain = 0;
    int presses = 0;
    std::function<void()> onPress;

    // The callbacks capture this, so the options work only as long as the Sample they came from is
    // alive. The option with an empty category is reached as "Plain" or ".Plain".
    std::vector<DebugOption> Options() override {
        return {
            DebugOption::Bool("Ads", "Flag", [this] { return flag; }, [this](bool v) { flag = v; }),
            DebugOption::Int("Game", "Count", [this] { return count; }, [this](int v) { count = v; }),
            DebugOption::Double("User", "Coins", [this] { return coins; }, [this](double v) { coins = v; }),
            DebugOption::Text("Game", "Text", [this] { return text; }, [this](std::string v) { text = v; }),
            DebugOption::ReadOnlyText("Game", "Id", [this] { return id; }),
            DebugOption::Int("", "Plain", [this] { return plain; }, [this](int v) { plain = v; }),
            DebugOption::Button("Game", "Go",
                                [this] {
                                    // Counted before the callback runs, because onPress may take
                                    // this container out of the console.
                                    ++presses;
                                    if (onPress) onPress();
                                }),
        };
    }
    // Takes the bare option name, "Id", not the full path "Game.Id".
    void Changed(const std::string& name) { NotifyPropertyChanged(name); }
};

class DebugConsoleTest : public ::testing::Test {
protected:
    Engine engine;
    // Refers to the console that the engine holds, so it must be declared after the engine.
    DebugConsole& console = engine.Get<DebugConsole>();
};

TEST_F(DebugConsoleTest, FieldsOfEveryKindAreSetAndReadByPath) {
    auto sample = std::make_shared<Sample>();
    console.AddOptionContainer(sample);
    struct Case {
        const char* path;
        const char* value;
        const char* read;
    };
    // The cases run in order on one container, so a later value replaces an earlier one. The flag
    // shows that spaces and case are ignored (" Off " reads as false), while text keeps its inner
    // spaces and its equals sign. Numbers come back in plain form: "+7" as 7, "1e3" as 1000.
    for (const Case& c : {Case{"Ads.Flag", "true", "true"}, Case{"Ads.Flag", " Off ", "false"},
                          Case{"Game.Count", "-12", "-12"}, Case{"Game.Count", "+7", "7"},
                          Case{"User.Coins", "250.5", "250.5"}, Case{"User.Coins", "1e3", "1000"},
                          Case{"Game.Text", "a = b", "a = b"}, Case{"Plain", "3", "3"}, Case{".Plain", "4", "4"}}) {
        console.Set(c.path, c.value);
        EXPECT_EQ(console.Get(c.path), c.read) << c.path << " = " << c.value;
        EXPECT_EQ(console.DisplayedValue(c.path), c.read) << c.path;
    }
    EXPECT_EQ(sample->plain, 4);
    console.Press("Game.Go");
    EXPECT_EQ(sample->presses, 1);
}

TEST_F(DebugConsoleTest, BadRequestsThrowOneLineErrorsNamingTheOption) {
    auto sample = std::make_shared<Sample>();
    console.AddOptionContainer(sample);
    struct Case {
        const char* command;
        const char* expected;
    };
    // A command is "path=value" to set a field, or a bare path to press a button. That is why
    // "Game.Go=1" and "Game.Count" both fail: each uses the form meant for the other kind.
    // 99999999999 is a whole number but does not fit an int, and gets the same message as text
    // that is no number.
    for (const Case& c : {Case{"Game.Missing=1", "Unknown debug option 'Game.Missing'"},
                          Case{"Game.Plain=1", "Unknown debug option 'Game.Plain'"},  // it has no category
                          Case{"Game.Count=abc", "Wrong value 'abc' for debug option 'Game.Count': expects a whole number"},
                          Case{"Game.Count=1.5", "expects a whole number"},
                          Case{"Game.Count=99999999999", "expects a whole number"},
                          Case{"Ads.Flag=maybe", "expects true or false"},
                          Case{"User.Coins=nan", "expects a number"},
                          Case{"User.Coins=", "expects a number"},
                          Case{"Game.Id=x", "Debug option 'Game.Id' is read-only"},
                          Case{"Game.Go=1", "is a button"},
                          Case{"Game.Count", "is a field, not a button"}}) {
        try {
            console.Apply(c.command);
            ADD_FAILURE() << c.command << " did not throw";
        } catch (const DebugConsoleError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.command << ": " << message;
            // The message may not break across lines, so that it stays one entry wherever it is
            // shown or logged.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    // Refused commands leave the values as they were.
    EXPECT_EQ(sample->count, 0);
    EXPECT_EQ(sample->id, "forest");
}

TEST_F(DebugConsoleTest, TheNewestLiveContainerAnswersASharedPath) {
    auto older = std::make_shared<Sample>();
    auto newer = std::make_shared<Sample>();
    auto owner = std::make_shared<int>(0);
    console.AddOptionContainer(older);
    // The second argument ties the entry to the life of owner: newer itself stays alive below, but
    // its entry stops answering once owner is gone.
    console.AddOptionContainer(newer, std::weak_ptr<const void>(owner));
    console.Set("Game.Count", "5");
    EXPECT_EQ(newer->count, 5);
    EXPECT_EQ(older->count, 0);
    // Both containers offer the same categories, and these are merged, not listed twice.
    EXPECT_EQ(console.Sections().size(), 4u);  // Ads, Game, User and the category-less one, once each

    owner.reset();  // the level that added it is gone
    console.Set("Game.Count", "6");
    EXPECT_EQ(older->count, 6);
    EXPECT_EQ(console.OptionContainerCount(), 1u);

    Sample kept;  // added by reference: leaves when destroyed
    {
        Sample scoped;
        // Added by reference, so the console does not keep it alive. Leaving the block destroys
        // it, and the next Set has to fall back to the older container.
        console.AddOptionContainer(scoped);
        console.Set("Game.Count", "7");
        EXPECT_EQ(scoped.count, 7);
    }
    console.Set("Game.Count", "8");
    EXPECT_EQ(older->count, 8);
    console.AddOptionContainer(kept);
    EXPECT_TRUE(console.RemoveOptionContainer(kept));
    // The second removal finds nothing and says so instead of throwing.
    EXPECT_FALSE(console.RemoveOptionContainer(kept));
    console.Set("Game.Count", "9");
    EXPECT_EQ(older->count, 9);
    engine.Tick();  // dropped entries go at the console's frame step
    EXPECT_EQ(console.OptionContainerCount(), 1u);
}

TEST_F(DebugConsoleTest, ShownValuesFollowNotificationsNotTheBackingValue) {
    auto sample = std::make_shared<Sample>();
    console.AddOptionContainer(sample);
    sample->id = "desert";
    // Get calls the option's getter, so it sees the new value at once. DisplayedValue keeps the
    // text it took earlier until the container sends a notification for that name.
    EXPECT_EQ(console.Get("Game.Id"), "desert");
    EXPECT_EQ(console.DisplayedValue("Game.Id"), "forest");
    sample->Changed("Id");
    EXPECT_EQ(console.DisplayedValue("Game.Id"), "desert");
}

// A container whose list grows: an empty name in the notification re-reads the list.
class Growing : public OptionContainer {
public:
    int buttons = 0;
    std::vector<DebugOption> Options() override {
        std::vector<DebugOption> options;
        // The list is built anew on each call, with names M0, M1 and so on, so the console learns
        // of a new button only by asking again.
        for (int i = 0; i < buttons; ++i) options.push_back(DebugOption::Button("Modules", "M" + std::to_string(i), [] {}));
        return options;
    }
    void Grow() {
        ++buttons;
        NotifyOptionsChanged();
    }
};

TEST_F(DebugConsoleTest, AContainerCanChangeItsListOfOptions) {
    Growing growing;
    console.AddOptionContainer(growing);
    EXPECT_FALSE(console.HasOption("Modules.M0"));
    growing.Grow();
    EXPECT_TRUE(console.HasOption("Modules.M0"));
    ASSERT_EQ(console.Sections().size(), 1u);
    EXPECT_EQ(console.Sections()[0].category, "Modules");
}

TEST_F(DebugConsoleTest, AnOptionMayRemoveItsOwnContainerWhileItRuns) {
    auto sample = std::make_shared<Sample>();
    console.AddOptionContainer(sample);
    // Captures a raw pointer on purpose. A shared_ptr stored in the sample's own callback would
    // make the sample keep itself alive, and the check for expiry at the end could not pass.
    sample->onPress = [this, raw = sample.get()] { console.RemoveOptionContainer(*raw); };
    std::weak_ptr<Sample> weak = sample;
    sample.reset();  // only the console keeps it now
    console.Press("Game.Go");
    // The removal shows at once, although the object itself is freed later.
    EXPECT_FALSE(console.HasOption("Game.Go"));
    EXPECT_FALSE(weak.expired());  // still inside its own press when removed; freed at the next step
    // The engine's next frame frees the removed container, after its callback has returned.
    engine.Tick();
    EXPECT_TRUE(weak.expired());
}

TEST_F(DebugConsoleTest, QueuedCommandsApplyInOrderAndLogEachFailureOnce) {
    auto sample = std::make_shared<Sample>();
    console.QueueCommand("Game.Count=5");
    console.QueueCommand("Nope.Missing=1");
    console.QueueCommand("Game.Go");
    console.QueueCommand("Game.Count=6");
    // Added after the commands were queued: paths are looked up when a command is applied, not
    // when it is queued.
    console.AddOptionContainer(sample);
    LogCapture log;
    console.ApplyQueuedCommandsNextFrame();
    // The call before this one just asks for the work; nothing changes until a frame runs.
    EXPECT_EQ(sample->count, 0);
    engine.RunFrames(3);
    // 6 and not 5 proves the order, and it also proves that the failing command in between did not
    // stop the ones behind it.
    EXPECT_EQ(sample->count, 6);
    EXPECT_EQ(sample->presses, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nope.Missing"), 1);
    EXPECT_EQ(console.QueuedCommandCount(), 0u);
}

TEST(DebugOptionParsing, AcceptsOnlyWholeValuesOfTheKind) {
    EXPECT_EQ(ParseOptionInt(" 42 "), 42);
    EXPECT_EQ(ParseOptionInt("-2147483648"), std::numeric_limits<int>::min());
    // 2147483648 is one more than the largest int, while the smallest int above is still accepted.
    // Trailing text, hex and a space after the sign are refused, not read in part.
    for (const char* bad : {"", "4x", "0x10", "2147483648", "- 1"}) EXPECT_FALSE(ParseOptionInt(bad)) << bad;
    EXPECT_EQ(ParseOptionBool("YES"), true);
    EXPECT_EQ(ParseOptionBool("0"), false);
    EXPECT_FALSE(ParseOptionBool("2"));
    EXPECT_EQ(ParseOptionDouble("-0.25"), -0.25);
    // 1e999 is well formed but too large for a double, and is refused like a written "inf". A
    // comma does not count as a decimal point.
    for (const char* bad : {"inf", "1e999", "1,5", "."}) EXPECT_FALSE(ParseOptionDouble(bad)) << bad;
    EXPECT_EQ(FormatOptionDouble(0.1), "0.1");
}

}  // namespace
}  // namespace varno::engine
