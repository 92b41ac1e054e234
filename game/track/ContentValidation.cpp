/*
 * Walks the level order down to each sublevel's slots and gathers what is wrong as readable
 * messages. Each sublevel id is resolved to an asset reference and then to a catalogue entry, and
 * entries built from the sublevel template have their merged values checked in detail. Problems
 * are collected first and then logged and reported together, so one pass shows them for all levels
 * instead of stopping at the first.
 */
#include "game/track/ContentValidation.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/ContentFailure.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/json/Json.h"
#include "game/track/LevelPlatforms.h"
#include "game/track/SublevelTemplate.h"
#include "game/track/TypePlatform.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

namespace zaffle {

namespace {

using varno::engine::Json;

// The sublevel's template values as the asset store lays them: the file, then "values".
Json SublevelValues(const varno::engine::CatalogEntry& entry, std::string& error) {
    // Starts as an empty object, so an entry without a file still has something to merge its own
    // values into.
    Json values = Json::object();
    if (!entry.file.empty()) {
        std::ifstream in(varno::engine::ContentPath(entry.file));
        if (!in) {
            error = fmt::format("its file '{}' cannot be read", entry.file);
            return values;
        }
        try {
            values = Json::parse(in);
        } catch (const std::exception& e) {
            error = fmt::format("its file '{}' is not JSON: {}", entry.file, e.what());
            return values;
        }
    }
    // A merge patch lets the entry override the file key by key: nested objects merge, lists are
    // replaced whole, and a null removes the key. A file's m_speed of 2 patched with 3 is checked
    // as 3, and patched with null it counts as absent.
    if (entry.values.is_object()) values.merge_patch(entry.values);
    return values;
}

void CheckSublevel(const std::string& id, const varno::engine::CatalogEntry& entry, std::vector<std::string>& problems) {
    auto report = [&](const std::string& what) {
        problems.push_back(fmt::format("Sublevel '{}' (asset '{}'): {}", id, entry.address, what));
    };
    std::string error;
    const Json values = SublevelValues(entry, error);
    // Without readable values the checks below would only report consequences of this one error.
    if (!error.empty()) return report(error);

    // An absent key means the default platform lists; only a value that is present and not a
    // string is a problem.
    const Json platformsValue = values.value("m_levelPlatforms", Json(LevelPlatforms::ResourceName));
    if (!platformsValue.is_string())
        return report(fmt::format("m_levelPlatforms is {}, not the name of platform lists", platformsValue.dump()));
    const std::string platformsName = platformsValue.get<std::string>();
    auto platforms = varno::engine::Resources::Load<LevelPlatforms>(platformsName);
    const Json slots = values.value("m_numberPlatforms", Json::array());
    if (!slots.is_array()) report("m_numberPlatforms is not a list");
    else if (slots.empty()) report("it has no platform slots");
    int index = 0;
    // A value that is not a list is swapped for an empty one, so the loop does nothing and the
    // checks after it still run.
    for (const auto& slot : slots.is_array() ? slots : Json::array()) {
        auto kind = ReadTypePlatform(slot);
        // The kind is tested first because the list lookup below needs a defined one. Slots are
        // numbered from 0, so the third slot in the content is reported as slot 2.
        if (!kind || !IsDefined(*kind)) {
            report(fmt::format("slot {} has the platform kind {}, none of Positive, Negative, Empty", index, slot.dump()));
        } else if (!platforms) {
            report(fmt::format("its platform lists '{}' do not exist", platformsName));
            // Missing lists affect every slot alike, so they are reported once and the remaining
            // slots are skipped.
            break;
        } else if (platforms->ForKind(*kind).empty()) {
            report(fmt::format("slot {} is {} but '{}' has no {} platform", index, ToString(*kind), platformsName,
                               ToString(*kind)));
        }
        ++index;
    }
    // An absent key reads as an empty list and is therefore reported too.
    const Json persons = values.value("m_personAssetReferences", Json::array());
    if (!persons.is_array() || persons.empty()) report("the finish has no persons");
    // The stick moves along the track at this speed: at 0 or below it never reaches the finish.
    if (const auto speed = values.find("m_speed"); speed != values.end()) {
        // The type is tested before get, which would throw on a string, and finiteness separately,
        // because NaN compared with 0 is false and would slip through. An absent m_speed is
        // accepted.
        if (!speed->is_number() || !std::isfinite(speed->get<double>()) || speed->get<double>() <= 0)
            report(fmt::format("m_speed is {}, not a speed above 0", speed->dump()));
    }
    const Json control = values.value("m_controlTypeEnum", Json("Sharp"));
    // The comparison is exact, so "sharp" is reported, as is a value that is not a string.
    if (control != "Sharp" && control != "Smooth")
        report(fmt::format("m_controlTypeEnum is {}, neither Sharp nor Smooth", control.dump()));
}

}  // namespace

std::vector<std::string> ValidateGameplayContent(const varno::LevelsConfig& levels,
                                                 const varno::LevelsConfigAddressable& addressable,
                                                 const varno::engine::Catalog& catalog) {
    std::vector<std::string> problems;
    std::set<std::string> checked;
    for (const auto& level : levels.Levels) {
        if (level.SubLevels.empty()) problems.push_back(fmt::format("Level '{}' has no sublevels", level.LevelId));
        for (const std::string& id : level.SubLevels) {
            // A sublevel used by several levels is checked once, so its problems appear once, and
            // an id that cannot be resolved is reported under the first level that names it.
            if (!checked.insert(id).second) continue;
            varno::engine::AssetReference reference;
            try {
                // An id missing from the resource map arrives as an out_of_range exception; it is
                // turned into a problem so that the remaining ids are still checked.
                reference = addressable.GetLevel(id);
            } catch (const std::out_of_range&) {
                problems.push_back(fmt::format("Level '{}': unknown sublevel id '{}'", level.LevelId, id));
                continue;
            }
            const auto* entry = catalog.FindByGuid(reference.AssetGUID());
            if (!entry) {
                problems.push_back(fmt::format("Level '{}': sublevel '{}' names asset {} that the catalogue does not hold",
                                               level.LevelId, id, reference.ToString()));
                continue;
            }
            // Entries built from another template need only exist, since the value checks apply to
            // the sublevel template's keys.
            if (entry->templateName == kSublevelTemplate) CheckSublevel(id, *entry, problems);
        }
    }
    // Each problem goes both to the log and to the content failure report; an empty list does
    // neither.
    for (const auto& problem : problems) {
        varno::engine::Log::Error("Gameplay content: {}", problem);
        varno::engine::ContentFailure::ReportCurrent("Gameplay content: " + problem);
    }
    return problems;
}

std::vector<std::string> ValidateGameplayContent() {
    auto levels = varno::engine::Resources::Load<varno::LevelsConfig>("LevelsConfig");
    auto addressable = varno::engine::Resources::Load<varno::LevelsConfigAddressable>("LevelsConfigAddressable");
    // Both are needed, one for the order of the levels and one to resolve their ids, so if either
    // is missing the result is this single problem.
    if (!levels || !addressable) {
        std::string problem = "the resources LevelsConfig and LevelsConfigAddressable are needed to check the levels";
        varno::engine::Log::Error("Gameplay content: {}", problem);
        varno::engine::ContentFailure::ReportCurrent("Gameplay content: " + problem);
        return {problem};
    }
    // Uses the current asset store's catalogue, so the store must be set up before this is called.
    return ValidateGameplayContent(*levels, *addressable, varno::engine::AssetStore::Current().GetCatalog());
}

}  // namespace zaffle
