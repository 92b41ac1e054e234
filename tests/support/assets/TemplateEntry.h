#pragma once
// The catalogue entry of an object template, as tests put panels and levels in a catalogue.
#include "engine/assets/Catalog.h"

#include <string>

namespace varno::testing {

// `file`: the template's values in the content folder; none for a template built from code alone.
inline engine::CatalogEntry TemplateEntry(std::string guid, std::string address, std::string templateName,
                                          std::string file = {}) {
    engine::CatalogEntry entry;
    entry.guid = std::move(guid);
    entry.address = std::move(address);
    entry.kind = engine::AssetKind::ObjectTemplate;
    entry.templateName = std::move(templateName);
    entry.file = std::move(file);
    return entry;
}

}  // namespace varno::testing
