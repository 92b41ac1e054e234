/*
 * Feeds catalogue text to Catalog::FromText and checks which entries survive, which issues come
 * back and how the survivors are found. A broken entry costs only itself, while a fault in the
 * document as a whole leaves an empty catalogue; both are reported through the issue list rather
 * than thrown. The look-up test then queries a valid catalogue by guid, address and label, and the
 * last test checks the guid helpers on their own. The tests share nothing but two constant
 * entries.
 */
#include "engine/assets/AssetGuid.h"
#include "engine/assets/Catalog.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace varno::engine {
namespace {

// Placed first in the broken-entry test, so the duplicate cases have a guid and an address to
// collide with.
constexpr const char* kGoodA = R"({ "guid": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "address": "A", "type": "TextAsset", "file": "a.txt" })";
// Has neither a file nor a template name and is still valid, unlike the TextAsset, Shader and
// ConfigAsset cases below that lack what their type needs.
constexpr const char* kGoodB = R"({ "guid": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "address": "B", "type": "ObjectTemplate" })";

TEST(CatalogTest, BrokenEntriesAreReportedWithTheEntryAndLeftOut) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // Each entry must yield exactly one issue, so a new case should break a single rule. The first
    // repeats kGoodA's guid in capitals, which shows that duplicates are compared without regard
    // to case. The fourth has the right length and fails on its final g alone.
    const Case cases[] = {
        {R"({ "guid": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "address": "A2", "type": "TextAsset", "file": "x" })",
         "duplicate guid, already used by 'A'"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "A", "type": "TextAsset", "file": "x" })",
         "duplicate address, already used by guid 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'"},
        {R"({ "guid": "not-a-guid", "address": "C", "type": "TextAsset", "file": "x" })",
         "guid 'not-a-guid' is not 32 hexadecimal digits"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccg", "address": "C", "type": "TextAsset", "file": "x" })",
         "is not 32 hexadecimal digits"},
        {R"({ "address": "C", "type": "TextAsset", "file": "x" })", "it has no guid"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "type": "TextAsset", "file": "x" })", "it has no address"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "Mesh" })", "unknown type 'Mesh'"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C" })", "it has no type"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "TextAsset" })",
         "a TextAsset needs a \"file\""},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "Shader" })",
         "a Shader needs a \"file\""},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "ConfigAsset" })",
         "needs a \"factory\""},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "TextAsset", "file": "../x" })",
         "must be a path inside the content folder"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "TextAsset", "file": "/etc/x" })",
         "must be a path inside the content folder"},
        {R"({ "guid": 12, "address": "C", "type": "TextAsset", "file": "x" })", "\"guid\" must be text, not number"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "TextAsset", "file": "x",
              "labels": "Preload" })",
         "\"labels\" must be a list of texts"},
        {R"({ "guid": "cccccccccccccccccccccccccccccccc", "address": "C", "type": "TextAsset", "file": "x",
              "values": [1] })",
         "\"values\" must be an object"},
        {R"("just text")", "an entry must be an object, not string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::vector<CatalogIssue> issues;
        // Doubled braces come out of fmt as single ones. The broken entry sits between the good
        // ones at index 1, so kGoodB being kept shows that reading goes on after a fault.
        Catalog catalog = Catalog::FromText(fmt::format(R"({{ "entries": [ {}, {}, {} ] }})", kGoodA, c.entry, kGoodB),
                                            &issues);
        EXPECT_EQ(catalog.Size(), 2u) << "the good entries stay";
        // Fatal, because the checks below index issues[0].
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].index, 1u);
        // Searches for a fragment, so the wording around it may change without breaking the case.
        EXPECT_NE(issues[0].message.find(c.message), std::string::npos) << issues[0].message;
        // rfind from position 0 can match only at the start, which makes this a prefix test. The
        // prefix holds even for entries with no guid or that are not objects.
        EXPECT_EQ(issues[0].ToString().rfind("Catalogue entry 1 (guid '", 0), 0u) << issues[0].ToString();
    }
}

TEST(CatalogTest, WholeFileProblemsGiveAnEmptyCatalogue) {
    // In turn: text cut off in the middle, a top level that is a list, and an "entries" that is
    // not a list.
    const char* texts[] = {"{ \"entries\": [", "[]", R"({ "entries": {} })"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::vector<CatalogIssue> issues;
        EXPECT_EQ(Catalog::FromText(text, &issues).Size(), 0u);
        EXPECT_EQ(issues.size(), 1u);
    }
    std::vector<CatalogIssue> issues;
    EXPECT_EQ(Catalog::FromFile("/no/such/catalog.json", &issues).Size(), 0u);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_NE(issues[0].message.find("cannot be opened"), std::string::npos);
    // A document without "entries" is simply empty, and the issue list may be left out of the
    // call.
    EXPECT_EQ(Catalog::FromText("{}").Size(), 0u);
}

TEST(CatalogTest, LookUpsByGuidAddressAndLabel) {
    std::vector<CatalogIssue> issues;
    // The unknown key must not raise an issue. The second address is written like a guid and
    // differs from the first entry's guid only in its last digit, so the look-up has to fall back
    // from guids to addresses.
    Catalog catalog = Catalog::FromText(R"({ "entries": [
        { "guid": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "address": "A", "type": "TextAsset", "file": "a.txt",
          "labels": ["Preload"], "unknown": true },
        { "guid": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "address": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
          "type": "ObjectTemplate", "labels": ["Preload", "UI"] } ] })",
                                        &issues);
    ASSERT_TRUE(issues.empty());
    // Fatal, because the next lines dereference what Find returns for this same entry.
    ASSERT_NE(catalog.FindByGuid("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), nullptr);
    // Guids match in mixed case, whereas addresses and labels below must match exactly.
    EXPECT_EQ(catalog.Find("AaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAa")->address, "A");
    EXPECT_EQ(catalog.Find("A")->guid, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(catalog.Find("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab")->guid, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb")
        << "an address that looks like a GUID is still found";
    EXPECT_EQ(catalog.Find("a"), nullptr) << "addresses are case-sensitive";
    EXPECT_EQ(catalog.Find("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb")->templateName, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab")
        << "a template is named by its address unless told";
    EXPECT_EQ(catalog.WithLabel("Preload").size(), 2u);
    EXPECT_EQ(catalog.WithLabel("UI").size(), 1u);
    // Labels are case-sensitive, and an unknown one gives an empty list rather than an error.
    EXPECT_TRUE(catalog.WithLabel("preload").empty());
}

// A valid guid is exactly 32 hexadecimal digits in either case; the samples with 31 and 33 digits
// test both edges of that length.
TEST(CatalogTest, GuidRules) {
    EXPECT_TRUE(IsValidAssetGuid("0123456789abcdefABCDEF0123456789"));
    EXPECT_FALSE(IsValidAssetGuid(""));
    EXPECT_FALSE(IsValidAssetGuid("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(IsValidAssetGuid("0123456789abcdef0123456789abcdef0"));
    EXPECT_FALSE(IsValidAssetGuid("01234567-89ab-cdef-0123-456789abcd"));
    EXPECT_EQ(NormalizeAssetGuid("0123456789ABCDEF0123456789ABCDEF"), "0123456789abcdef0123456789abcdef");
    // Text that is not a guid comes back untouched, capitals included, so normalising cannot
    // damage an address passed by mistake.
    EXPECT_EQ(NormalizeAssetGuid("Not A Guid"), "Not A Guid");
}

}  // namespace
}  // namespace varno::engine
