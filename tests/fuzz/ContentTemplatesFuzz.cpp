// Content files that hold an object template's values (FUZZ_CONTENT_FOLDER: panel layouts,
// levels): any JSON object is built by every template of the catalogue that reads files of
// that folder, as the asset store builds a loaded file, and each object built is destroyed.
// A builder may refuse values with an exception; it must not read out of bounds, overflow or
// spin. The level checks of start-up read the same values.
#include "apps/zaffle/GameStartup.h"
#include "core/loading/RuntimeInitialize.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Catalog.h"
#include "engine/debug/Log.h"
#include "engine/json/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/track/ContentValidation.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace varno::engine;

struct World {
    Engine engine;
    std::vector<const ObjectTemplate*> templates;
    World() {
        Log::SetStderrEnabled(false);
        zaffle::app::ProgramInstaller::RegisterRuntimeInitialize();
        varno::RuntimeInitialize::Run();
        std::set<std::string> seen;
        auto& registry = engine.Get<TemplateRegistry>();
        for (const auto& entry : engine.Get<AssetStore>().GetCatalog().Entries()) {
            if (entry.file.rfind(FUZZ_CONTENT_FOLDER, 0) != 0 || !seen.insert(entry.templateName).second) continue;
            if (const auto* found = registry.Find(entry.templateName)) templates.push_back(found);
        }
        if (templates.empty()) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the process ends with it, and no exit-time order of statics applies.
    static World& world = *new World;
    Json values;
    try {
        values = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const JsonError&) {
        return 0;
    }
    if (!values.is_object()) return 0;  // the loader refuses it before any builder sees it
    for (const ObjectTemplate* registered : world.templates) {
        ObjectTemplate withValues = *registered;
        withValues.values = values;
        try {
            if (GameObject* built = withValues.build(withValues, nullptr)) DestroyImmediate(built);
        } catch (const std::exception&) {
        }
    }
    // The start-up check reads a sublevel's values from its catalogue entry.
    varno::LevelsConfig levels;
    levels.ReadValues(Json::parse(R"({"Levels": [{"level_id": "one", "sublevel_ids": ["one_1"]}]})"));
    varno::LevelsConfigAddressable addressable;
    addressable.ReadValues(
        Json::parse(R"({"Levels": ["a1000000000000000000000000000001"], "LevelInfos": [{"Name": "one_1"}]})"));
    Json catalogue = {{"entries", Json::array({Json{{"guid", "a1000000000000000000000000000001"},
                                                    {"address", "Levels/one_1"},
                                                    {"type", "ObjectTemplate"},
                                                    {"template", "ZaffleSublevel"},
                                                    {"values", values}}})}};
    zaffle::ValidateGameplayContent(levels, addressable, Catalog::FromJson(catalogue));
    return 0;
}
