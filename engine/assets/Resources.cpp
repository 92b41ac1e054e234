/*
 * Finds configuration assets by name and shares one instance of each between callers. Load tries
 * the entries held in the process-wide State first, running a registered maker if its asset is not
 * made yet, and only then parses a JSON file and stores what came of it. Registering, unloading
 * and resetting edit that same map, so they decide what the next Load sees. Nothing here locks.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/json/JsonTypeRegistry.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <typeinfo>

namespace varno::engine {
namespace {

struct Entry {
    std::shared_ptr<ConfigAsset> asset;  // set once made
    Resources::Maker maker;              // code registrations made on first load
};

struct State {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    std::optional<std::filesystem::path> contentRoot;
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path ContentRoot() {
    const State& state = GetState();
    return state.contentRoot ? *state.contentRoot : ContentDirectory();
}

// A readable resource name never leaves the resources folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

std::shared_ptr<ConfigAsset> LoadFromContent(std::string_view name) {
    if (!IsPlainName(name)) return nullptr;
    std::filesystem::path file = Resources::ContentFile(name);
    std::error_code error;
    // A missing file is an ordinary answer and is not logged; problems from here on throw and are
    // logged once in the catch below.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ConfigAssetError("the file cannot be opened");
        std::stringstream text;
        text << in.rdbuf();
        Json json = ParseJson(text.str());
        if (!json.is_object()) throw ConfigAssetError("it holds " + std::string(JsonKindName(json)) + ", not an object");
        auto type = json.find("$type");
        if (type == json.end() || !type->is_string()) throw ConfigAssetError("it has no \"$type\" text");
        // The factory gets the whole object, "$type" included.
        return ConfigAssetFactory::Global().Create(type->get<std::string>(), std::string(name), json);
    } catch (const std::exception& e) {
        Log::Error("Resource '{}' in {} cannot be loaded: {}", name, file.string(), e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<ConfigAsset> Resources::Load(std::string_view name) {
    State& state = GetState();
    auto it = state.entries.find(name);
    if (it != state.entries.end()) {
        Entry& entry = it->second;
        if (!entry.asset && entry.maker) {
            // Runs a copy, because a maker that replaces or unloads its own entry would otherwise
            // destroy the function while it is running.
            Maker maker = entry.maker;
            std::shared_ptr<ConfigAsset> made;
            try {
                made = maker();
            } catch (const std::exception& e) {
                Log::Error("Resource '{}' cannot be made: {}", name, e.what());
                // The entry keeps its maker, so the next Load tries again.
                return nullptr;
            }
            // The maker may have registered or unloaded resources: look the entry up again.
            it = state.entries.find(name);
            // With the entry gone, the caller still gets the asset but it is not kept. A null
            // result is not stored either, so the maker runs again next time.
            if (it == state.entries.end() || !made) return made;
            if (made->Name().empty()) made->SetName(std::string(name));
            it->second.asset = made;
        }
        // A name registered with a null asset and no maker ends here with nullptr: the entry hides
        // any content file of that name, and Exists answers false for it too.
        return it->second.asset;
    }
    std::shared_ptr<ConfigAsset> asset = LoadFromContent(name);
    // Only success is stored. A missing or broken file is looked at again on every Load, so one
    // added later is found.
    if (asset) state.entries[std::string(name)].asset = asset;
    return asset;
}

void Resources::Register(std::string name, std::shared_ptr<ConfigAsset> asset) {
    // Must come before the move below, which empties `name`. An asset that already has a name
    // keeps it.
    if (asset && asset->Name().empty()) asset->SetName(name);
    GetState().entries.insert_or_assign(std::move(name), Entry{std::move(asset), nullptr});
}

void Resources::Register(std::string name, Maker maker) {
    GetState().entries.insert_or_assign(std::move(name), Entry{nullptr, std::move(maker)});
}

bool Resources::Exists(std::string_view name) {
    const State& state = GetState();
    auto it = state.entries.find(name);
    if (it != state.entries.end()) return it->second.asset || it->second.maker;
    if (!IsPlainName(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(ContentFile(name), error);
}

bool Resources::Unload(std::string_view name) {
    State& state = GetState();
    auto it = state.entries.find(name);
    if (it == state.entries.end()) return false;
    // Drops the map's reference only; callers holding the asset keep it alive. A code registration
    // goes together with its maker.
    state.entries.erase(it);
    return true;
}

void Resources::Reset() {
    State& state = GetState();
    state.entries.clear();
    state.contentRoot.reset();
}

// Assets already loaded stay as they are; only later file lookups use the new root.
void Resources::SetContentRoot(std::optional<std::filesystem::path> root) { GetState().contentRoot = std::move(root); }

std::filesystem::path Resources::ContentFile(std::string_view name) {
    // The extension is appended to the text, so a dot in the name survives: "Menu.v2" becomes
    // "Menu.v2.json".
    return ContentRoot() / "resources" / (std::string(name) + ".json");
}

void Resources::ReportWrongType(std::string_view name, const ConfigAsset& asset, const std::type_info& wanted) {
    // typeid on the reference gives the asset's real class, not ConfigAsset.
    Log::Warning("Resource '{}' is a {}, not a {}", name, DescribeType(typeid(asset)), DescribeType(wanted));
}

}  // namespace varno::engine
