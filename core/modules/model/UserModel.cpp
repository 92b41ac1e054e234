/*
 * Runs the timed bonus and converts the profile record to and from JSON. The bonus is an end time
 * plus an extra percentage, and comparing that end time with the UTC clock decides whether it is
 * active. A reactive copy of the answer is refreshed when a bonus is set, after a load and by a
 * repeating check that ends itself once the bonus runs out. AfterLoad has to follow FromJson,
 * because the stored flag may be out of date by then.
 */
#include "core/modules/model/UserModel.h"

#include "engine/json/JsonMembers.h"
#include "engine/json/JsonPolymorphic.h"
#include "engine/json/JsonReactiveValue.h"
#include "engine/reactive/Observable.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace varno {
namespace {

constexpr double kBonusCheckSeconds = 1.0;

// A float as the double whose shortest text is the float's own (0.1f is written "0.1",
// not "0.10000000149011612").
engine::Json FloatJson(float value) {
    // Infinity and NaN have no decimal digits to shorten, so they are only widened.
    if (!std::isfinite(value)) return static_cast<double>(value);
    std::string text = fmt::format("{}", value);
    // The widened value stays as the result if the text cannot be parsed.
    double result = value;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

void ReadItems(const engine::Json& in, std::string_view name, std::vector<std::shared_ptr<IItem>>& into) {
    auto it = in.find(std::string(name));
    if (it == in.end() || it->is_null()) return;
    // Reading into a temporary list means that a failure part way leaves the record's own list
    // untouched.
    std::vector<std::unique_ptr<IItem>> items;
    try {
        items = engine::ReadPolymorphicList<IItem>(*it);
    } catch (const engine::JsonError& e) {
        throw engine::JsonError(fmt::format("Member '{}': {}", name, e.what()));
    }
    // Appended to the record's own lists; a null entry would only break every look-up.
    for (auto& item : items)
        if (item) into.push_back(std::move(item));
}

}  // namespace

void UserModel::SetBonusTime(float multiplierPercents, float durationSeconds) {
    FirstBonusTimeReceived = true;
    auto duration = std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(durationSeconds));
    // The end is counted from now, so a new bonus replaces the time left on a running one and does
    // not add to it.
    m_currentTimeBonus.EndTime = UtcClock::NowTicks() + duration.count();
    // Only the extra part is kept: 150 percent is stored as 50. A game time of 10 then earns a
    // bonus of 5, and the multiplier comes out as 1.5.
    m_currentTimeBonus.AddPercentes = multiplierPercents - 100.0f;
    RefreshBonusTimeActiveState();
    TryStartWaiter();
}

// The comparison is strict, so the bonus is already over at the exact end tick, when
// GetBonusTimeLeft returns zero too.
bool UserModel::GetIsBonusTimeActive() const { return m_currentTimeBonus.EndTime > UtcClock::NowTicks(); }

Ticks UserModel::GetBonusTimeLeft() const {
    std::int64_t now = UtcClock::NowTicks();
    return m_currentTimeBonus.EndTime > now ? Ticks(m_currentTimeBonus.EndTime - now) : Ticks::zero();
}

float UserModel::GetBonusTime(float gameTime) const {
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes * gameTime / 100.0f : 0.0f;
}

float UserModel::GetBonusMultiplier() const {
    // Without an active bonus the result is 0, not a neutral 1, so callers need to check for
    // activity before multiplying by it.
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes / 100.0f + 1.0f : 0.0f;
}

void UserModel::AfterLoad() {
    RefreshBonusTimeActiveState();
    TryStartWaiter();
}

void UserModel::RefreshBonusTimeActiveState() {
    // Observers learn of the expiry at the next periodic check, up to about a second late, whereas
    // GetIsBonusTimeActive reads the clock and is exact.
    m_isBonusTimeActive.SetValue(GetIsBonusTimeActive());
    if (!m_isBonusTimeActive.Value()) m_activeBonusWaiter.Dispose();
}

void UserModel::TryStartWaiter() {
    // Relies on the reactive flag, so RefreshBonusTimeActiveState must run just before, as both
    // callers do.
    if (!m_isBonusTimeActive.Value()) return;
    // Replacing the handle stops a check already running, so a second bonus never doubles it.
    m_activeBonusWaiter = engine::Observable::Interval(kBonusCheckSeconds, [this] { RefreshBonusTimeActiveState(); });
}

void UserModel::ToJson(engine::Json& out) const {
    out["CurrentTimeBonus"] = {{"AddPercentes", FloatJson(m_currentTimeBonus.AddPercentes)},
                               {"EndTime", m_currentTimeBonus.EndTime}};
    out["IsBonusTimeActive"] = engine::ReactiveValueToJson(m_isBonusTimeActive.Value());
    out["CurrentLevelNumber"] = CurrentLevelNumber;
    out["CurrentLevelIndex"] = engine::ReactiveValueToJson(CurrentLevelIndex.Value());
    out["CurrentSubLevel"] = engine::ReactiveValueToJson(CurrentSubLevel.Value());
    out["AttemptsLevel"] = AttemptsLevel;
    out["AttemptsCount"] = AttemptsCount;
    out["Id"] = Id ? engine::Json(*Id) : engine::Json();
    out["PlayTime"] = FloatJson(PlayTime);
    out["FirstBonusTimeReceived"] = FirstBonusTimeReceived;
    out["SoundEnabled"] = SoundEnabled;
    out["VibrationEnabled"] = VibrationEnabled;
    out["Items"] = engine::WritePolymorphicList(m_items);
    out["EquippedItems"] = engine::WritePolymorphicList(m_equippedItems);
    out["FailsCount"] = m_failsCount;
}

void UserModel::FromJson(const engine::Json& in) {
    using engine::ReadMember;
    using engine::ReadReactiveMember;
    if (auto it = in.find("CurrentTimeBonus"); it != in.end() && !it->is_null()) {
        try {
            ReadMember(*it, "AddPercentes", m_currentTimeBonus.AddPercentes);
            ReadMember(*it, "EndTime", m_currentTimeBonus.EndTime);
        } catch (const engine::JsonError& e) {
            throw engine::JsonError(fmt::format("Member 'CurrentTimeBonus': {}", e.what()));
        }
    }
    // This restores the flag as it was when saved. A bonus may have ended since then, and
    // AfterLoad works the flag out again from EndTime.
    bool isBonusTimeActive = false;
    if (ReadReactiveMember(in, "IsBonusTimeActive", isBonusTimeActive)) m_isBonusTimeActive.SetValue(isBonusTimeActive);
    ReadMember(in, "CurrentLevelNumber", CurrentLevelNumber);
    // Shared by the two reads below; each result is used only when its own read succeeds, so the
    // level index cannot slip into the sub-level.
    int index = 0;
    if (ReadReactiveMember(in, "CurrentLevelIndex", index)) CurrentLevelIndex.SetValue(index);
    if (ReadReactiveMember(in, "CurrentSubLevel", index)) CurrentSubLevel.SetValue(index);
    ReadMember(in, "AttemptsLevel", AttemptsLevel);
    ReadMember(in, "AttemptsCount", AttemptsCount);
    std::string id;
    if (ReadMember(in, "Id", id)) Id = std::move(id);
    ReadMember(in, "PlayTime", PlayTime);
    ReadMember(in, "FirstBonusTimeReceived", FirstBonusTimeReceived);
    ReadMember(in, "SoundEnabled", SoundEnabled);
    ReadMember(in, "VibrationEnabled", VibrationEnabled);
    ReadItems(in, "Items", m_items);
    ReadItems(in, "EquippedItems", m_equippedItems);
    // FailsCount is not read back: nothing in the game changes it, and the stored copy is
    // informational.
}

}  // namespace varno
