// A stored record read straight from its JSON (FUZZ_JSON_HEADER, FUZZ_JSON_RECORD): whatever
// text the store holds, reading either takes it or throws, and a record that was taken is
// written so that it reads back to the same text.
#include FUZZ_JSON_HEADER

#include "engine/debug/Log.h"
#include "engine/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        varno::engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const auto json = varno::engine::Json::parse(reinterpret_cast<const char*>(data),
                                            reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (json.is_discarded()) return 0;
    FUZZ_JSON_RECORD record;
    try {
        record.FromJson(json);
    } catch (const std::exception&) {
        return 0;  // refused: the caller reports it and keeps the text aside
    }
    varno::engine::Json written;
    record.ToJson(written);
    FUZZ_JSON_RECORD again;
    try {
        again.FromJson(written);
    } catch (const std::exception&) {
        __builtin_trap();  // what we write we must read
    }
    varno::engine::Json rewritten;
    again.ToJson(rewritten);
    if (rewritten.dump() != written.dump()) __builtin_trap();
    return 0;
}
