#pragma once
// A reward of coins: grants a coins item carrying `m_value`.
//
// Content form ("$type": "CoinsRewardConfig"): { "m_value": 100 }
#include "core/modules/rewards/RewardConfig.h"

#include <string_view>

namespace varno {

class CoinsRewardConfig : public RewardConfig {
public:
    static constexpr std::string_view AssetTypeName = "CoinsRewardConfig";

    CoinsRewardConfig() = default;
    explicit CoinsRewardConfig(double value) : m_value(value) {}

    // A new coins currency item ("Coins") with Value = m_value.
    std::shared_ptr<IItem> GetRewardItem() const override;

    void ReadValues(const engine::Json& values) override;
    void WriteValues(engine::Json& out) const override;

    double m_value = 0.0;
};

}  // namespace varno
