#pragma once
// Localize: keeps a Text showing the translation of a term, and sets it again whenever the
// language or the tables change. Parameters of the text ("{[level_number]}") come from the
// component's own values, then from LocalizationParamsManagers on the same object, then
// from the global parameter sources. A term without translation shows as the term itself.
#include "engine/l10n/LocalizationParams.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace varno::engine {

class Text;

class Localize : public Behaviour {
public:
    Localize() = default;
    explicit Localize(std::string term) : m_term(std::move(term)) {}
    // Copies the term and the parameters; the target is found again on the copy's object.
    Localize(const Localize& other);

    const std::string& term() const { return m_term; }
    // Localises at once while enabled.
    void SetTerm(std::string term);

    // The Text it writes: the one set here, else a Text on the same object.
    Text* target() const;
    void SetTarget(Text* text);

    const LocalizationParams& params() const { return m_params; }
    // Sets a parameter of this text; re-localises at once unless told not to.
    void SetParameter(std::string name, std::string value, bool localize = true);

    // Writes the current translation to the target now (also while disabled).
    void OnLocalize();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Localize>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_term;
    LocalizationParams m_params;
    Ref<Text> m_target;
    Subscription m_onLocalize;
};

}  // namespace varno::engine
