/*
 * Checks and escapes text by walking it one UTF-8 sequence at a time. SequenceLength decides how
 * far each step goes, and 0 from it marks a bad byte, which the callers reject or escape on its
 * own.
 */
#include "engine/debug/TextExcerpt.h"

#include <fmt/format.h>

namespace varno::engine {
namespace {

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when the byte there
// does not start one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing past U+10FFFF
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    // Tested before the later bytes are read; a sequence cut off by the end of the text is
    // invalid.
    if (at + length > text.size()) return 0;
    // The narrowed range rejects overlong forms: in E0 80 80 the second byte is below 0xA0.
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

void AppendByte(std::string& out, unsigned char byte) { out += fmt::format("\\x{:02x}", byte); }

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string EscapeInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        if (n == 0) {
            // Moves on by one byte only, so valid text right after a bad sequence survives: E2 82
            // 41 becomes \xe2\x82A.
            AppendByte(out, static_cast<unsigned char>(text[i++]));
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string Excerpt(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    // The limit counts characters of the input, not of the output. With a limit of 2, two line
    // breaks and an "x" give \n\n... although the escapes are longer.
    for (; i < text.size() && chars < maxChars; ++chars) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t n = SequenceLength(text, i);
        if (n == 0) AppendByte(out, byte), n = 1;
        else if (byte == '\n') out += "\\n";
        else if (byte == '\r') out += "\\r";
        else if (byte == '\t') out += "\\t";
        else if (byte < 0x20 || byte == 0x7f) AppendByte(out, byte);
        else out.append(text.substr(i, n));
        i += n;
    }
    // Input is left over only when the limit stopped the loop, so text of exactly maxChars
    // characters gets no dots.
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace varno::engine
