/*
 * Builds WAV bytes in a string and gives tests a temporary folder to put them in. ToneWav makes
 * the samples first, because two header fields need their total size, and then puts the header in
 * front of them. SoundFolder owns its directory for as long as the object lives.
 */
#pragma once
// Sound files for tests: a sine tone as a 16-bit PCM WAV, written into a throwaway folder.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace audio_test {

// Appends the low byte first, as RIFF wants, whatever the byte order of the machine: 8000 (0x1F40)
// becomes 40 1F 00 00.
inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A RIFF/WAVE file of `seconds` of a 440 Hz tone.
inline std::string ToneWav(double seconds, int rate = 8000, int channels = 1, float amplitude = 0.5f) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    std::string data;
    for (std::uint32_t f = 0; f < frames; ++f) {
        // An amplitude above 1 would leave the 16-bit range, so callers keep it between 0 and 1.
        const auto sample =
            static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * f / rate)));
        for (int c = 0; c < channels; ++c) PutU16(data, static_cast<std::uint16_t>(sample));
    }
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 36 more header bytes plus the samples.
    PutU32(out, static_cast<std::uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

class SoundFolder {
public:
    SoundFolder() {
        std::random_device device;
        // The random number keeps test runs that happen at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("varno-audio-" + std::to_string(device()));
        std::filesystem::create_directories(root);
    }
    ~SoundFolder() {
        std::error_code error;
        // The overload with an error code reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(root, error);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path root;
};

}  // namespace audio_test
