/*
 * Keeps one shared list of named start-up callbacks and runs those that have not run yet, in the
 * order they were added. A flag on each entry lets a later run pick up only the new ones.
 */
#include "core/loading/RuntimeInitialize.h"

#include "engine/debug/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace varno {
namespace {

struct Entry {
    std::string name;
    RuntimeInitialize::Callback callback;
    bool ran = false;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void RuntimeInitialize::Add(std::string name, Callback callback) {
    if (!callback || Contains(name)) return;
    Entries().push_back(Entry{std::move(name), std::move(callback)});
}

void RuntimeInitialize::Run() {
    // By index: a callback may add further callbacks, which then run in this pass too.
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (Entries()[i].ran) continue;
        // Marked before the call, so a callback that throws is not retried and one that calls
        // Run() is not entered again.
        Entries()[i].ran = true;
        // Copied out because a callback that adds another may reallocate the vector and move its
        // own entry while it runs.
        Callback callback = Entries()[i].callback;
        engine::SafeInvoke(fmt::format("Runtime initialisation '{}'", Entries()[i].name), callback);
    }
}

bool RuntimeInitialize::Contains(std::string_view name) {
    const auto& entries = Entries();
    return std::any_of(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
}

std::vector<std::string> RuntimeInitialize::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Entries()) names.push_back(entry.name);
    return names;
}

void RuntimeInitialize::Reset() { Entries().clear(); }

}  // namespace varno
