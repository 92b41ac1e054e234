#pragma once
// What the recording backend needs to know of a sound file without decoding it: its format
// and length, read from a RIFF/WAVE header (PCM or IEEE float samples, also in the
// extensible form). Anything else - another container, a truncated or lying header - is
// refused with the reason, never read past.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace varno::engine {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;  // samples per channel in the file's data chunk

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// `bytes` is the start of a file of `fileSize` bytes (at least as many); samples the header
// claims beyond the end of the file are not counted. `error` says why when the answer is none.
std::optional<WavInfo> ParseWavInfo(std::span<const std::uint8_t> bytes, std::uint64_t fileSize, std::string& error);
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string& error);

}  // namespace varno::engine
