#pragma once
// The catalogue of addressable assets (content/catalog.json, plus the parts of the content
// that keep their own entries in content/catalog.d/*.json, merged by the asset store):
//
//   { "entries": [
//       { "guid": "5f0c3a9e4b1d4e0f9a7c2b6d8e1f3a50", "address": "LoadingPanel",
//         "labels": ["Preload"], "type": "ObjectTemplate", "template": "LoadingPanel" },
//       { "guid": "...", "address": "Levels/Level01", "type": "TextAsset", "file": "levels/level01.json" },
//       { "guid": "...", "address": "GameCoreConfig", "type": "ConfigAsset", "factory": "GameCoreConfig",
//         "file": "configs/game_core.json", "values": { "m_levelsCount": 12 } } ] }
//
// Every entry has a GUID (32 hex digits, unique), an address (unique), labels, a type and
// where its content comes from:
//   ObjectTemplate  "template": registered template name (default: the address); optional
//                   "file" and "values" are laid over the template's own values.
//   TextAsset       "file": the text.
//   AudioClip       "file": the sound.
//   Sprite          "file": the image; optional "values": { "rect": [x, y, w, h], "pivot": [x, y] }.
//   SpriteAtlas     "file": { "texture": "icons.png", "sprites": [ { "name": "coin", "rect": [...] } ] }.
//   ConfigAsset     "factory": ConfigAssetFactory type name; "file" and/or "values" hold its values.
//   Shader          "file": the fragment stage; optional "values": { "vertex": "<path>" }, the
//                   vertex stage (else the renderer's own for what is drawn). Materials name
//                   the shader by its address.
// Files are relative to the content root and stay inside it. Unknown members are ignored.
//
// Reading never throws for bad content: an entry that breaks a rule is left out and reported
// as an issue naming the entry; the others are kept.
#include "engine/assets/AssetKind.h"
#include "engine/json/Json.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

struct CatalogEntry {
    std::string guid;  // lower case
    std::string address;
    std::vector<std::string> labels;
    AssetKind kind = AssetKind::TextAsset;
    std::string templateName;  // ObjectTemplate
    std::string factory;       // ConfigAsset
    std::string file;          // relative to the content root; may be empty
    Json values;               // null when none

    bool HasLabel(std::string_view label) const;
};

struct CatalogIssue {
    std::size_t index = 0;  // position in "entries"
    std::string guid;       // as written, may be empty
    std::string address;    // as written, may be empty
    std::string message;

    // "Catalogue entry 3 (guid '…', address '…'): <message>"
    std::string ToString() const;
};

class Catalog {
public:
    Catalog() = default;
    // Checks each entry against the rules above; broken ones go to `issues` (when given).
    static Catalog FromJson(const Json& json, std::vector<CatalogIssue>* issues = nullptr);
    // As FromJson; text that does not parse gives an empty catalogue and one issue.
    static Catalog FromText(std::string_view text, std::vector<CatalogIssue>* issues = nullptr);
    // A missing or unreadable file gives an empty catalogue and one issue.
    static Catalog FromFile(const std::filesystem::path& file, std::vector<CatalogIssue>* issues = nullptr);

    // Adds one entry, checked as when reading; returns false (and the issue) when it breaks a rule.
    bool Add(CatalogEntry entry, CatalogIssue* issue = nullptr);

    const std::vector<CatalogEntry>& Entries() const { return m_entries; }
    std::size_t Size() const { return m_entries.size(); }
    const CatalogEntry* FindByGuid(std::string_view guid) const;
    const CatalogEntry* FindByAddress(std::string_view address) const;
    // A GUID when the key is one and it is known, else an address.
    const CatalogEntry* Find(std::string_view key) const;
    // Entries that carry the label, in catalogue order.
    std::vector<const CatalogEntry*> WithLabel(std::string_view label) const;

private:
    // The rule the entry breaks against this catalogue, or "".
    std::string Check(const CatalogEntry& entry) const;

    std::vector<CatalogEntry> m_entries;
};

// Whether a relative content path stays inside the content root.
bool IsSafeContentPath(std::string_view relative);

}  // namespace varno::engine
