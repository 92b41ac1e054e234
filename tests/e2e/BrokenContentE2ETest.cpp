// The real program on a copy of the content with one thing broken: the run ends with one
// clear line and its own exit code instead of waiting for ever on what cannot load.
#include "E2ESupport.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr int kBrokenContent = 4;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Changes one value of a JSON file of the copied content.
void EditJson(const fs::path& file, const std::function<void(nlohmann::ordered_json&)>& edit) {
    auto json = nlohmann::ordered_json::parse(Read(file));
    edit(json);
    Write(file, json.dump(2));
}

struct Damage {
    const char* what;
    std::function<void(const fs::path& content)> apply;
    const char* named;  // what the line must name
};

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(BrokenContent, EndsTheRunWithOneLineAndItsOwnExitCode) {
    const fs::path first = "levels/campaign/meadow_1.json";  // the first level a new player plays
    const Damage cases[] = {
        {"half a catalogue",
         [](const fs::path& c) {
             const std::string text = Read(c / "catalog.json");
             Write(c / "catalog.json", text.substr(0, text.size() / 2));
         },
         "catalog.json"},
        {"a deleted level file", [&](const fs::path& c) { fs::remove(c / first); }, "meadow_1"},
        {"a garbage panel layout", [](const fs::path& c) { Write(c / "ui/panels/menu_panel.json", "\x01garbage{[\xff"); },
         "menu_panel.json"},
        {"an unknown platform kind",
         [&](const fs::path& c) { EditJson(c / first, [](auto& j) { j["m_numberPlatforms"][1] = "Trampoline"; }); },
         "meadow_1"},
        {"a speed of 0", [&](const fs::path& c) { EditJson(c / first, [](auto& j) { j["m_speed"] = 0.0; }); }, "m_speed"},
        {"a number past the double range",
         [&](const fs::path& c) {
             std::string text = Read(c / first);
             text.replace(text.find("\"m_speed\": "), 11, "\"m_speed\": 1e400, \"was\": ");
             Write(c / first, text);
         },
         "meadow_1"},
        {"a negative speed", [&](const fs::path& c) { EditJson(c / first, [](auto& j) { j["m_speed"] = -3.0; }); },
         "m_speed"},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        e2e::DataDir dir;
        const fs::path content = fs::path(dir.Path()) / "content";
        fs::copy(ZAFFLE_CONTENT_SOURCE_DIR, content, fs::copy_options::recursive);
        damage.apply(content);
        e2e::RunOptions options;
        options.timeLimit = std::chrono::seconds(60);
        options.env = {{"ZAFFLE_CONTENT_DIR", content.string()}};
        // The bot plays, so a hang would show as a run that reaches neither the level nor its end.
        auto run = e2e::RunZaffle({"--headless", "--bot", "smart", "--levels", "1", "--data-dir", dir.Path() + "/data"},
                                  options);
        EXPECT_EQ(run.exitCode, kBrokenContent) << run;
        EXPECT_EQ(Count(run.output, "zaffle: broken content: "), 1) << run;
        const auto line = run.output.substr(std::min(run.output.size(), run.output.find("zaffle: broken content: ")));
        EXPECT_NE(line.substr(0, line.find('\n')).find(damage.named), std::string::npos) << run;
    }
}

// The same program on the intact copy plays its level: the copy itself is sound.
TEST(BrokenContent, TheIntactCopyPlays) {
    e2e::DataDir dir;
    const fs::path content = fs::path(dir.Path()) / "content";
    fs::copy(ZAFFLE_CONTENT_SOURCE_DIR, content, fs::copy_options::recursive);
    e2e::RunOptions options;
    options.env = {{"ZAFFLE_CONTENT_DIR", content.string()}};
    auto run = e2e::RunZaffle({"--headless", "--bot", "smart", "--levels", "1", "--data-dir", dir.Path() + "/data"}, options);
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(Count(run.output, "Gameplay content: "), 0) << run;
}
