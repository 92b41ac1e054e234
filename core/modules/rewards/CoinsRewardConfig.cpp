/*
 * Turns a configured amount into a coins item and reads and writes that amount as JSON. Each call
 * builds a new item, so changing a granted one leaves the configuration untouched.
 */
#include "core/modules/rewards/CoinsRewardConfig.h"

#include "core/modules/model/CoinsCurrency.h"
#include "engine/json/JsonMembers.h"

namespace varno {

std::shared_ptr<IItem> CoinsRewardConfig::GetRewardItem() const {
    auto coins = std::make_shared<CoinsCurrency>();
    coins->SetId(std::string(CoinsCurrency::DefaultId));
    coins->SetValue(m_value);
    return coins;
}

void CoinsRewardConfig::ReadValues(const engine::Json& values) {
    RewardConfig::ReadValues(values);
    engine::ReadMember(values, "m_value", m_value);
}

void CoinsRewardConfig::WriteValues(engine::Json& out) const {
    RewardConfig::WriteValues(out);
    out["m_value"] = m_value;
}

}  // namespace varno
