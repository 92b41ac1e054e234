#pragma once
// One application start over a preference store that outlives it: the storage, the data
// command factories and the data models bound the way the application's installer does.
#include "core/modules/model/BindData.h"
#include "core/modules/model/Item.h"
#include "core/modules/model/ItemTypes.h"
#include "core/modules/model/UtcClock.h"
#include "core/storage/Storage.h"

#include "engine/di/DiContainer.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace model_test {

class AppStart {
public:
    explicit AppStart(varno::engine::PreferenceStore& store) : m_storage(store) {
        container.Bind<varno::IStorage>().FromInstance(m_storage);
        container.BindFactory<varno::SaveDataCommand, varno::SaveDataCommand::Factory>();
        container.BindFactory<varno::LoadDataCommand, varno::LoadDataCommand::Factory>();
    }
    template <typename T>
    T& Bind() {
        return varno::BindData<T>(container);
    }
    void Install() { container.FinishInstalling(); }

    varno::engine::DiContainer container;

private:
    varno::Storage m_storage;
};

// Runs a command to completion within Execute; its result.
template <typename TCommand>
std::optional<bool> Run(const std::shared_ptr<TCommand>& command) {
    std::optional<bool> result;
    command->Completed.Subscribe([&](varno::ICommand&, bool r) { result = r; });
    command->Execute();
    return result;
}

// A skin-like equipable item of the game, registered under its own "$type".
class TestStick : public varno::Item {
public:
    static constexpr std::string_view FullName = "Tests.Items.TestStick";
    static constexpr std::string_view ModuleName = "Tests.Content";
    explicit TestStick(std::optional<std::string> id = std::nullopt, double value = 1) {
        SetId(std::move(id));
        SetValue(value);
    }
    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool value) override { m_isEquipable = value; }

private:
    bool m_isEquipable = true;
};

class TestFilling : public varno::Item {
public:
    static constexpr std::string_view FullName = "Tests.Items.TestFilling";
    static constexpr std::string_view ModuleName = "Tests.Content";
    explicit TestFilling(std::optional<std::string> id = std::nullopt, double value = 1) {
        SetId(std::move(id));
        SetValue(value);
    }
    bool IsEquipable() const override { return true; }
    void SetIsEquipable(bool) override {}
};

inline void RegisterTestItems() {
    varno::RegisterItemType<TestStick>();
    varno::RegisterItemType<TestFilling>();
}

// Fixes the wall clock for the bonus rules while alive.
class FixedUtcNow {
public:
    explicit FixedUtcNow(std::int64_t ticks) : m_now(std::make_shared<std::int64_t>(ticks)) {
        varno::UtcClock::SetSource([now = m_now] { return *now; });
    }
    ~FixedUtcNow() { varno::UtcClock::SetSource({}); }
    void AdvanceSeconds(double seconds) {
        *m_now += static_cast<std::int64_t>(seconds * varno::UtcClock::TicksPerSecond);
    }
    std::int64_t Now() const { return *m_now; }

private:
    std::shared_ptr<std::int64_t> m_now;
};

}  // namespace model_test
