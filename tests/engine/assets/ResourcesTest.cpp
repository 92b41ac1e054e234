/*
 * Checks how a named configuration asset is found: registered by code as an object or a maker, or
 * read from a JSON file under resources/ and built by the factory its "$type" names. Resources and
 * the factory registry are shared by the whole process, so the fixture resets them around each
 * test and points the root at a temporary folder. The last two tests leave that state alone and
 * check how the content folder itself is chosen.
 */
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace varno::engine {
namespace {

class LoaderSettings : public ConfigAsset {
public:
    void ReadValues(const Json& values) override {
        // get<int> throws when the value is text, which is how the "high" case below provokes its
        // read error.
        if (values.contains("m_order")) order = values["m_order"].get<int>();
        if (values.contains("m_title")) title = values["m_title"].get<std::string>();
    }
    int order = 0;
    std::string title = "default";
};

// Unrelated to LoaderSettings, so asking for it makes a typed load fail on an asset that does
// exist.
class OtherSettings : public ConfigAsset {};

// A throwaway content root with a resources/ folder.
class TempContent {
public:
    TempContent() {
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("varno-resources-" + std::to_string(device()));
        std::filesystem::create_directories(root / "resources");
    }
    ~TempContent() {
        // Taking an error_code keeps a failed clean-up from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before SetContentRoot, so what an earlier test left behind is cleared and the new
        // root is not.
        Resources::Reset();
        ConfigAssetFactory::Global().Register<LoaderSettings>("LoaderSettings");
        Resources::SetContentRoot(content.root);
    }
    void TearDown() override {
        // Runs while the content member still exists, so the root is dropped before its folder is
        // removed.
        Resources::Reset();
        ConfigAssetFactory::Global().Unregister("LoaderSettings");
    }
    TempContent content;
};

TEST_F(ResourcesTest, CodeRegistrationIsFoundByNameAndTyped) {
    auto settings = std::make_shared<LoaderSettings>();
    Resources::Register("CoreLoaderConfigs", settings);

    EXPECT_EQ(Resources::Load<LoaderSettings>("CoreLoaderConfigs"), settings);
    // Registering also names the asset; nothing in the test sets the name itself.
    EXPECT_EQ(settings->Name(), "CoreLoaderConfigs");
    EXPECT_TRUE(Resources::Exists("CoreLoaderConfigs"));

    // Capture starts after the good loads, so the warning comes from the type mismatch, which
    // gives null instead of a bad cast.
    LogCapture log;
    EXPECT_EQ(Resources::Load<OtherSettings>("CoreLoaderConfigs"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resource 'CoreLoaderConfigs' is a"));
}

// Asking for an absent resource is an ordinary question, so a caller can probe for optional
// settings without filling the log.
TEST_F(ResourcesTest, MissingNameIsNoneWithoutNoise) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("ConfigsInstaller"), nullptr);
    EXPECT_FALSE(Resources::Exists("ConfigsInstaller"));
    EXPECT_FALSE(Resources::Exists("../catalog"));
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(ResourcesTest, MakerRunsOnceOnFirstLoad) {
    int made = 0;
    Resources::Register("LoaderConfigs", [&made] {
        ++made;
        return std::make_shared<LoaderSettings>();
    });
    // Registration alone must not run the maker; the first Load does, and later loads share its
    // object.
    EXPECT_EQ(made, 0);
    auto first = Resources::Load<LoaderSettings>("LoaderConfigs");
    auto second = Resources::Load<LoaderSettings>("LoaderConfigs");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->Name(), "LoaderConfigs");
}

TEST_F(ResourcesTest, ContentFileIsMadeThroughItsFactoryOnce) {
    // "$type" is deliberately not the first key, since the factory must be found wherever it
    // stands. The unknown key is ignored.
    content.Write("resources/LoaderConfigs.json", R"({ "m_title": "from content", "$type": "LoaderSettings",
                                                        "m_order": -50, "m_unknown": [1, 2] })");
    auto settings = Resources::Load<LoaderSettings>("LoaderConfigs");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->order, -50);
    EXPECT_EQ(settings->title, "from content");
    EXPECT_EQ(settings->Name(), "LoaderConfigs");
    // The same pointer, not an equal copy: the file is read once and the result kept.
    EXPECT_EQ(Resources::Load("LoaderConfigs"), settings);

    // Code shadows content.
    auto code = std::make_shared<LoaderSettings>();
    // The content version has already been loaded and kept, so the registration must beat that
    // stored object as well as the file.
    Resources::Register("LoaderConfigs", code);
    EXPECT_EQ(Resources::Load("LoaderConfigs"), code);
}

TEST_F(ResourcesTest, BrokenContentFilesAreReportedNotThrown) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Ordered by how far loading gets: parsing, the top-level shape, finding the type, looking up
    // its factory and reading the values.
    const Case cases[] = {
        {"{ not json", "parse"},
        {"[1, 2]", "not an object"},
        {R"({ "m_order": 1 })", "no \"$type\""},
        {R"({ "$type": "NoSuchType" })", "Unknown configuration asset type 'NoSuchType'"},
        {R"({ "$type": "LoaderSettings", "m_order": "high" })", "Cannot read values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases reuse one resource name, so state from the previous round must go before the
        // file is replaced.
        Resources::Reset();
        Resources::SetContentRoot(content.root);
        content.Write("resources/Broken.json", c.text);
        LogCapture log;
        EXPECT_EQ(Resources::Load("Broken"), nullptr);
        // Exactly one error line for each failure; a fresh LogCapture in each round keeps the
        // count to its own case.
        ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Lines(LogLevel::Error)[0].find("Resource 'Broken'"), std::string::npos);
        EXPECT_NE(log.Lines(LogLevel::Error)[0].find(c.reason), std::string::npos) << log.Lines(LogLevel::Error)[0];
    }
}

TEST(ContentPathsTest, ResolutionOrder) {
    TempContent tree;  // <root>/build/apps/zaffle holds the program
    std::filesystem::path exeDir = tree.root / "build" / "apps" / "zaffle";
    std::filesystem::create_directories(exeDir);

    ContentLookup lookup;
    // Nothing creates this folder, so the expectation below shows the fallback is returned without
    // a check that it exists.
    lookup.sourceContentDirectory = "/src/content";
    lookup.executableDirectory = exeDir;
    EXPECT_EQ(ResolveContentDirectory(lookup), "/src/content") << "no content near the build";

    std::filesystem::create_directories(tree.root / "content");
    // Path equality compares the written elements, not the folders they lead to, so the expected
    // side is put in normal form.
    EXPECT_EQ(ResolveContentDirectory(lookup), (tree.root / "content").lexically_normal()) << "three folders up";
    // Both candidates exist from here on, which makes the order of the search visible.
    std::filesystem::create_directories(tree.root / "build" / "content");
    EXPECT_EQ(ResolveContentDirectory(lookup), (tree.root / "build" / "content").lexically_normal())
        << "two folders up comes first";

    lookup.environment = "";
    EXPECT_EQ(ResolveContentDirectory(lookup), (tree.root / "build" / "content").lexically_normal()) << "empty is unset";
    // Wins over the existing folder near the build, although this path is not created by the test.
    lookup.environment = "/elsewhere/content";
    EXPECT_EQ(ResolveContentDirectory(lookup), "/elsewhere/content");
}

TEST(ContentPathsTest, TestsFindTheSourceTreeContent) {
    // With the variable set the lookup would answer for that folder rather than the source tree,
    // so the test has nothing to prove.
    if (std::getenv(ContentDirVariable)) GTEST_SKIP() << "content root set by the environment";
    EXPECT_TRUE(std::filesystem::is_regular_file(ContentPath("catalog.json"))) << ContentDirectory();
}

}  // namespace
}  // namespace varno::engine
