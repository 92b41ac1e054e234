/*
 * Checks that a Localize component writes its term's translation into a Text and keeps it up to
 * date as the language, term, parameters or target change. Each test makes a Text through Label,
 * adds Localize to the same object and reads the text back. No frame is ever run, so every update
 * has to happen inside the call that causes it.
 */
#include "engine/l10n/Localize.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/LocalizationParamsManager.h"

#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace varno::engine::test {
namespace {

class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto source = std::make_shared<LanguageSource>("test");
        source->SetTerm({"en", "English"}, "Exit", "Exit");
        source->SetTerm({"de", "German"}, "Exit", "Beenden");
        source->SetTerm({"en", "English"}, "level_title", "Level {[level_number]}");
        // The exclamation mark is there so that a German title can be told from an English one.
        source->SetTerm({"de", "German"}, "level_title", "Level {[level_number]}!");
        source->SetTerm({"en", "English"}, "greeting", "Hello {[player]}");
        manager().ClearSources();
        manager().AddSource(source);
        manager().SetLanguage("en");
    }
    LocalizationManager& manager() { return engine.Get<LocalizationManager>(); }

    Text& Label(const std::string& name) {
        GameObject* go = RectTransform::CreateObject(name);
        // This starting text shows whether Localize has written anything yet.
        return go->AddComponent<Text>("placeholder");
    }

    Engine engine;
};

TEST_F(LocalizeTest, ShowsTheTermAndFollowsLanguageChanges) {
    Text& label = Label("ExitLabel");
    auto& localize = label.gameObject().AddComponent<Localize>("Exit");
    EXPECT_EQ(label.text(), "Exit");
    manager().SetLanguage("de");
    EXPECT_EQ(label.text(), "Beenden");

    // A disabled one keeps its text until it is enabled again.
    localize.SetEnabled(false);
    manager().SetLanguage("en");
    EXPECT_EQ(label.text(), "Beenden");
    // Enabling catches up with the language change that was missed while disabled.
    localize.SetEnabled(true);
    EXPECT_EQ(label.text(), "Exit");
}

TEST_F(LocalizeTest, AMissingTermShowsTheTermItself) {
    Text& label = Label("Label");
    label.gameObject().AddComponent<Localize>("no_such_term");
    // Unlike the manager, which returns no value, the component shows the term, so a gap is
    // visible on screen.
    EXPECT_EQ(label.text(), "no_such_term");
}

TEST_F(LocalizeTest, ParametersOfTheTextAndOfTheObject) {
    Text& label = Label("LevelLabel");
    auto& localize = label.gameObject().AddComponent<Localize>("level_title");
    EXPECT_EQ(label.text(), "Level {[level_number]}");
    localize.SetParameter("level_number", "12");
    // Setting a parameter rewrites the text at once, and the value is kept for the German text
    // below.
    EXPECT_EQ(label.text(), "Level 12");
    manager().SetLanguage("de");
    EXPECT_EQ(label.text(), "Level 12!");

    Text& other = Label("Greeting");
    // Not made global, so it serves the Localize on its own object. Its value arrives after that
    // component was added and must still refresh the text.
    auto& params = other.gameObject().AddComponent<LocalizationParamsManager>();
    other.gameObject().AddComponent<Localize>("greeting");
    params.SetParameterValue("player", "Ann");
    EXPECT_EQ(other.text(), "Hello Ann");
}

TEST_F(LocalizeTest, GlobalParameterManagersServeEveryText) {
    GameObject* holder = GameObject::Create("Params");
    auto& global = holder->AddComponent<LocalizationParamsManager>();
    global.SetGlobal(true);
    EXPECT_TRUE(manager().HasParamsSource(global));

    Text& label = Label("Greeting");
    label.gameObject().AddComponent<Localize>("greeting");
    // The manager sits on another object, so the label can only be reached through the global
    // list.
    global.SetParameterValue("player", "Bo");
    EXPECT_EQ(label.text(), "Hello Bo");

    // Destroys at once, so the list can be checked without running a frame; a destroyed manager
    // must leave it.
    DestroyImmediate(holder);
    EXPECT_TRUE(manager().ParamsSources().empty());
}

TEST_F(LocalizeTest, ChangingTheTermOrTargetLocalisesAtOnce) {
    Text& label = Label("Label");
    auto& localize = label.gameObject().AddComponent<Localize>();
    EXPECT_EQ(label.text(), "placeholder");  // no term yet
    localize.SetTerm("Exit");
    EXPECT_EQ(label.text(), "Exit");

    Text& elsewhere = Label("Elsewhere");
    // The new target gets the current term straight away, without a further SetTerm.
    localize.SetTarget(&elsewhere);
    EXPECT_EQ(elsewhere.text(), "Exit");
}

}  // namespace
}  // namespace varno::engine::test
