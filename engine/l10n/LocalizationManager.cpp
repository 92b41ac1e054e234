/*
 * Picks a current language from the loaded sources and turns terms into finished text. A request
 * runs from GetTranslationOr through GetTranslation to Lookup, which searches the sources, and
 * then through ApplyParameters, which fills the placeholders. Language changes after construction
 * go through Select, which raises onLocalize so that subscribers fetch their texts again, except
 * that AddSource may fill in a first language silently. Parameter sources are held as raw
 * pointers, so each must be removed before it is destroyed.
 */
#include "engine/l10n/LocalizationManager.h"

#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/l10n/LanguageCodes.h"
#include "engine/l10n/TermFormatting.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno::engine {

LocalizationManager::LocalizationManager(Engine&) {
    m_sources.push_back(
        std::make_shared<LanguageSource>(LanguageSource::LoadFromDirectory(ContentPath(kTextsFolder))));
    // The tables must be loaded by now, since the choice is made among their languages. With no
    // tables at all m_current stays empty.
    if (auto english = GetSupportedLanguage(kFallbackLanguageCode))
        m_current = *english;
    else if (auto all = GetAllLanguages(); !all.empty())
        m_current = all.front();
}

LocalizationManager& LocalizationManager::Current() { return Engine::Current().Get<LocalizationManager>(); }

// --- language tables ---

void LocalizationManager::AddSource(std::shared_ptr<LanguageSource> source) {
    if (!source) return;
    if (std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end()) return;
    m_sources.push_back(std::move(source));
    // Applies only while no language is current, for example after starting without tables. It
    // assigns directly and raises no event.
    if (m_current.code.empty()) {
        if (auto all = GetAllLanguages(); !all.empty()) m_current = all.front();
    }
}

bool LocalizationManager::RemoveSource(const LanguageSource& source) {
    auto it = std::find_if(m_sources.begin(), m_sources.end(), [&](const auto& s) { return s.get() == &source; });
    if (it == m_sources.end()) return false;
    // The erase may release the last owner and destroy the object `source` refers to, so `source`
    // must not be used after it.
    m_sources.erase(it);
    return true;
}

void LocalizationManager::ClearSources() { m_sources.clear(); }

void LocalizationManager::UpdateSources() {
    for (auto& source : m_sources) source->Reload();
    // Lets a term that is still missing after the reload be warned about again.
    m_reportedMissing.clear();
    // Selects the entry just read rather than keeping m_current, as its name may have changed.
    // Each branch calls Select once, so texts are refreshed even when the language stays the same.
    if (auto same = GetSupportedLanguage(m_current.code)) {
        Select(*same);
    } else if (auto english = GetSupportedLanguage(kFallbackLanguageCode)) {
        Select(*english);
    } else {
        auto all = GetAllLanguages();
        Select(all.empty() ? Language{} : all.front());
    }
}

// --- global parameter sources ---

bool LocalizationManager::HasParamsSource(const ILocalizationParamsSource& source) const {
    return std::find(m_paramsSources.begin(), m_paramsSources.end(), &source) != m_paramsSources.end();
}

void LocalizationManager::AddParamsSource(const ILocalizationParamsSource& source) {
    if (!HasParamsSource(source)) m_paramsSources.push_back(&source);
}

void LocalizationManager::RemoveParamsSource(const ILocalizationParamsSource& source) {
    std::erase(m_paramsSources, &source);
}

// --- languages ---

std::vector<Language> LocalizationManager::GetAllLanguages() const {
    std::vector<Language> all;
    // Where two sources share a code, the first one's name is kept.
    for (const auto& source : m_sources)
        for (const Language& language : source->languages())
            if (std::none_of(all.begin(), all.end(), [&](const Language& l) { return l.code == language.code; }))
                all.push_back(language);
    return all;
}

std::optional<Language> LocalizationManager::GetSupportedLanguage(std::string_view deviceLanguage) const {
    // UpdateSources passes an empty code when no language is current.
    if (deviceLanguage.empty()) return std::nullopt;
    std::vector<Language> all = GetAllLanguages();
    // Whole names and codes are tried against every language before the input is read as a locale:
    // "German" matches here, while "de_DE.UTF-8" matches only once reduced to "de".
    for (const Language& l : all)
        if (EqualsIgnoreCase(l.name, deviceLanguage) || EqualsIgnoreCase(l.code, deviceLanguage)) return l;
    if (auto code = LanguageCodeOfLocale(deviceLanguage))
        for (const Language& l : all)
            if (l.code == *code) return l;
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::DeviceLanguage() const {
    return m_deviceLanguage ? m_deviceLanguage : DeviceLanguageCode();
}

void LocalizationManager::Select(const Language& language) {
    // Must be set before the event, because the handlers translate with m_current.
    m_current = language;
    onLocalize.Invoke();
}

bool LocalizationManager::SetLanguage(std::string_view codeOrName) {
    auto language = GetSupportedLanguage(codeOrName);
    if (!language) {
        Log::Warning("Language '{}' is not supported", codeOrName);
        return false;
    }
    // Only the log line depends on a real change; selecting the current language again still
    // refreshes the texts.
    if (*language != m_current) Log::Info("Language set to {} ({})", language->name, language->code);
    Select(*language);
    return true;
}

std::optional<Language> LocalizationManager::SelectDeviceLanguage() { return SelectDeviceLanguage(DeviceLanguage()); }

std::optional<Language> LocalizationManager::SelectDeviceLanguage(const std::optional<std::string>& deviceLanguage) {
    std::optional<Language> chosen = deviceLanguage ? GetSupportedLanguage(*deviceLanguage) : std::nullopt;
    if (!chosen) chosen = GetSupportedLanguage(kFallbackLanguageCode);
    // With neither language available the current one is left alone.
    if (!chosen) {
        Log::Warning("No language table for the device language '{}' nor for English",
                     deviceLanguage.value_or(""));
        return std::nullopt;
    }
    SetLanguage(chosen->code);
    return chosen;
}

// --- translations ---

std::optional<std::string> LocalizationManager::Lookup(std::string_view term) const {
    // Language is the outer loop, so a German text in the last source beats an English one in the
    // first. When English is current, the second pass merely repeats the failed search.
    for (std::string_view code : {std::string_view(m_current.code), kFallbackLanguageCode}) {
        if (code.empty()) continue;
        for (const auto& source : m_sources)
            if (auto text = source->Translate(term, code)) return text;
    }
    return std::nullopt;
}

bool LocalizationManager::HasTranslation(std::string_view term) const { return Lookup(term).has_value(); }

std::string LocalizationManager::ApplyParameters(std::string_view text, const TranslationArgs& args) const {
    std::vector<const ILocalizationParamsSource*> sources;
    // Comes first so that the caller's values win over the global ones. It may be null, which
    // ApplyNamedParameters skips.
    sources.push_back(args.params);
    sources.insert(sources.end(), m_paramsSources.begin(), m_paramsSources.end());
    // Named parameters go first, so a named value may itself contain "{0}" and have it filled; a
    // positional value containing "{[NAME]}" is left as it is.
    return ApplyPositionalParameters(ApplyNamedParameters(text, sources), args.positional);
}

std::optional<std::string> LocalizationManager::GetTranslation(std::string_view term,
                                                               const TranslationArgs& args) const {
    std::optional<std::string> text = Lookup(term);
    if (!text) {
        // With German current the key is "de|not_enough_money". The insert succeeds only the first
        // time, which limits the warning to once. A term found in English never gets here.
        std::string key = fmt::format("{}|{}", m_current.code, term);
        if (m_reportedMissing.insert(key).second)
            Log::Warning("No translation of term '{}' in {}", term, m_current.name.empty() ? "any language" : m_current.name);
        return std::nullopt;
    }
    if (!args.applyParameters) return text;
    return ApplyParameters(*text, args);
}

std::string LocalizationManager::GetTranslationOr(std::string_view term, std::string_view fallback,
                                                  const TranslationArgs& args) const {
    // GetTranslation has already filled this text; filling it again could replace braces that came
    // from a value.
    if (auto text = GetTranslation(term, args)) return *text;
    return args.applyParameters ? ApplyParameters(fallback, args) : std::string(fallback);
}

}  // namespace varno::engine
