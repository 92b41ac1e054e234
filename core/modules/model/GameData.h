#pragma once
// The game content's small lasting record: which finish persons were placed.
#include "engine/json/JsonSerializable.h"

#include <vector>

namespace varno {

class GameData final : public engine::IJsonSerializable {
public:
    std::vector<int> FinishPersonIndexes;

    void ToJson(engine::Json& out) const override;
    void FromJson(const engine::Json& in) override;
};

}  // namespace varno
