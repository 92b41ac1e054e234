#pragma once
// The player profile's record: owned and equipped items, level progress, attempts and a
// time-limited bonus. Every member below except the bonus check is part of the stored form,
// written in this order:
//   CurrentTimeBonus, IsBonusTimeActive, CurrentLevelNumber, CurrentLevelIndex,
//   CurrentSubLevel, AttemptsLevel, AttemptsCount, Id (left out while none), PlayTime,
//   FirstBonusTimeReceived, SoundEnabled, VibrationEnabled, Items, EquippedItems,
//   FailsCount.
// Reactive members are stored as {"Value": v, "HasValue": true}; items carry "$type" first,
// and equipped items are written in full a second time, so after reading they are separate
// objects that match owned ones by Id. FailsCount is written but never read back.
#include "core/modules/model/IItem.h"
#include "core/modules/model/UtcClock.h"

#include "engine/json/JsonSerializable.h"
#include "engine/runtime/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varno {

class UserModel final : public engine::IJsonSerializable {
public:
    // A bonus on top of the normal rate until a moment of the wall clock.
    struct BonusTime {
        float AddPercentes = 0.0f;  // extra percent on top of 100
        std::int64_t EndTime = 0;   // UtcClock ticks
    };

    UserModel() = default;
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    // Owned items with amounts, in order of first addition.
    std::vector<std::shared_ptr<IItem>>& Items() { return m_items; }
    const std::vector<std::shared_ptr<IItem>>& Items() const { return m_items; }
    // Equipped items; while running the same objects as in Items.
    std::vector<std::shared_ptr<IItem>>& EquippedItems() { return m_equippedItems; }
    const std::vector<std::shared_ptr<IItem>>& EquippedItems() const { return m_equippedItems; }
    int FailsCount() const { return m_failsCount; }
    // Whether the bonus runs; kept up to date once a second while it does.
    engine::IReadOnlyReactiveProperty<bool>& IsBonusTimeActive() { return m_isBonusTimeActive; }

    int CurrentLevelNumber = 1;                          // the level number shown to the player
    engine::ReactiveProperty<int> CurrentLevelIndex{0};  // index in the level order
    engine::ReactiveProperty<int> CurrentSubLevel{0};
    int AttemptsLevel = -1;  // the level index AttemptsCount counts for
    int AttemptsCount = 0;
    std::optional<std::string> Id;  // player identifier; nothing in this game sets it
    float PlayTime = 0.0f;
    bool FirstBonusTimeReceived = false;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

    // Starts a bonus of `multiplierPercents` (150 = half as much again) for `durationSeconds`.
    void SetBonusTime(float multiplierPercents, float durationSeconds);
    // Whether the bonus's end lies after now.
    bool GetIsBonusTimeActive() const;
    // Time left while the bonus runs, else zero.
    Ticks GetBonusTimeLeft() const;
    // The extra time the bonus gives on `gameTime` while it runs, else 0.
    float GetBonusTime(float gameTime) const;
    float GetTotalBonusTime(float gameTime) const { return GetBonusTime(gameTime) + gameTime; }
    // The rate while the bonus runs (1.5 for 150 percent); 0, not 1, when it does not.
    float GetBonusMultiplier() const;
    // Brings the bonus state up to date after the record was read.
    void AfterLoad();

    void ToJson(engine::Json& out) const override;
    void FromJson(const engine::Json& in) override;

private:
    void RefreshBonusTimeActiveState();
    void TryStartWaiter();

    std::vector<std::shared_ptr<IItem>> m_items;
    std::vector<std::shared_ptr<IItem>> m_equippedItems;
    int m_failsCount = 0;
    BonusTime m_currentTimeBonus;
    engine::ReactiveProperty<bool> m_isBonusTimeActive{false};
    engine::Subscription m_activeBonusWaiter;  // run time only: the once-a-second check
};

}  // namespace varno
