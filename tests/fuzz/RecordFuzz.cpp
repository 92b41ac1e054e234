// A stored record of one data model (FUZZ_RECORD_HEADER, FUZZ_RECORD_MODEL): whatever text
// the store holds, loading either takes it or reports it and keeps it aside; and a record
// that was taken is written so that it reads back to the same text, so a save never turns
// the player's data into something the next start cannot read.
#include FUZZ_RECORD_HEADER

#include "core/storage/Storage.h"
#include "engine/debug/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        varno::engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    varno::engine::Engine engine;  // data models may reach the running engine's facilities
    varno::engine::PreferenceStore store;  // in memory
    varno::Storage storage(store);
    const std::string key(FUZZ_RECORD_MODEL::FullName);
    store.SetString(key, std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_RECORD_MODEL model;
    if (!storage.Load(model, key)) return 0;
    if (!storage.Save(model, key)) __builtin_trap();
    const std::string written = store.GetString(key);
    FUZZ_RECORD_MODEL again;
    if (!storage.Load(again, key)) __builtin_trap();  // what we write we must read
    if (!storage.Save(again, key) || store.GetString(key) != written) __builtin_trap();
    return 0;
}
