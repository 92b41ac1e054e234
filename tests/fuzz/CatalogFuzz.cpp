// The asset catalogue (catalog.json and catalog.d/*.json): any text gives a catalogue of the
// entries that are sound and one issue line for each that is not; the entries found by guid
// and address are the ones it holds.
#include "engine/assets/Catalog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varno::engine;
    std::vector<CatalogIssue> issues;
    const Catalog catalog = Catalog::FromText(std::string_view(reinterpret_cast<const char*>(data), size), &issues);
    for (const auto& issue : issues) issue.ToString();
    Catalog merged;
    for (const auto& entry : catalog.Entries()) {
        if (catalog.FindByGuid(entry.guid) == nullptr) __builtin_trap();
        CatalogIssue clash;
        if (!merged.Add(entry, &clash)) __builtin_trap();  // a catalogue never holds a clash
    }
    return 0;
}
