// Play scripts: any text parses or is refused with a ScriptError, and an error line stays
// one short line.
#include "apps/zaffle/play/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& command : zaffle::play::ParseScript(text)) {
            if (command.seconds < 0 || command.seconds > zaffle::play::kMaxScriptSeconds) __builtin_trap();
            if (command.frames < 0 || command.frames > zaffle::play::kMaxScriptFrames) __builtin_trap();
        }
    } catch (const zaffle::play::ScriptError& e) {
        const std::string message = e.what();
        if (message.size() > 400 || message.find('\n') != std::string::npos) __builtin_trap();
    }
    return 0;
}
