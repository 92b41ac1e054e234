/*
 * Builds language tables from JSON and answers term lookups from them. Reload passes each parsed
 * file to AddTable, which checks it and then merges its terms into the entry that TableFor finds
 * or creates; SetTerm uses the same entry point. Both lower-case the code first, because TableFor
 * compares codes exactly. The lookups scan the tables in the order they were created.
 */
#include "engine/l10n/LanguageSource.h"

#include "engine/debug/Log.h"
#include "engine/l10n/LanguageCodes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace varno::engine {
namespace {

// The cast through unsigned char is needed because std::tolower is undefined for negative char
// values, such as UTF-8 bytes.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

LanguageSource LanguageSource::LoadFromDirectory(const std::filesystem::path& folder) {
    LanguageSource source(folder.filename().string());
    source.m_folder = folder;
    source.Reload();
    return source;
}

void LanguageSource::Reload() {
    if (!m_folder) return;
    // Terms added by SetTerm or AddTable go too, and a folder that has disappeared leaves the
    // source empty.
    m_tables.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(*m_folder, error)) {
        Log::Warning("Language tables folder {} not found", m_folder->string());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(*m_folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Order matters beyond that: files with the same code merge, a later file's text replaces an
    // earlier one's, and the first file settles the language's position and name.
    std::sort(files.begin(), files.end());  // the same order on every machine
    for (const auto& file : files) {
        try {
            std::ifstream in(file);
            if (!in) throw std::runtime_error("cannot open the file");
            // Parse errors and rejected tables both end in the catch below, so a bad file costs
            // only its own terms.
            AddTable(nlohmann::json::parse(in), file.filename().string());
        } catch (const std::exception& e) {
            Log::Error("Cannot read language table {}: {}", file.string(), e.what());
        }
    }
}

void LanguageSource::AddTable(const nlohmann::json& table, std::string_view origin) {
    // Throws every time, so the code after each check may rely on it. All checks come before
    // TableFor, so a rejected table adds no language.
    auto fail = [&](std::string_view why) {
        throw std::invalid_argument(fmt::format("{} is not a language table: {}", origin, why));
    };
    if (!table.is_object()) fail("not an object");
    auto code = table.find("code");
    // The locale result is only tested; the table keeps the whole string, lower-cased.
    if (code == table.end() || !code->is_string() || !LanguageCodeOfLocale(code->get<std::string>()))
        fail("no language \"code\"");
    auto terms = table.find("terms");
    if (terms == table.end() || !terms->is_object()) fail("no \"terms\" object");
    Language language{Lower(code->get<std::string>()), ""};
    if (auto name = table.find("language"); name != table.end() && name->is_string())
        language.name = name->get<std::string>();
    Table& target = TableFor(language);
    for (const auto& [term, text] : terms->items()) {
        if (!text.is_string()) {
            Log::Warning("Language table {}: term '{}' has no text", origin, term);
            continue;
        }
        target.terms[term] = text.get<std::string>();
    }
}

LanguageSource::Table& LanguageSource::TableFor(const Language& language) {
    for (Table& t : m_tables) {
        if (t.language.code != language.code) continue;
        if (t.language.name.empty()) t.language.name = language.name;
        return t;
    }
    m_tables.push_back(Table{language, {}});
    if (m_tables.back().language.name.empty()) m_tables.back().language.name = language.code;
    // The reference points into m_tables and is good only until the next table is added.
    return m_tables.back();
}

void LanguageSource::SetTerm(const Language& language, std::string term, std::string text) {
    TableFor(Language{Lower(language.code), language.name}).terms[std::move(term)] = std::move(text);
}

std::vector<Language> LanguageSource::languages() const {
    std::vector<Language> result;
    for (const Table& t : m_tables) result.push_back(t.language);
    return result;
}

const LanguageSource::Table* LanguageSource::FindLanguage(std::string_view codeOrName) const {
    // The pointer returned lasts only until the tables change.
    for (const Table& t : m_tables)
        if (EqualsIgnoreCase(t.language.code, codeOrName) || EqualsIgnoreCase(t.language.name, codeOrName)) return &t;
    return nullptr;
}

std::optional<std::string> LanguageSource::Translate(std::string_view term, std::string_view languageCode) const {
    for (const Table& t : m_tables) {
        if (!EqualsIgnoreCase(t.language.code, languageCode)) continue;
        auto it = t.terms.find(term);
        // An empty text counts as missing here, so the manager goes on to its next source, whereas
        // HasTerm still reports such a term.
        if (it == t.terms.end() || it->second.empty()) return std::nullopt;
        return it->second;
    }
    return std::nullopt;
}

bool LanguageSource::HasTerm(std::string_view term) const {
    for (const Table& t : m_tables)
        if (t.terms.find(term) != t.terms.end()) return true;
    return false;
}

}  // namespace varno::engine
