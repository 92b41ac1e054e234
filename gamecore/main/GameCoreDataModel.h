#pragma once
// The game core's data model. Nothing of it lasts between runs (its record is an empty
// object), but it owns the session record of the level being played, so everything that
// holds the model reaches the same LastSessionData.
#include "core/modules/model/DataModel.h"
#include "engine/json/JsonSerializable.h"
#include "gamecore/main/SessionArgs.h"

#include <string_view>

namespace varno::gamecore {

// Stored as {}.
class Data final : public engine::IJsonSerializable {
public:
    void ToJson(engine::Json& out) const override { out = engine::Json::object(); }
    void FromJson(const engine::Json&) override {}
};

class DataModel final : public varno::DataModel<Data> {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.Main.DataModel";
    std::string_view FullClassName() const override { return FullName; }

    SessionArgs& LastSessionData() { return m_lastSessionData; }
    const SessionArgs& LastSessionData() const { return m_lastSessionData; }

private:
    SessionArgs m_lastSessionData;
};

}  // namespace varno::gamecore

namespace varno {
using GameCoreDataModel = gamecore::DataModel;
}
