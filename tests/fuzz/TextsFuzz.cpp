// Language tables (content/texts): any text is a table or refused with one error; each term
// of a table taken is translated and its named and positional parameters filled, as panels
// show them.
#include "engine/debug/Log.h"
#include "engine/l10n/LanguageSource.h"
#include "engine/l10n/LocalizationParams.h"
#include "engine/l10n/TermFormatting.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varno::engine;
    static const bool quiet = [] {
        Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    LanguageSource source;
    try {
        source.AddTable(table, "fuzz");
    } catch (const std::invalid_argument&) {
        return 0;
    }
    LocalizationParams params;
    params.SetParameterValue("level_number", "12");
    params.SetParameterValue("", "{[level_number]}");
    for (const auto& language : source.tables()) {
        for (const auto& [term, text] : language.terms) {
            source.Translate(term, language.language.code);
            ApplyNamedParameters(text, {&params, nullptr});
            ApplyPositionalParameters(text, {"7", "{0}", ""});
        }
    }
    return 0;
}
