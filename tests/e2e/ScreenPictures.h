#pragma once
// Screenshots of the real program in a window and what tests read from them: a picture's
// pixels by region (shares of a colour or hue, how many colours), the places of panel parts
// from the panels' layout files, and a run that plays a script to a screenshot on the test
// process's own virtual display.
#include "E2ESupport.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace screens {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline constexpr int kWidth = 540, kHeight = 960;
inline constexpr float kPixelsPerUnit = kWidth / 1080.0f;  // the UI's 1080x1920 reference space

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline float Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

struct Hsv {
    float h = 0, s = 0, v = 0;  // degrees, 0..1, 0..1
};

inline Hsv ToHsv(const Rgb& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), span = hi - lo;
    Hsv out{0.0f, hi > 0.0f ? span / hi : 0.0f, hi};
    if (span <= 1e-6f) return out;
    if (hi == c.r) out.h = 60.0f * std::fmod((c.g - c.b) / span + 6.0f, 6.0f);
    else if (hi == c.g) out.h = 60.0f * ((c.b - c.r) / span + 2.0f);
    else out.h = 60.0f * ((c.r - c.g) / span + 4.0f);
    return out;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A screen-space rectangle in pixels, top-left origin as in the image.
struct Box {
    int x0, y0, x1, y1;
};

// A rectangle given in reference units around the screen's centre (y up), as panel layouts
// place their parts; `shrink` keeps the inner share of it, away from rounded corners.
inline Box FromLayout(float cx, float cy, float w, float h, float shrink = 1.0f) {
    const float px = kWidth * 0.5f + cx * kPixelsPerUnit, py = kHeight * 0.5f - cy * kPixelsPerUnit;
    const float hw = w * kPixelsPerUnit * shrink * 0.5f, hh = h * kPixelsPerUnit * shrink * 0.5f;
    return {static_cast<int>(px - hw), static_cast<int>(py - hh), static_cast<int>(px + hw),
            static_cast<int>(py + hh)};
}

class Picture {
public:
    explicit Picture(const fs::path& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &m_width, &m_height, &channels, 3);
        if (!data) return;
        m_pixels.assign(data, data + static_cast<std::size_t>(m_width) * m_height * 3);
        stbi_image_free(data);
    }
    bool Loaded() const { return !m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 3;
        return {m_pixels[i] / 255.0f, m_pixels[i + 1] / 255.0f, m_pixels[i + 2] / 255.0f};
    }

    // The share of the box's pixels within `tolerance` of `colour`.
    double ShareNear(const Box& box, const Rgb& colour, float tolerance) const {
        long near = 0, all = 0;
        ForEach(box, [&](const Rgb& c) {
            ++all;
            if (Distance(c, colour) <= tolerance) ++near;
        });
        return all ? static_cast<double>(near) / all : 0.0;
    }

    // How many distinct colours (in 4-bit-per-channel buckets) cover at least `minShare` of
    // the box: a blank or single-colour area has one.
    int ColourCount(const Box& box, double minShare = 0.002) const {
        std::map<int, long> buckets;
        long all = 0;
        ForEach(box, [&](const Rgb& c) {
            ++all;
            ++buckets[(static_cast<int>(c.r * 15.99f) << 8) | (static_cast<int>(c.g * 15.99f) << 4) |
                      static_cast<int>(c.b * 15.99f)];
        });
        int count = 0;
        for (const auto& [bucket, n] : buckets)
            if (n >= minShare * all) ++count;
        return count;
    }

    // The share of the box's pixels of the colour's hue (within `degrees`), light and
    // saturated enough to be a pastel surface: lit 3D surfaces keep their material's hue
    // while their brightness and saturation follow the light.
    double ShareOfHue(const Box& box, const Rgb& colour, float degrees = 14.0f) const {
        const Hsv want = ToHsv(colour);
        long near = 0, all = 0;
        ForEach(box, [&](const Rgb& c) {
            ++all;
            const Hsv h = ToHsv(c);
            if (h.v < 0.5f || h.s < 0.1f) return;
            float d = std::fabs(h.h - want.h);
            if (std::min(d, 360.0f - d) <= degrees) ++near;
        });
        return all ? static_cast<double>(near) / all : 0.0;
    }

    Box Whole() const { return {0, 0, m_width, m_height}; }

private:
    template <typename Fn>
    void ForEach(const Box& box, Fn fn) const {
        for (int y = std::max(0, box.y0); y < std::min(m_height, box.y1); ++y)
            for (int x = std::max(0, box.x0); x < std::min(m_width, box.x1); ++x) fn(At(x, y));
    }

    int m_width = 0, m_height = 0;
    std::vector<unsigned char> m_pixels;
};

inline json ContentJson(const std::string& relative) {
    std::ifstream in(fs::path(SCREENS_CONTENT_DIR) / relative);
    return json::parse(in, nullptr, false);
}

inline Rgb ColourOf(const json& values, Rgb fallback) {
    if (!values.contains("color") || !values["color"].is_array()) return fallback;
    const auto& c = values["color"];
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
}

inline Rgb HexColour(const std::string& hex) {
    auto channel = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
    return {channel(0), channel(1), channel(2)};
}

// A layout part of a panel: its rectangle (shrunk to its inner part) and its colour.
struct Part {
    Box box;
    Rgb colour;
};

// `parents`: the sections of the objects it sits in, whose positions add up to its place.
inline Part PanelPart(const std::string& panelFile, const std::string& key, Rgb fallbackColour, float shrink = 0.6f,
               const std::vector<std::string>& parents = {}) {
    const json panel = ContentJson("ui/panels/" + panelFile);
    float x = 0.0f, y = 0.0f;
    for (const std::string& section : parents)
        if (panel.contains(section) && panel[section].contains("position")) {
            x += panel[section]["position"][0].get<float>();
            y += panel[section]["position"][1].get<float>();
        }
    const json& v = panel.at(key);
    const auto& size = v.at("size");
    if (v.contains("position")) {
        x += v["position"][0].get<float>();
        y += v["position"][1].get<float>();
    }
    return {FromLayout(x, y, size[0].get<float>(), size[1].get<float>(), shrink), ColourOf(v, fallbackColour)};
}

// The window's log reads as the run went: the start first, every stamp at or after the one
// before it.
inline void ExpectLinesInTimeOrder(const std::string& log) {
    std::istringstream in(log);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "an empty log";
    EXPECT_NE(line.find(" starting on "), std::string::npos) << log;
    double last = -1.0;
    do {
        const double stamp = std::stod(line);
        EXPECT_GE(stamp, last) << line << "\n" << log;
        last = stamp;
    } while (std::getline(in, line));
}

// A window run plays on the real clock: it is given the time the slowest screen takes on a
// loaded machine, short of the test's own limit, so a hung run is reported by the test.
inline constexpr std::chrono::seconds kWindowRunLimit{110};

// Plays `script` in a window on a fresh data folder; the script is expected to write
// `<name>.png` into the screens folder (written as SHOT in the script) and quit.
inline fs::path PlayToScreenshot(const std::string& name, std::string script, const std::vector<std::string>& extra = {}) {
    const fs::path screens = ZAFFLE_SCREENS_DIR;
    fs::create_directories(screens);
    const fs::path shot = screens / (name + ".png");
    fs::remove(shot);
    for (std::size_t at; (at = script.find("SHOT")) != std::string::npos;) script.replace(at, 4, shot.string());
    const fs::path scriptFile = screens / (name + ".script");
    std::ofstream(scriptFile) << script;

    e2e::DataDir dir;
    std::vector<std::string> args = {"--window", "540x960", "--data-dir", dir.Path(), "--script", scriptFile.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    e2e::RunOptions options;
    options.timeLimit = kWindowRunLimit;
    options.env = {{"DISPLAY", e2e::VirtualDisplay::Shared().Name()}};
    const e2e::RunResult run = e2e::RunZaffle(args, options);
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_TRUE(fs::exists(shot)) << run;
    ExpectLinesInTimeOrder(dir.Log());
    return shot;
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        const e2e::VirtualDisplay& display = e2e::VirtualDisplay::Shared();
        if (!display.Ready()) GTEST_SKIP() << display.Problem();
    }

    static Picture Load(const fs::path& path) {
        Picture picture(path);
        EXPECT_TRUE(picture.Loaded()) << path;
        if (picture.Loaded()) {
            EXPECT_EQ(picture.Width(), kWidth);
            EXPECT_EQ(picture.Height(), kHeight);
            // A blank or nearly blank frame: nothing was drawn, or only a clear colour.
            EXPECT_GE(picture.ColourCount(picture.Whole()), 6) << path;
        }
        return picture;
    }

    static void ExpectPart(const Picture& picture, const Part& part, const char* what, double minShare = 0.6,
                           float tolerance = 0.12f) {
        EXPECT_GE(picture.ShareNear(part.box, part.colour, tolerance), minShare)
            << what << " should show " << part.colour << " around (" << (part.box.x0 + part.box.x1) / 2 << ", "
            << (part.box.y0 + part.box.y1) / 2 << ")";
    }
};

}  // namespace screens
