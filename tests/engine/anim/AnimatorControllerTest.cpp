/*
 * Checks how an animator controller gets from JSON, or from calls in code, to a validated object.
 * One sample exercises the format and is used again for loading from a file, while a table of
 * small broken texts checks that each mistake is named in the error. The last test builds a
 * controller by hand and puts it through Validate. No engine runs here; only the data is examined.
 */
#include "AnimTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace anim_test {
namespace {

// The spelling varies on purpose of the checks below: "Trigger" and "trigger", "If" and "if" must
// be read alike. The default state is the second one listed, so a reader that simply took the
// first would be noticed.
constexpr std::string_view kCurtain = R"({
  "name": "Curtain",
  "editorNote": "members nobody reads are ignored",
  "parameters": [
    { "name": "Open", "type": "Trigger" },
    { "name": "Close", "type": "trigger" },
    { "name": "use_instance", "type": "Bool", "default": true },
    { "name": "sublevels", "type": "Integer", "default": 3 },
    { "name": "open_speed", "type": "Float", "default": 1.5 }
  ],
  "layers": [
    {
      "name": "Base Layer",
      "defaultState": "Closed",
      "states": [
        { "name": "Opened" },
        { "name": "Closed", "loop": true, "length": 2 },
        { "name": "Opening", "length": 0.5, "speed": 2, "speedParameter": "open_speed",
          "events": [ { "time": 0.5, "function": "OnAnimatorOpenAnimationFinished" },
                      { "normalizedTime": 0.5, "function": "Flash", "string": "white" },
                      { "normalizedTime": 0.25, "function": "Count", "int": 7 } ],
          "behaviours": [ "Curtain.Sound" ] }
      ],
      "transitions": [
        { "from": "Any State", "to": "Opening", "canTransitionToSelf": false,
          "conditions": [ { "mode": "If", "parameter": "Open" } ] },
        { "from": "Opening", "to": "Opened", "hasExitTime": true, "duration": 0.25 },
        { "from": "Opened", "to": "Closed",
          "conditions": [ { "mode": "if", "parameter": "Close" }, { "mode": "Greater", "parameter": "sublevels", "threshold": 0 } ] }
      ]
    }
  ]
})";

TEST(AnimatorControllerJson, ReadsEveryPartOfTheFormat) {
    auto c = ParseAnimatorController(kCurtain);
    EXPECT_EQ(c->name, "Curtain");
    ASSERT_EQ(c->parameters.size(), 5u);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(c->parameters[2].defaultBool);
    EXPECT_EQ(c->parameters[3].defaultInt, 3);
    EXPECT_FLOAT_EQ(c->parameters[4].defaultFloat, 1.5f);

    ASSERT_EQ(c->layers.size(), 1u);
    const AnimatorLayer& layer = c->layers[0];
    // Found by the name "Closed", which stands second; falling back to the first state would give
    // 0.
    EXPECT_EQ(layer.DefaultStateIndex(), 1);
    const AnimatorState& closed = layer.states[1];
    EXPECT_TRUE(closed.loop);
    EXPECT_FLOAT_EQ(closed.length, 2.0f);
    const AnimatorState& opening = layer.states[2];
    EXPECT_FLOAT_EQ(opening.speed, 2.0f);
    EXPECT_EQ(opening.speedParameter, "open_speed");
    ASSERT_EQ(opening.events.size(), 3u);
    // Time over clip length: 0.5 / 0.5 = 1, the clip's very end. The state's speed of 2 does not
    // enter into it.
    EXPECT_FLOAT_EQ(opening.NormalizedTimeOf(opening.events[0]), 1.0f);
    EXPECT_EQ(std::get<std::string>(opening.events[1].argument), "white");
    EXPECT_EQ(std::get<int>(opening.events[2].argument), 7);
    EXPECT_EQ(opening.behaviours, (std::vector<std::string>{"Curtain.Sound"}));

    ASSERT_EQ(layer.transitions.size(), 3u);
    EXPECT_EQ(layer.transitions[0].from, kAnyState);
    EXPECT_FALSE(layer.transitions[0].canTransitionToSelf);
    EXPECT_TRUE(layer.transitions[1].hasExitTime);
    // The sample gives no exit time for this transition, so this is the default: the end of the
    // clip.
    EXPECT_FLOAT_EQ(layer.transitions[1].exitTime, 1.0f);
    EXPECT_FLOAT_EQ(layer.transitions[1].duration, 0.25f);
    EXPECT_EQ(layer.transitions[2].conditions[1].mode, AnimatorConditionMode::Greater);
}

TEST(AnimatorControllerJson, LoadsAFile) {
    auto path = std::filesystem::temp_directory_path() / "varno_anim_test_curtain.json";
    std::ofstream(path) << kCurtain;
    auto first = LoadAnimatorController(path);
    EXPECT_EQ(first->name, "Curtain");
    EXPECT_EQ(LoadAnimatorController(path), first);  // unchanged: the same controller

    // A rewritten file is read again.
    std::string renamed(kCurtain);
    // The 9 characters are Curtain with its two quotes. Only the first match, the controller's
    // name, is replaced; "Curtain.Sound" would not match, as no quote follows the word there.
    renamed.replace(renamed.find("\"Curtain\""), 9, "\"Drapes\"");
    std::ofstream(path) << renamed;
    // Both writes can fall within one tick of the file system's clock, so the time is moved on by
    // a second to make the change visible.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    EXPECT_EQ(LoadAnimatorController(path)->name, "Drapes");
    std::filesystem::remove(path);
    // A controller loaded earlier must not be handed out once its file is gone.
    EXPECT_THROW(LoadAnimatorController(path), AnimatorControllerError);
}

struct BadController {
    const char* what;
    const char* json;
    const char* message;  // part of the error text
};

// Gives each entry of the table below a test of its own, so one that fails does not hide the
// others.
class BadControllerTest : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerTest, IsRefusedWithAMessageThatFindsTheMistake) {
    try {
        ParseAnimatorController(GetParam().json);
        // Reached only if the parser accepted the text. An exception of another type is not caught
        // below and fails the test too.
        FAIL() << "accepted";
    } catch (const AnimatorControllerError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The expected texts are fragments, chosen to show that the error points to the place or name at
// fault, as in layers[0].states[0].length. The unknown type case also has an empty layer list, yet
// the type must be what is reported. In the event case, time 2 lies beyond a clip of length 1.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadControllerTest,
    ::testing::Values(
        BadController{"not json", "{ \"layers\": [", "animator controller"},
        BadController{"no layer", "{}", "it has no layer"},
        BadController{"wrong kind", R"({"layers":[{"states":[{"name":"a","length":"long"}]}]})",
                      "layers[0].states[0].length: expected a number, found string"},
        BadController{"unknown type", R"({"parameters":[{"name":"p","type":"Vector"}],"layers":[]})",
                      "unknown parameter type 'Vector'"},
        BadController{"unknown target", R"({"layers":[{"states":[{"name":"a"}],"transitions":[{"from":"a","to":"b","hasExitTime":true}]}]})",
                      "leads to an unknown state"},
        BadController{"unknown parameter",
                      R"({"layers":[{"states":[{"name":"a"}],"transitions":[{"from":"a","to":"a","conditions":[{"mode":"If","parameter":"go"}]}]}]})",
                      "unknown parameter 'go'"},
        BadController{"mode for another type",
                      R"({"parameters":[{"name":"n","type":"Int"}],"layers":[{"states":[{"name":"a"}],"transitions":[{"from":"a","to":"a","conditions":[{"mode":"If","parameter":"n"}]}]}]})",
                      "cannot test the Int parameter 'n' with If"},
        BadController{"never leaves", R"({"layers":[{"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"a","to":"b"}]}]})",
                      "neither conditions nor an exit time"},
        BadController{"missing default", R"({"layers":[{"defaultState":"x","states":[{"name":"a"}]}]})",
                      "the default state 'x' does not exist"},
        BadController{"event after the clip", R"({"layers":[{"states":[{"name":"a","length":1,"events":[{"time":2,"function":"f"}]}]}]})",
                      "lies outside its clip"},
        BadController{"twice", R"({"layers":[{"states":[{"name":"a"},{"name":"a"}]}]})", "declared twice"}));

TEST(AnimatorController, BuiltInCodeIsCheckedTheSameWay) {
    AnimatorController c;
    c.AddParameter(AnimatorParameter::Trigger("show"));
    // The reference leads into the controller, so a transition added through it later is seen by
    // the second Validate.
    AnimatorLayer& layer = c.AddLayer("Base Layer");
    layer.AddState({.name = "default"}).AddState({.name = "show", .length = 0.5f});
    layer.AddTransition({.from = "default", .to = "show", .conditions = {AnimatorCondition::If("show")}});
    // Passing here first shows that the refusal below comes from the one transition added in
    // between: it compares a trigger with a number, and a trigger has no amount to compare.
    EXPECT_NO_THROW(c.Validate());
    layer.AddTransition({.from = "show", .to = "default", .conditions = {AnimatorCondition::Greater("show", 1)}});
    EXPECT_THROW(c.Validate(), AnimatorControllerError);
}

}  // namespace
}  // namespace anim_test
