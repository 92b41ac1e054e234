/*
 * Exercises language choice, term lookup and placeholder filling, first over small hand-made
 * tables, then over JSON files in a temporary folder, and last over the tables a fresh Engine
 * loads. The manager tests swap the engine's own sources for one known source, so their results
 * rest only on the terms set in SetUp. Warnings and errors are part of what is checked: a
 * LogCapture is created just before the calls whose messages matter. Lookup falls from the current
 * language to English and then to no value, and many of the tests trace one step of that path.
 */
#include "engine/l10n/LanguageCodes.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/TermFormatting.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace varno::engine::test {
namespace {

// --- device language ---

struct DeviceCase {
    // Becomes the suffix of the test name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // A variable left out of the map reads as unset, while one mapped to "" is set but empty; the
    // two are different cases.
    std::map<std::string, std::string> environment;
    std::optional<std::string> expected;
};

class DeviceLanguage : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceLanguage, ComesFromTheLocaleEnvironment) {
    const DeviceCase& c = GetParam();
    // Answers like the C function, with null for an unset variable. The returned pointer refers
    // into the test parameter's own map, which outlives the call.
    auto getenv = [&](const char* variable) -> const char* {
        auto it = c.environment.find(variable);
        return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DeviceLanguageCode(getenv), c.expected);
}

// Values that name no language, such as "", "C", "C.UTF-8" and "POSIX", are passed over and the
// next variable is tried: with LC_ALL "C" and LANG "fr_FR@euro" the answer is "fr". LANGUAGE may
// hold a list, and the first entry of "ru:en" wins over LANG. When no variable is left the result
// is nullopt, not English.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceLanguage,
    ::testing::Values(DeviceCase{"Lang", {{"LANG", "de_DE.UTF-8"}}, "de"},
                      DeviceCase{"LanguageListFirst", {{"LANGUAGE", "ru:en"}, {"LANG", "de_DE.UTF-8"}}, "ru"},
                      DeviceCase{"LcAllBeforeLang", {{"LC_ALL", "es_ES"}, {"LANG", "de_DE"}}, "es"},
                      DeviceCase{"CLocaleSkipped", {{"LC_ALL", "C"}, {"LANG", "fr_FR@euro"}}, "fr"},
                      DeviceCase{"Messages", {{"LC_MESSAGES", "pt_BR.UTF-8"}}, "pt"},
                      DeviceCase{"EmptySkipped", {{"LANGUAGE", ""}, {"LANG", "it"}}, "it"},
                      DeviceCase{"PosixOnly", {{"LANG", "POSIX"}}, std::nullopt},
                      DeviceCase{"CUtf8Only", {{"LANG", "C.UTF-8"}}, std::nullopt},
                      DeviceCase{"Nothing", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// --- manager over small tables ---

class LocalizationTest : public ::testing::Test {
protected:
    // The tables are uneven on purpose: "only_english" exists in English alone and "coins" has no
    // Russian text, which gives the fallback tests something to miss. The sources are cleared
    // first because a new engine already brings one of its own, and the language is set last, once
    // there is a table to match it.
    void SetUp() override {
        auto source = std::make_shared<LanguageSource>("test");
        source->SetTerm({"en", "English"}, "Exit", "Exit");
        source->SetTerm({"en", "English"}, "only_english", "Only in English");
        source->SetTerm({"en", "English"}, "coins", "{[COUNT]} coins");
        source->SetTerm({"de", "German"}, "Exit", "Beenden");
        source->SetTerm({"de", "German"}, "coins", "{[COUNT]} Münzen");
        source->SetTerm({"ru", "Russian"}, "Exit", "Выход");
        manager().ClearSources();
        manager().AddSource(source);
        manager().SetLanguage("en");
    }
    LocalizationManager& manager() { return engine.Get<LocalizationManager>(); }

    // GoogleTest builds a new fixture object for each test, so the current language, sources and
    // subscribers never carry over from one test to the next.
    Engine engine;
};

struct SelectionCase {
    const char* name;
    // Empty when the device reports no language at all.
    std::optional<std::string> device;
    const char* expectedCode;
};

// Adds only the parameter interface, because LocalizationTest already derives from testing::Test
// and TestWithParam would bring in a second copy of that base.
class LanguageSelection : public LocalizationTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(LanguageSelection, PicksTheDeviceLanguageOrFallsBackToEnglish) {
    const SelectionCase& c = GetParam();
    // Starts from Russian so that the cases expecting "en" prove a real change; starting from
    // English they would pass even if the call did nothing.
    manager().SetLanguage("ru");
    auto chosen = manager().SelectDeviceLanguage(c.device);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, c.expectedCode);
    EXPECT_EQ(manager().CurrentLanguageCode(), c.expectedCode);
}

// The device value may be a locale, a bare code or a language name in other letter case: "german"
// finds "German". French has no table here, so "fr_FR.UTF-8" ends in English just as a missing
// device language does.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageSelection,
                         ::testing::Values(SelectionCase{"Locale", "de_DE.UTF-8", "de"},
                                           SelectionCase{"Code", "ru", "ru"},
                                           SelectionCase{"Name", "german", "de"},
                                           SelectionCase{"Unknown", "fr_FR.UTF-8", "en"},
                                           SelectionCase{"NoDeviceLanguage", std::nullopt, "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, SupportedLanguagesAndCurrentNames) {
    // Austria has no table of its own, so "de_AT" is matched by its language part, "de".
    EXPECT_EQ(manager().GetSupportedLanguage("de_AT"), (Language{"de", "German"}));
    EXPECT_EQ(manager().GetSupportedLanguage("ja_JP"), std::nullopt);
    EXPECT_EQ(manager().GetSupportedLanguage(""), std::nullopt);
    // The six SetTerm calls in SetUp name three languages, and calls for the same language share
    // one table.
    EXPECT_EQ(manager().GetAllLanguages().size(), 3u);

    LogCapture log;
    // A refused change returns false, warns and leaves the current language as it was, which is
    // why English is still current below.
    EXPECT_FALSE(manager().SetLanguage("Klingon"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language 'Klingon' is not supported"));
    EXPECT_EQ(manager().CurrentLanguage(), "English");
    // SetLanguage accepts the name of a language as well as its code.
    EXPECT_TRUE(manager().SetLanguage("Russian"));
    EXPECT_EQ(manager().CurrentLanguageCode(), "ru");
}

TEST_F(LocalizationTest, NoTablesAtAllSelectNothing) {
    manager().ClearSources();
    LogCapture log;
    // With no table loaded there is no English to fall back on either, so nothing is selected and
    // the caller gets nullopt with a warning.
    EXPECT_EQ(manager().SelectDeviceLanguage(std::string("de")), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No language table"));
    EXPECT_EQ(manager().GetTranslation("Exit"), std::nullopt);
}

TEST_F(LocalizationTest, MissingTermsFallBackToEnglishThenToNone) {
    manager().SetLanguage("de");
    EXPECT_EQ(manager().GetTranslation("Exit"), "Beenden");
    // German lacks this term, so the English text is given.
    EXPECT_EQ(manager().GetTranslation("only_english"), "Only in English");

    LogCapture log;
    EXPECT_EQ(manager().GetTranslation("not_enough_money"), std::nullopt);
    EXPECT_EQ(manager().GetTranslationOr("not_enough_money", "Error, try again"), "Error, try again");
    // Two lookups above miss the same term, yet exactly one warning is expected, so text that is
    // asked for again and again does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "No translation of term 'not_enough_money' in German"), 1);
    EXPECT_FALSE(manager().HasTranslation("not_enough_money"));
}

TEST_F(LocalizationTest, LanguageChangesAreAnnounced) {
    int announced = 0;
    manager().onLocalize.Subscribe([&] { ++announced; });
    manager().SetLanguage("de");
    manager().SetLanguage("Klingon");
    // Only the change to German counts; the refused language must not notify subscribers.
    EXPECT_EQ(announced, 1);
}

TEST_F(LocalizationTest, ParametersComeFromTheLookupThenTheGlobalSources) {
    LocalizationParams global;
    global.SetParameterValue("COUNT", "7");
    manager().AddParamsSource(global);
    // Adding the same source again must not create a second entry.
    manager().AddParamsSource(global);
    EXPECT_EQ(manager().ParamsSources().size(), 1u);
    EXPECT_EQ(manager().GetTranslation("coins"), "7 coins");

    LocalizationParams local;
    local.SetParameterValue("COUNT", "12");
    TranslationArgs args;
    // Holds a pointer, so the parameters must stay alive as long as the arguments are used. Values
    // given with the lookup win over global ones: COUNT is 12 here, not 7.
    args.params = &local;
    manager().SetLanguage("de");
    EXPECT_EQ(manager().GetTranslation("coins", args), "12 Münzen");

    // Returns the raw text although both sources could fill COUNT.
    args.applyParameters = false;
    EXPECT_EQ(manager().GetTranslation("coins", args), "{[COUNT]} Münzen");
    manager().RemoveParamsSource(global);
    // With the global source gone nobody supplies COUNT, and the placeholder stays visible instead
    // of turning into empty text.
    EXPECT_EQ(manager().GetTranslation("coins"), "{[COUNT]} Münzen");
}

struct FormatCase {
    const char* text;
    std::vector<std::string> positional;
    const char* expected;
};

class TermFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TermFormat, FillsPlaceholders) {
    const FormatCase& c = GetParam();
    LocalizationParams params;
    params.SetParameterValue("level_number", "5");
    params.SetParameterValue("NAME", "Ann");
    // Named placeholders are filled first and positional ones in the result. The null entry ahead
    // of the real source checks that an absent source is skipped.
    std::string named = ApplyNamedParameters(c.text, {nullptr, &params});
    EXPECT_EQ(ApplyPositionalParameters(named, c.positional), c.expected);
}

// A placeholder without a value is left as written: "{0} and {3}" with one value gives "x and
// {3}". Positions may repeat or come in any order, so "{1} of {0}, {1}!" with a and b gives "b of
// a, b!". Braces that form no placeholder pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermFormat,
    ::testing::Values(FormatCase{"Level {[level_number]}", {}, "Level 5"},
                      FormatCase{"{[NAME]} has {[COUNT]}", {}, "Ann has {[COUNT]}"},
                      FormatCase{"Complete level {0}", {"4"}, "Complete level 4"},
                      FormatCase{"{1} of {0}, {1}!", {"a", "b"}, "b of a, b!"},
                      FormatCase{"{0} and {3}", {"x"}, "x and {3}"},
                      FormatCase{"{[NAME]}: {0}%", {"67"}, "Ann: 67%"},
                      FormatCase{"braces { } {x} {[open", {"v"}, "braces { } {x} {[open"},
                      FormatCase{"", {"v"}, ""}));

// --- tables on disk ---

class TableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running in separate
        // processes do not write into each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("varno_l10n_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    // Runs even after a failed ASSERT, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a loader reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    std::filesystem::path folder;
};

TEST_F(TableFolder, BadFilesAreLoggedAndLeftOut) {
    // One good table with one bad term: the number 3 is not text, so that term alone is dropped
    // with a warning. The German file breaks off in the middle of its JSON and the third names no
    // language, which makes the two errors counted below; the .txt file adds none.
    Write("en.json", R"({"language": "English", "code": "en", "terms": {"Exit": "Exit", "bad": 3}})");
    Write("de.json", R"({"language": "German", "code": "de", "terms": )");
    Write("xx.json", R"({"terms": {}})");
    Write("notes.txt", "not a table");
    LogCapture log;
    LanguageSource source = LanguageSource::LoadFromDirectory(folder);
    ASSERT_EQ(source.languages().size(), 1u);
    EXPECT_EQ(source.Translate("Exit", "en"), "Exit");
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot read language table"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "term 'bad' has no text"));

    Write("de.json", R"({"language": "German", "code": "de", "terms": {"Exit": "Beenden"}})");
    // The source remembers its folder, so the repaired German file is picked up without passing
    // the path again.
    source.Reload();
    EXPECT_EQ(source.Translate("Exit", "de"), "Beenden");
}

TEST_F(TableFolder, MissingFolderGivesAnEmptySource) {
    LogCapture log;
    // A missing folder is a warning and an empty source, not an exception.
    LanguageSource source = LanguageSource::LoadFromDirectory(folder / "absent");
    EXPECT_TRUE(source.tables().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not found"));
}

// The game's own tables: every language knows every English term, with the same placeholders.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    // Matches both kinds of placeholder, named ones such as {[COUNT]} and positional ones such as
    // {0}.
    std::regex placeholder(R"(\{\[[^\]]+\]\}|\{\d+\})");
    // The iterator keeps a pointer to the regex, so the regex has to be a named object that
    // outlives the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    // A set ignores order and repeats, so a translation may move its placeholders around.
    return found;
}

TEST(GameTables, EveryLanguageTranslatesEveryTerm) {
    Engine engine;
    auto& manager = engine.Get<LocalizationManager>();
    EXPECT_EQ(manager.CurrentLanguageCode(), "en");
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(manager.Sources().size(), 1u);
    const LanguageSource& source = *manager.Sources().front();
    const LanguageSource::Table* english = source.FindLanguage("en");
    ASSERT_NE(english, nullptr);
    for (const char* code : {"de", "ru"}) ASSERT_NE(source.FindLanguage(code), nullptr) << code;
    for (const auto& table : source.tables()) {
        for (const auto& [term, text] : english->terms) {
            // Asks the source directly, because the manager's fallback to English would hide a
            // missing translation.
            auto translated = source.Translate(term, table.language.code);
            ASSERT_TRUE(translated) << term << " in " << table.language.code;
            EXPECT_EQ(Placeholders(*translated), Placeholders(text)) << term << " in " << table.language.code;
        }
    }
    manager.SetLanguage("de");
    EXPECT_EQ(manager.GetTranslation("not_enough_money"), "Nicht genug Münzen");
}

}  // namespace
}  // namespace varno::engine::test
