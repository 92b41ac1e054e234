#pragma once
// LocalizationManager: the engine facility that knows the language tables (Sources), the
// current language and the global parameter sources, and translates terms.
//
// It starts with the tables of content/texts and English (or the first language when there
// is no English table). Start-up chooses the device's language with SelectDeviceLanguage:
// the supported language that matches the device, else English.
//
// A term missing in the current language falls back to its English text; a term missing
// everywhere has no translation (GetTranslation gives none, a warning is logged once per
// term and language) and Localize shows the term itself.
#include "engine/l10n/LanguageSource.h"
#include "engine/l10n/LocalizationParams.h"
#include "engine/reactive/Event.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Engine;

struct TranslationArgs {
    std::vector<std::string> positional;                   // values of {0}, {1}, ...
    const ILocalizationParamsSource* params = nullptr;     // asked before the global sources
    bool applyParameters = true;
};

class LocalizationManager {
public:
    static constexpr std::string_view kFallbackLanguageCode = "en";
    // The folder below the content root that holds the game's tables.
    static constexpr std::string_view kTextsFolder = "texts";

    explicit LocalizationManager(Engine& engine);
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The current engine's manager (std::logic_error without an engine).
    static LocalizationManager& Current();

    // --- language tables ---
    const std::vector<std::shared_ptr<LanguageSource>>& Sources() const { return m_sources; }
    // Earlier sources win where two know the same term.
    void AddSource(std::shared_ptr<LanguageSource> source);
    bool RemoveSource(const LanguageSource& source);
    void ClearSources();
    // Reads the folder-backed sources again, keeps the current language when still
    // supported (else falls back) and has every text localised again.
    void UpdateSources();

    // --- global parameter sources ---
    const std::vector<const ILocalizationParamsSource*>& ParamsSources() const { return m_paramsSources; }
    bool HasParamsSource(const ILocalizationParamsSource& source) const;
    // Adds a source once; the caller keeps it alive until it removes it.
    void AddParamsSource(const ILocalizationParamsSource& source);
    void RemoveParamsSource(const ILocalizationParamsSource& source);

    // --- languages ---
    // Every language of the sources, first source first, each code once.
    std::vector<Language> GetAllLanguages() const;
    // The supported language for a device language given as a code, a locale
    // ("de_DE.UTF-8") or a name ("German"); none when no table has it.
    std::optional<Language> GetSupportedLanguage(std::string_view deviceLanguage) const;
    // The device's language: the one given to SetDeviceLanguage, else the code from the
    // environment (see DeviceLanguageCode).
    std::optional<std::string> DeviceLanguage() const;
    // Stands a language (a code, locale or name; a program's option) in for the device's;
    // none goes back to the environment's.
    void SetDeviceLanguage(std::optional<std::string> language) { m_deviceLanguage = std::move(language); }

    // The current language's name ("English") and code ("en"); empty with no tables.
    const std::string& CurrentLanguage() const { return m_current.name; }
    const std::string& CurrentLanguageCode() const { return m_current.code; }
    // Selects a supported language by code, locale or name and has every text localised
    // again. Unsupported: a warning, nothing changes, false.
    bool SetLanguage(std::string_view codeOrName);
    // The device language when supported, else English; returns what it selected.
    std::optional<Language> SelectDeviceLanguage();
    std::optional<Language> SelectDeviceLanguage(const std::optional<std::string>& deviceLanguage);

    // --- translations ---
    // The term's text in the current language (else in English) with its parameters filled
    // in; none when no table has it.
    std::optional<std::string> GetTranslation(std::string_view term, const TranslationArgs& args = {}) const;
    // The same with `fallback` (parameters filled in too) for a missing term.
    std::string GetTranslationOr(std::string_view term, std::string_view fallback,
                                 const TranslationArgs& args = {}) const;
    // Whether the term has a text in the current language or English; logs nothing.
    bool HasTranslation(std::string_view term) const;
    // Fills named parameters (args.params, then the global sources) and positional ones.
    std::string ApplyParameters(std::string_view text, const TranslationArgs& args) const;

    // Has every Localize text set again (after a global parameter changed, for example).
    void LocalizeAll() { onLocalize.Invoke(); }
    // Raised after the language or the tables change.
    Event<> onLocalize;

private:
    std::optional<std::string> Lookup(std::string_view term) const;
    void Select(const Language& language);

    std::vector<std::shared_ptr<LanguageSource>> m_sources;
    std::vector<const ILocalizationParamsSource*> m_paramsSources;
    Language m_current;
    std::optional<std::string> m_deviceLanguage;
    mutable std::set<std::string, std::less<>> m_reportedMissing;
};

}  // namespace varno::engine
