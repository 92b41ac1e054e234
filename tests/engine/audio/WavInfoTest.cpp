/*
 * Checks ParseWavInfo and ReadWavInfo against WAV bytes that ToneWav builds in memory. Good files
 * are checked for format, frame count and length. Damaged ones come from a table that pairs the
 * bytes with a phrase the error text must hold. The damage is done at fixed byte offsets into the
 * 44-byte header that ToneWav lays out, so a change to that layout means changing these offsets
 * too.
 */
#include "WavWriter.h"

#include "engine/audio/WavInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace audio_test {
namespace {

using namespace varno::engine;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The tone file with one edit made to it.
std::string Edited(std::function<void(std::string&)> edit) {
    std::string wav = ToneWav(0.5, 8000, 1);
    edit(wav);
    return wav;
}

// Overwrites four bytes in place, so the string keeps its length and the offsets behind it stay
// valid. The offset must lie within the string, or replace throws.
void SetU32(std::string& s, std::size_t at, std::uint32_t v) {
    std::string put;
    PutU32(put, v);
    s.replace(at, 4, put);
}

TEST(WavInfo, ReadsFormatAndLength) {
    std::string error;
    auto mono = ParseWavInfo(Bytes(ToneWav(0.5, 8000, 1)), 0, error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 8000);
    EXPECT_EQ(mono->bitsPerSample, 16);
    EXPECT_EQ(mono->frames, 4000u);
    EXPECT_DOUBLE_EQ(mono->Seconds(), 0.5);

    auto stereo = ParseWavInfo(Bytes(ToneWav(0.25, 22050, 2)), 0, error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels, 2);
    // 0.25 s at 22050 Hz is 5512.5 frames, which ToneWav rounds to a whole frame, so the length is
    // not exactly 0.25.
    EXPECT_NEAR(stereo->Seconds(), 0.25, 1e-4);
}

TEST(WavInfo, SkipsOtherChunksAndTheirPadding) {
    std::string wav = ToneWav(0.5, 8000, 1);
    // An odd-sized LIST chunk (padded to even) between the format and the data.
    std::string list = "LIST";
    PutU32(list, 3);
    list += "abc";
    list += '\0';
    // 36 is the end of the 12-byte RIFF header and the 24-byte format chunk. The new chunk states
    // 3 bytes but takes up 4, so a reader that skipped just 3 would look for "data" one byte
    // early.
    wav.insert(36, list);
    std::string error;
    auto info = ParseWavInfo(Bytes(wav), 0, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frames, 4000u);
}

TEST(WavInfo, CountsOnlyTheSamplesThatArePresent) {
    std::string wav = ToneWav(0.5, 8000, 1);
    wav.resize(44 + 2000);  // the header still claims 8000 bytes
    std::string error;
    auto info = ParseWavInfo(Bytes(wav), 0, error);
    ASSERT_TRUE(info) << error;
    // 2000 bytes of mono 16-bit samples are 1000 frames, not the 4000 the header claims.
    EXPECT_EQ(info->frames, 1000u);
}

struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

class WavInfoRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavInfoRefuses, WithTheReason) {
    std::string error;
    EXPECT_FALSE(ParseWavInfo(Bytes(GetParam().bytes), 0, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The edits hit single header fields: 16 is the size of the format chunk, 20 the format tag, 22
// the channel count, 34 the bits per sample and 40 the data size. Writing one byte is enough where
// the field's high byte is already zero. The closing lambda turns each case name into part of the
// test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, WavInfoRefuses,
    ::testing::Values(
        BadCase{"Empty", "", "not a RIFF"}, BadCase{"Text", "hello, this is no sound at all", "not a RIFF"},
        BadCase{"OggPage", "OggS\0\0\0\0\0\0\0\0\0\0\0\0", "not a RIFF"},
        BadCase{"HeaderOnly", ToneWav(0.1).substr(0, 12), "no format chunk"},
        BadCase{"FormatCutShort", ToneWav(0.1).substr(0, 30), "cut short"},
        BadCase{"Compressed", Edited([](std::string& s) { s[20] = 2; }), "neither PCM nor float"},
        BadCase{"NoChannels", Edited([](std::string& s) { s[22] = 0; }), "implausible"},
        BadCase{"OddBits", Edited([](std::string& s) { s[34] = 12; }), "implausible"},
        BadCase{"DataFirst", Edited([](std::string& s) { std::memcpy(&s[12], "junk", 4); }), "before the format chunk"},
        BadCase{"NoData", ToneWav(0.1).substr(0, 36), "no data chunk"},
        BadCase{"StreamedSize", Edited([](std::string& s) { SetU32(s, 40, 0xFFFFFFFFu); }), "no size"},
        BadCase{"FormatRunsPastTheEnd", Edited([](std::string& s) { SetU32(s, 16, 0xFFFFFFF0u); }), "no data chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavInfo, ReadsAFileAndSaysWhenThereIsNone) {
    SoundFolder folder;
    std::string error;
    auto info = ReadWavInfo(folder.Write("tone.wav", ToneWav(1.0)), error);
    ASSERT_TRUE(info) << error;
    EXPECT_DOUBLE_EQ(info->Seconds(), 1.0);
    EXPECT_FALSE(ReadWavInfo(folder.root / "missing.wav", error));
    EXPECT_EQ(error, "cannot be opened");
}

}  // namespace
}  // namespace audio_test
