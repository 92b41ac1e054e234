#pragma once
// Turns a catalogue entry into the asset object it describes: the work a load does when it
// completes. Kept apart from the store so the store only schedules, counts and caches.
#include "engine/assets/Catalog.h"
#include "engine/assets/ConfigAsset.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace varno::engine {

class TemplateRegistry;

// An asset made from an entry, with its run-time type.
struct LoadedAsset {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
    std::shared_ptr<ConfigAsset> config;  // set for configuration assets, for typed look-ups
};

// Why an entry's content cannot be made (missing file or template, unknown factory, bad values).
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws AssetLoadError with a reason that names the entry.
LoadedAsset LoadAsset(const CatalogEntry& entry, const std::filesystem::path& contentRoot,
                      const TemplateRegistry& templates);

}  // namespace varno::engine
