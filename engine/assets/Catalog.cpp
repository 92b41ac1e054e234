/*
 * Turns catalogue JSON into a list of checked entries and answers lookups over it. Reading narrows
 * step by step: file to text, text to JSON, then each entry through a check of its members' kinds,
 * a parse of its type, and Add, which applies the rules that depend on the entries already
 * accepted. An entry that fails is reported and skipped, so of two entries sharing a guid or
 * address the earlier one stays. Lookups scan the list in order and return pointers into it.
 */
#include "engine/assets/Catalog.h"

#include "engine/assets/AssetGuid.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace varno::engine {
namespace {

// A missing member and one that is not text both read as empty, so this can also be used to name
// an entry in an issue before its members' kinds are known to be right.
std::string TextMember(const Json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The rule a member of the wrong kind breaks, or "".
std::string CheckMemberKinds(const Json& json) {
    // A JSON null is not text, so "file": null is refused, while leaving "file" out passes here.
    for (const char* key : {"guid", "address", "type", "template", "factory", "file"}) {
        auto it = json.find(key);
        if (it != json.end() && !it->is_string())
            return fmt::format("\"{}\" must be text, not {}", key, JsonKindName(*it));
    }
    if (auto it = json.find("labels"); it != json.end()) {
        if (!it->is_array()) return fmt::format("\"labels\" must be a list of texts, not {}", JsonKindName(*it));
        for (const auto& label : *it)
            if (!label.is_string() || label.get<std::string>().empty()) return "\"labels\" must hold non-empty texts";
    }
    // Null is accepted here, unlike for the members above, and leaves the entry's values null as
    // if the member were absent.
    if (auto it = json.find("values"); it != json.end() && !it->is_object() && !it->is_null())
        return fmt::format("\"values\" must be an object, not {}", JsonKindName(*it));
    return {};
}

}  // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
    for (const auto& l : labels)
        if (l == label) return true;
    return false;
}

std::string CatalogIssue::ToString() const {
    return fmt::format("Catalogue entry {} (guid '{}', address '{}'): {}", index, guid, address, message);
}

bool IsSafeContentPath(std::string_view relative) {
    if (relative.empty()) return false;
    std::filesystem::path path{std::string(relative)};
    // Joining a rooted path to a folder would replace some or all of that folder, so each form of
    // root is refused, including a drive name without a slash on Windows.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole path components: "a..b/c.json" passes, while "levels/../x.json" is refused
    // even though it would resolve inside the folder.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::string Catalog::Check(const CatalogEntry& entry) const {
    if (entry.guid.empty()) return "it has no guid";
    if (!IsValidAssetGuid(entry.guid)) return fmt::format("guid '{}' is not 32 hexadecimal digits", entry.guid);
    if (entry.address.empty()) return "it has no address";
    // An empty file is let through because IsSafeContentPath refuses empty text; whether the entry
    // may go without a file depends on its kind, decided below.
    if (!entry.file.empty() && !IsSafeContentPath(entry.file))
        return fmt::format("file '{}' must be a path inside the content folder", entry.file);
    switch (entry.kind) {
        case AssetKind::ObjectTemplate:
            if (entry.templateName.empty()) return "an object template needs a \"template\" name";
            break;
        case AssetKind::ConfigAsset:
            if (entry.factory.empty()) return "a configuration asset needs a \"factory\" type name";
            break;
        case AssetKind::TextAsset:
        case AssetKind::AudioClip:
        case AssetKind::Sprite:
        case AssetKind::SpriteAtlas:
        case AssetKind::Shader:
            if (entry.file.empty()) return fmt::format("a {} needs a \"file\"", engine::ToString(entry.kind));
            break;
    }
    // Stored guids are already normalized, so the candidate must be too, or the same guid written
    // in another case would pass as new. Addresses are compared exactly as written.
    std::string guid = NormalizeAssetGuid(entry.guid);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].guid == guid)
            return fmt::format("duplicate guid, already used by '{}'", m_entries[i].address);
        if (m_entries[i].address == entry.address)
            return fmt::format("duplicate address, already used by guid '{}'", m_entries[i].guid);
    }
    return {};
}

bool Catalog::Add(CatalogEntry entry, CatalogIssue* issue) {
    std::string problem = Check(entry);
    if (!problem.empty()) {
        // The entry is still as written here, so the issue shows the author's own guid. The index
        // is the position the entry would have taken in this catalogue, which FromJson replaces
        // with the position in its list.
        if (issue) *issue = CatalogIssue{m_entries.size(), entry.guid, entry.address, std::move(problem)};
        return false;
    }
    entry.guid = NormalizeAssetGuid(entry.guid);
    m_entries.push_back(std::move(entry));
    return true;
}

Catalog Catalog::FromJson(const Json& json, std::vector<CatalogIssue>* issues) {
    Catalog catalog;
    auto report = [issues](CatalogIssue issue) {
        if (issues) issues->push_back(std::move(issue));
    };
    if (!json.is_object()) {
        report({0, "", "", fmt::format("the catalogue must be an object, not {}", JsonKindName(json))});
        return catalog;
    }
    auto list = json.find("entries");
    if (list == json.end()) return catalog;
    if (!list->is_array()) {
        report({0, "", "", fmt::format("\"entries\" must be a list, not {}", JsonKindName(*list))});
        return catalog;
    }
    for (std::size_t index = 0; index < list->size(); ++index) {
        const Json& item = (*list)[index];
        if (!item.is_object()) {
            report({index, "", "", fmt::format("an entry must be an object, not {}", JsonKindName(item))});
            continue;
        }
        // Filled in before the entry is judged, so the reports for a wrong member kind or type can
        // name it. An empty message means that the kinds are right.
        CatalogIssue issue{index, TextMember(item, "guid"), TextMember(item, "address"), CheckMemberKinds(item)};
        if (!issue.message.empty()) {
            report(std::move(issue));
            continue;
        }
        CatalogEntry entry;
        entry.guid = issue.guid;
        entry.address = issue.address;
        std::string type = TextMember(item, "type");
        std::optional<AssetKind> kind = TryParseAssetKind(type);
        if (!kind) {
            issue.message = type.empty() ? "it has no type" : fmt::format("unknown type '{}'", type);
            report(std::move(issue));
            continue;
        }
        entry.kind = *kind;
        // The conversion relies on CheckMemberKinds having accepted "labels" as a list of
        // non-empty texts.
        if (auto labels = item.find("labels"); labels != item.end())
            for (const auto& label : *labels) entry.labels.push_back(label.get<std::string>());
        entry.templateName = TextMember(item, "template");
        // Has to come before Add, whose check refuses an object template without a template name.
        // An entry passed straight to Add gets no such default.
        if (entry.kind == AssetKind::ObjectTemplate && entry.templateName.empty()) entry.templateName = entry.address;
        entry.factory = TextMember(item, "factory");
        entry.file = TextMember(item, "file");
        if (auto values = item.find("values"); values != item.end()) entry.values = *values;
        CatalogIssue added;
        if (!catalog.Add(std::move(entry), &added)) {
            // Skipped entries make the two positions drift apart: if entry 1 of the list was
            // dropped and entry 2 is a duplicate, Add reports index 1, the catalogue's size, and
            // this restores 2.
            added.index = index;
            report(std::move(added));
        }
    }
    return catalog;
}

Catalog Catalog::FromText(std::string_view text, std::vector<CatalogIssue>* issues) {
    try {
        return FromJson(ParseJson(text), issues);
    } catch (const std::exception& e) {
        if (issues) issues->push_back({0, "", "", fmt::format("the catalogue does not parse: {}", e.what())});
        return Catalog();
    }
}

Catalog Catalog::FromFile(const std::filesystem::path& file, std::vector<CatalogIssue>* issues) {
    // Binary mode hands the bytes to the parser without the newline translation some platforms
    // apply to text.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (issues) issues->push_back({0, "", "", fmt::format("the catalogue {} cannot be opened", file.string())});
        return Catalog();
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), issues);
}

// Accepts the guid in any form that normalizes to the stored one; text that is not a guid finds
// nothing. The pointer refers into the entry list, so a later Add can invalidate it by making the
// vector reallocate.
const CatalogEntry* Catalog::FindByGuid(std::string_view guid) const {
    if (!IsValidAssetGuid(guid)) return nullptr;
    std::string normalized = NormalizeAssetGuid(guid);
    for (const auto& entry : m_entries)
        if (entry.guid == normalized) return &entry;
    return nullptr;
}

const CatalogEntry* Catalog::FindByAddress(std::string_view address) const {
    for (const auto& entry : m_entries)
        if (entry.address == address) return &entry;
    return nullptr;
}

const CatalogEntry* Catalog::Find(std::string_view key) const {
    // The guid wins: an address that looks like another entry's guid finds that other entry. A key
    // shaped like a guid but unknown as one is still tried as an address.
    if (const CatalogEntry* byGuid = FindByGuid(key)) return byGuid;
    return FindByAddress(key);
}

std::vector<const CatalogEntry*> Catalog::WithLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> found;
    for (const auto& entry : m_entries)
        if (entry.HasLabel(label)) found.push_back(&entry);
    return found;
}

}  // namespace varno::engine
