// Remote values: the text a remote configuration service sends for a key, given to the
// marker of every remotely tuned field (bool, int, float, text and JSON lists alike). A
// value is taken or refused; one taken is used as the game uses it, and reads back the
// same after being written out for the hand tools.
#include "engine/debug/Log.h"
#include "engine/json/Json.h"
#include "engine/runtime/Engine.h"
#include "game/track/GameConfig.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "gamecore/result/LevelMultipliersConfig.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

void SetEveryField(varno::RemoteConfig& config, const std::string& text) {
    for (auto* field : config.Fields()) {
        if (!field->TrySetFromText(text)) continue;
        const std::string written = field->ValueJson();
        varno::engine::ParseJson(written);  // throws (and so fails the target) when it is not JSON
        if (!field->TrySetFromText(written) || field->ValueJson() != written) __builtin_trap();
    }
    config.GetConfigJson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        varno::engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    varno::engine::Engine engine;

    varno::LevelsConfig levels;
    levels.SetRepeatLevelsConfig(std::make_shared<varno::RepeatRandomUniqueLevelsConfig>());
    SetEveryField(levels, text);
    for (int index = 0; index < 40; ++index) levels.GetLevelConfig(index);

    varno::LevelMultipliersConfig multipliers;
    SetEveryField(multipliers, text);
    for (int level = 0; level < 12; ++level)
        for (int tryIndex = 0; tryIndex < 4; ++tryIndex) multipliers.GetLevelMultiplier(level, tryIndex);

    zaffle::GameConfig game;
    SetEveryField(game, text);
    return 0;
}
