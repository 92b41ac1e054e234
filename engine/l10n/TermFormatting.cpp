/*
 * Each function scans the text once from left to right, copying the plain stretches and replacing
 * the placeholders between them. Inserted values are not scanned again by the same function, so a
 * value that contains its own placeholder cannot loop.
 */
#include "engine/l10n/TermFormatting.h"

#include <cctype>

namespace varno::engine {

std::string ApplyNamedParameters(std::string_view text,
                                 const std::vector<const ILocalizationParamsSource*>& sources) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find("{[", at);
        std::size_t close = open == std::string_view::npos ? open : text.find("]}", open + 2);
        if (close == std::string_view::npos) break;
        result.append(text.substr(at, open - at));
        // For "Level {[N]}", open is 6 and close is 9, so the name is the one character at 8 and
        // scanning resumes at 11.
        std::string_view name = text.substr(open + 2, close - open - 2);
        std::optional<std::string> value;
        for (const ILocalizationParamsSource* source : sources)
            if (source && (value = source->GetParameterValue(name))) break;
        result.append(value ? std::string_view(*value) : text.substr(open, close + 2 - open));
        at = close + 2;
    }
    result.append(text.substr(at));
    return result;
}

std::string ApplyPositionalParameters(std::string_view text, const std::vector<std::string>& values) {
    if (values.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        std::size_t digits = open + 1;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        // Needs one to three digits and a closing brace: "{12}" gives a distance of 3 and passes,
        // "{1234}" gives 5 and stays as text. The limit also keeps std::stoul from overflowing.
        bool placeholder = digits > open + 1 && digits < text.size() && text[digits] == '}' && digits - open <= 4;
        result.append(text.substr(at, open - at));
        if (placeholder) {
            std::size_t index = std::stoul(std::string(text.substr(open + 1, digits - open - 1)));
            if (index < values.size())
                result.append(values[index]);
            else
                result.append(text.substr(open, digits + 1 - open));
            at = digits + 1;
        } else {
            // Copies only the brace, so a placeholder right behind it is still found: "{{0}"
            // becomes "{" followed by the first value.
            result.push_back('{');
            at = open + 1;
        }
    }
    result.append(text.substr(at));
    return result;
}

}  // namespace varno::engine
