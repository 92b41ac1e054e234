#pragma once
// The game content's data model, bound automatically at start-up. It also carries the
// level object now in play for content code to find; that pointer is run-time state,
// never stored, and the level sets it when it starts and clears it when it goes.
#include "core/modules/model/DataModel.h"
#include "core/modules/model/GameData.h"
#include "core/modules/model/IAutoBindDataModel.h"

#include <string_view>

namespace zaffle {
class ZaffleLevelInfo;
}

namespace varno {

class GameDataModel : public DataModel<GameData>, public IAutoBindDataModel {
public:
    static constexpr std::string_view FullName = "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";

    std::string_view FullClassName() const override { return FullName; }

    zaffle::ZaffleLevelInfo* ZaffleLevelInfo() const { return m_zaffleLevelInfo; }
    void SetZaffleLevelInfo(zaffle::ZaffleLevelInfo* levelInfo) { m_zaffleLevelInfo = levelInfo; }

private:
    zaffle::ZaffleLevelInfo* m_zaffleLevelInfo = nullptr;
};

}  // namespace varno
