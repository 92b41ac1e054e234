#pragma once
// LanguageSource: a set of language tables, each a language (code and name) with its
// term -> text map. The game's tables are JSON files in content/texts, one per language:
//
//   { "language": "German", "code": "de", "terms": { "not_enough_money": "Nicht genug Münzen" } }
//
// A source read from a folder remembers it, so Reload picks up edited files.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace varno::engine {

struct Language {
    std::string code;  // lower case, "en"
    std::string name;  // "English"
    friend bool operator==(const Language&, const Language&) = default;
};

class LanguageSource {
public:
    struct Table {
        Language language;
        std::map<std::string, std::string, std::less<>> terms;
    };

    LanguageSource() = default;
    explicit LanguageSource(std::string name) : m_name(std::move(name)) {}

    // Reads every *.json file of the folder. Unreadable files and files that are not a
    // language table are logged as errors and left out; a missing folder gives an empty source.
    static LanguageSource LoadFromDirectory(const std::filesystem::path& folder);
    // Reads the folder again (a source not read from a folder keeps its tables).
    void Reload();

    const std::string& name() const { return m_name; }
    const std::optional<std::filesystem::path>& folder() const { return m_folder; }

    // Adds the table's terms to the language of its code (created when new); the name of an
    // existing language is kept unless it had none. Throws std::invalid_argument for JSON
    // that is not a table; `origin` names it in the message.
    void AddTable(const nlohmann::json& table, std::string_view origin = "table");
    // Adds or replaces one term of a language (created when new, named as given).
    void SetTerm(const Language& language, std::string term, std::string text);

    const std::vector<Table>& tables() const { return m_tables; }
    std::vector<Language> languages() const;
    // By code or by name, ignoring case.
    const Table* FindLanguage(std::string_view codeOrName) const;
    // The text of a term in a language; none when either is missing or the text is empty.
    std::optional<std::string> Translate(std::string_view term, std::string_view languageCode) const;
    bool HasTerm(std::string_view term) const;

private:
    Table& TableFor(const Language& language);

    std::string m_name;
    std::optional<std::filesystem::path> m_folder;
    std::vector<Table> m_tables;
};

}  // namespace varno::engine
