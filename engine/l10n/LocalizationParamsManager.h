#pragma once
// LocalizationParamsManager: parameter values kept on an object. Localize components on
// the same object read them; a global one (isGlobal) also serves every text while it is
// enabled, as one of the LocalizationManager's parameter sources.
#include "engine/l10n/LocalizationParams.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varno::engine {

class LocalizationParamsManager : public Behaviour, public ILocalizationParamsSource {
public:
    LocalizationParamsManager() = default;
    // Copies the values and the global flag.
    LocalizationParamsManager(const LocalizationParamsManager& other);

    bool isGlobal() const { return m_isGlobal; }
    void SetGlobal(bool global);

    // Sets a value; with `localize`, the texts that read it are set again at once (those on
    // this object, or every text for a global manager).
    void SetParameterValue(std::string name, std::string value, bool localize = true);
    std::optional<std::string> GetParameterValue(std::string_view name) const override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<LocalizationParamsManager>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    LocalizationParams m_params;
    bool m_isGlobal = false;
    bool m_registered = false;
};

}  // namespace varno::engine
