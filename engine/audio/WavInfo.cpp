/*
 * Works out a WAV file's format and length from its first bytes. ReadWavInfo loads up to
 * kHeaderBytes and passes them on with the file's full size; ParseWavInfo walks the chunks from
 * offset 12, remembers the format chunk and answers at the data chunk, which has to come after it.
 * Each failure fills the error text and returns no value. A data chunk that starts beyond the
 * loaded bytes counts as absent.
 */
#include "engine/audio/WavInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace varno::engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// A header never needs more than this; the data chunk's size is read, not its samples.
constexpr std::size_t kHeaderBytes = 64 * 1024;

// Assembles little-endian bytes whatever the host's byte order. Like U16 and Tag it checks no
// bounds, so callers first make sure the bytes are there.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<WavInfo> ParseWavInfo(std::span<const std::uint8_t> bytes, std::uint64_t fileSize, std::string& error) {
    // Keeps the subtraction fileSize - body below from wrapping, since body never exceeds
    // bytes.size() inside the loop.
    if (fileSize < bytes.size()) fileSize = bytes.size();
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<WavInfo> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size()) {
                error = "the format chunk is cut short";
                return std::nullopt;
            }
            std::uint16_t tag = U16(bytes, body);
            // The extensible form holds the real sample format 24 bytes into the chunk. A chunk
            // too short for that keeps 0xFFFE and is refused below.
            if (tag == kFormatExtensible && size >= 40 && body + 26 <= bytes.size()) tag = U16(bytes, body + 24);
            if (tag != kFormatPcm && tag != kFormatFloat) {
                error = fmt::format("sample format {} is neither PCM nor float", tag);
                return std::nullopt;
            }
            WavInfo info;
            info.channels = U16(bytes, body + 2);
            info.sampleRate = static_cast<int>(U32(bytes, body + 4));
            info.bitsPerSample = U16(bytes, body + 14);
            // At least one channel and 8 bits also keep frameBytes from being zero. A rate beyond
            // the range of int turns negative in the cast and fails here too.
            if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 384000 ||
                info.bitsPerSample < 8 || info.bitsPerSample > 64 || info.bitsPerSample % 8 != 0) {
                error = fmt::format("implausible format: {} channels, {} Hz, {} bits", info.channels, info.sampleRate,
                                    info.bitsPerSample);
                return std::nullopt;
            }
            format = info;
        } else if (Tag(bytes, at, "data")) {
            if (!format) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            // Writers that stream leave the size open (0 or all ones): the data then runs to
            // the end of what is there. Only the header is read, so that end is unknown.
            if (size == 0 || size == 0xFFFFFFFFu) {
                error = "the data chunk has no size";
                return std::nullopt;
            }
            const std::uint64_t frameBytes = static_cast<std::uint64_t>(format->channels) * (format->bitsPerSample / 8);
            // With 16-bit stereo frameBytes is 4, so a size of 176400 gives 44100 frames, one
            // second at 44100 Hz. If only 88200 of those bytes exist, 22050 frames are counted.
            const std::uint64_t present = std::min<std::uint64_t>(size, fileSize - body);
            format->frames = present / frameBytes;
            return format;
        }
        // Chunks are padded to an even size.
        const std::size_t next = body + size + (size & 1u);
        // With a 32-bit std::size_t a huge chunk size can wrap around; stopping unless the
        // position moves forward keeps the loop finite.
        if (next <= at) break;
        at = next;
    }
    error = format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(kHeaderBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer puts the stream in a failed state, yet gcount still tells how
    // many bytes arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    return ParseWavInfo(bytes, sizeError ? bytes.size() : static_cast<std::uint64_t>(size), error);
}

}  // namespace varno::engine
