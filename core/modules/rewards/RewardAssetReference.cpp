/*
 * Turns a JSON value into a configuration asset by trying null, a resource name and an inline
 * object in that order, and throws for whatever is left. ReadAssetReferenceOf calls it first, then
 * checks the class of the result.
 */
#include "core/modules/rewards/RewardAssetReference.h"

#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/Resources.h"

namespace varno {

std::shared_ptr<engine::ConfigAsset> ReadAssetReference(const engine::Json& value, std::string_view member) {
    if (value.is_null()) return nullptr;
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        std::shared_ptr<engine::ConfigAsset> asset = engine::Resources::Load(name);
        if (!asset) throw engine::JsonError(fmt::format("Member '{}': no resource '{}'", member, name));
        return asset;
    }
    if (value.is_object() && value.contains("$type") && value["$type"].is_string()) {
        std::string name;
        // A missing or null "name" is accepted and leaves the asset's name empty;
        // RewardConfig::OnValidate reports that case for rewards.
        if (auto it = value.find("name"); it != value.end() && !it->is_null()) {
            if (!it->is_string()) throw engine::JsonError(fmt::format("Member '{}': \"name\" must be a string", member));
            name = it->get<std::string>();
        }
        try {
            return engine::ConfigAssetFactory::Global().Create(value["$type"].get<std::string>(), std::move(name), value);
        } catch (const engine::ConfigAssetError& e) {
            // Factory errors become JsonError because the list readers catch that type to put the
            // element's index in front.
            throw engine::JsonError(fmt::format("Member '{}': {}", member, e.what()));
        }
    }
    throw engine::JsonError(
        fmt::format("Member '{}': expected a resource name or an object with \"$type\", got {}", member,
                    engine::JsonKindName(value)));
}

}  // namespace varno
