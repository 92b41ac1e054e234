/*
 * Writes a term's translation into a Text and repeats this whenever onLocalize is raised.
 * OnLocalize does the work: it finds the target, gathers the object's parameters and asks the
 * manager for the text. The setters call it directly, while the subscription lives from OnEnable
 * to OnDisable.
 */
#include "engine/l10n/Localize.h"

#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/LocalizationParamsManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

namespace varno::engine {
namespace {

LocalizationManager& ManagerOf(const Component& c) {
    return c.gameObject().manager().engine().Get<LocalizationManager>();
}

// The component's own values, then the object's parameter managers.
class ObjectParams final : public ILocalizationParamsSource {
public:
    // Holds references only, so it must not outlive the call that creates it.
    ObjectParams(const LocalizationParams& own, const GameObject& object) : m_own(own), m_object(object) {}
    std::optional<std::string> GetParameterValue(std::string_view name) const override {
        if (auto v = m_own.GetParameterValue(name)) return v;
        for (auto* manager : m_object.GetComponents<LocalizationParamsManager>())
            if (auto v = manager->GetParameterValue(name)) return v;
        return std::nullopt;
    }

private:
    const LocalizationParams& m_own;
    const GameObject& m_object;
};

}  // namespace

// The target and the subscription start empty, so the copy neither writes to the original's Text
// nor shares its subscription.
Localize::Localize(const Localize& other) : Behaviour(other), m_term(other.m_term), m_params(other.m_params) {}

void Localize::SetTerm(std::string term) {
    m_term = std::move(term);
    if (isActiveAndEnabled()) OnLocalize();
}

Text* Localize::target() const {
    if (Text* t = m_target.Get()) return t;
    return GetComponent<Text>();
}

void Localize::SetTarget(Text* text) {
    m_target = text;
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::SetParameter(std::string name, std::string value, bool localize) {
    m_params.SetParameterValue(std::move(name), std::move(value));
    if (localize) OnLocalize();
}

void Localize::OnLocalize() {
    Text* text = target();
    // Without a term the Text keeps what it already shows.
    if (!text || m_term.empty()) return;
    ObjectParams params(m_params, gameObject());
    TranslationArgs args;
    args.params = &params;
    // The term doubles as the fallback, so placeholders written in the term itself are filled too.
    text->SetText(ManagerOf(*this).GetTranslationOr(m_term, m_term, args));
}

void Localize::OnEnable() {
    m_onLocalize = ManagerOf(*this).onLocalize.SubscribeScoped([this] { OnLocalize(); });
    // Catches up on language or parameter changes made while the component was disabled.
    OnLocalize();
}

// The handler captures `this`, so it must not stay subscribed.
void Localize::OnDisable() { m_onLocalize.Dispose(); }

}  // namespace varno::engine
